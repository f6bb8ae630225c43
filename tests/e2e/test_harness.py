"""Tests of the end-to-end harness itself (probe, screenshots, clean-up), run
against the real program so they fail when the harness misreports it."""

import os
import subprocess
import sys
import time
from pathlib import Path

import pytest
from PIL import Image

from vorik_e2e.harness import (SCREEN_SIZE, ProbeError, descendants, expected_pattern,
                               processes_with_prefix)

WM_GETTEXTLENGTH = 0x000E
IDYES, IDNO = 6, 7


def frame(desk):
    return desk.window(cls="VorikFrame")


def screen_disagreements(desk, win, step=16):
    """Points where a screenshot contradicts the probe's rect and region of
    win: inside the region the window paints (no background pattern), in
    the rest of its rect and just outside it the background shows."""
    shot = desk.screenshot()
    wl, wt, wr, wb = win["rect"]
    region = [(l + wl, t + wt, r + wl, b + wt) for l, t, r, b in win["region"]]

    def painted(x, y):
        return any(l <= x < r and t <= y < b for l, t, r, b in region)

    points = [(x, y) for y in range(wt, wb, step) for x in range(wl, wr, step)]
    for l, t, r, b in region:  # every rectangle's corners, so thin strips count too
        points += [(l, t), (r - 1, t), (l, b - 1), (r - 1, b - 1)]
    points += [(wr, y) for y in range(wt, wb, step)] + [(x, wb) for x in range(wl, wr, step)]
    wrong = []
    for x, y in points:
        if not (0 <= x < SCREEN_SIZE[0] and 0 <= y < SCREEN_SIZE[1]):
            continue
        shows_background = shot.getpixel((x, y)) == expected_pattern(x, y)
        if shows_background == painted(x, y):
            wrong.append(((x, y), "painted" if painted(x, y) else "background",
                          shot.getpixel((x, y))))
    return wrong


@pytest.mark.parametrize("dpi", [96, 144])
def test_probe_rect_and_region_match_the_screen(desk, dpi):
    if dpi != 96:
        desk.set_dpi(dpi)
    desk.start()
    assert desk.dpi() == dpi
    f = frame(desk)
    assert f["class"] == "VorikFrame" and f["visible"]
    l, t, r, b = f["rect"]
    assert r > l and b > t
    cl, ct, cr, cb = f["client"]
    assert l <= cl <= cr <= r and t <= ct <= cb <= b
    # The frame is shaped: a region, and a hole in it where the screen shows through.
    assert f["region"], f"no region reported: {f['region']!r}"
    area = sum((rr - rl) * (rb - rt) for rl, rt, rr, rb in f["region"])
    assert 0 < area < (r - l) * (b - t)
    # Rectangles in real pixels. (Windows would scale them to 96 DPI for a
    # probe that is not DPI aware; Wine 8 does not, but the check holds.)
    desk.wait_for(lambda: not screen_disagreements(desk, f),
                  what=lambda: f"screen to match the probe: {screen_disagreements(desk, f)[:8]}")
    # The cursor, too, in real pixels.
    desk.mouse_move(1001, 765)
    desk.wait_for(lambda: desk.cursor() == (1001, 765), what="the cursor at (1001, 765)")


def test_probe_lists_the_frame_with_its_process_and_children(desk):
    desk.start()
    everything = desk.windows(visible_only=False)
    frames = [w for w in everything if w["class"] == "VorikFrame"]
    assert len(frames) == 1
    f = frames[0]
    assert [w["hwnd"] for w in desk.windows(cls="VorikFrame")] == [f["hwnd"]]
    # Filters select exactly: the title alone finds it, a wrong class or title does not.
    assert f["hwnd"] in [w["hwnd"] for w in desk.windows(title=f["text"])]
    assert desk.windows(cls="VorikFrame", title=f["text"] + "x") == []
    assert desk.windows(cls="VorikFrameX") == []
    # pid is the Windows process: shared by the program's windows, not by Wine's own.
    assert f["pid"] > 0
    assert {c["pid"] for c in descendants(f)} == {f["pid"]}
    assert any(w["pid"] != f["pid"] for w in everything)
    # Children are listed below their parent only, each with its own window data.
    kids = list(descendants(f))
    assert kids, "the frame has child windows"
    assert len({c["hwnd"] for c in kids}) == len(kids)
    top = {w["hwnd"] for w in everything}
    assert not top & {c["hwnd"] for c in kids}
    for c in f["children"]:
        assert desk.child(f, id=c["id"])["id"] == c["id"]
    with pytest.raises(AssertionError):
        desk.child(f, id=-12345)


def test_probe_text_round_trip_and_messages(desk):
    desk.start()
    f = frame(desk)
    # Quotes, backslash, control characters and Japanese must survive the JSON.
    title = 'ヴォリク "試験" \\ 1\t2\n3\x01'
    desk.probe("settext", f["hwnd"], title)
    desk.wait_for(lambda: frame(desk)["text"] == title, what="the new title in the listing")
    assert desk.text(f) == title
    assert desk.windows(title=title)[0]["hwnd"] == f["hwnd"]
    length = desk.probe("send", f["hwnd"], WM_GETTEXTLENGTH, 0, 0)["result"]
    assert length == len(title.encode("utf-16-le")) // 2
    # A window handle that does not exist is bad usage, not silence.
    with pytest.raises(ProbeError, match="exited 2"):
        desk.probe("close", 1)


def test_screenshot_shows_the_background_pattern_away_from_the_windows(desk):
    desk.start()
    rects = [w["rect"] for w in desk.windows()]  # the frame and its companions
    shot = desk.screenshot()
    assert shot.size == SCREEN_SIZE and shot.mode == "RGB"
    far = [(x, y) for y in range(0, SCREEN_SIZE[1], 41) for x in range(0, SCREEN_SIZE[0], 37)
           if not any(l - 2 <= x < r + 2 and t - 2 <= y < b + 2 for l, t, r, b in rects)]
    assert len(far) > 300
    wrong = [(p, shot.getpixel(p)) for p in far if shot.getpixel(p) != expected_pattern(*p)]
    assert not wrong, wrong[:10]
    assert shot.getpixel((1279, 1023)) == expected_pattern(1279, 1023)


def test_kill_wine_ends_the_program_and_reveals_the_background(desk):
    proc = desk.start()
    f = frame(desk)
    rl, rt, rr, rb = f["region"][0]
    x, y = f["rect"][0] + (rl + rr) // 2, f["rect"][1] + (rt + rb) // 2
    desk.wait_for(lambda: desk.screenshot().getpixel((x, y)) != expected_pattern(x, y),
                  what="the frame painted")
    desk.kill_wine()
    assert proc.poll() is not None
    assert processes_with_prefix(desk.prefix) == []
    desk.wait_for(lambda: desk.screenshot().getpixel((x, y)) == expected_pattern(x, y),
                  what="the background where the frame was")


def wineserver_pids(desk):
    return sorted(p for p in processes_with_prefix(desk.prefix)
                  if "wineserver" in os.readlink(f"/proc/{p}/exe"))


def test_the_server_outlives_each_command_while_the_desk_is_open(desk):
    # Unheld, Wine's server begins to end when the prefix's last program ends and is gone within
    # about 4 s; a command that starts meanwhile can be cut off with nothing done.
    desk.wine("cmd", "/c", "exit")
    server = wineserver_pids(desk)
    assert server
    time.sleep(6)
    assert wineserver_pids(desk) == server
    assert desk.wine("cmd", "/c", "echo", "still").stdout.strip() == "still"
    assert wineserver_pids(desk) == server


def linux_pids_alive(pids):
    alive = []
    for pid in pids:
        try:
            state = Path(f"/proc/{pid}/stat").read_text().split(")")[-1].split()[0]
        except OSError:
            continue
        if state != "Z":
            alive.append(pid)
    return alive


def lock_owner(display_number):
    """The pid in an X display's lock file, None when there is none."""
    try:
        return int(Path(f"/tmp/.X{display_number}-lock").read_text().strip())
    except (OSError, ValueError):
        return None


def test_cleanup_ends_its_own_processes_and_leaves_others_alone(desk_factory):
    mine, other = desk_factory("-mine"), desk_factory("-other")
    program = mine.start()
    other_program = other.start()
    decoy = subprocess.Popen(["sleep", "300"])
    try:
        ours = processes_with_prefix(mine.prefix)
        theirs = processes_with_prefix(other.prefix)
        # The check below can fail: the lookup finds the running program and the wineserver.
        assert program.pid in ours and len(ours) >= 2
        assert theirs and not set(ours) & set(theirs)
        x_servers = [mine._xvfb.pid, mine._wm.pid]
        display_number = mine.display.lstrip(":")
        folder = mine.dir
        server_dir = mine.server_dir()
        assert (server_dir / "socket").exists()
        assert lock_owner(display_number) == x_servers[0]

        mine.close()

        assert linux_pids_alive(ours) == []
        assert linux_pids_alive(x_servers) == []
        pgrep = subprocess.run(["pgrep", "-f", str(mine.prefix)], capture_output=True, text=True)
        assert pgrep.stdout.strip() == ""
        assert processes_with_prefix(mine.prefix) == []
        assert lock_owner(display_number) != x_servers[0]  # free, or taken by another test since
        assert not folder.exists()
        assert not server_dir.exists()
        # The other desktop, its program and an unrelated process are untouched.
        assert decoy.poll() is None
        assert other_program.poll() is None
        assert [p for p in theirs if "wineserver" in os.readlink(f"/proc/{p}/exe")], theirs
        assert linux_pids_alive([other._xvfb.pid, other._wm.pid]) == [other._xvfb.pid, other._wm.pid]
        assert other.windows(cls="VorikFrame")
        assert other.screenshot().size == SCREEN_SIZE
    finally:
        decoy.kill()
        decoy.wait()


def test_message_box_helpers_read_and_answer_a_box(desk):
    # Wine's script host shows a message box with a known text and returns
    # the answer as its exit code, so answer() is checked end to end.
    script = desk.appdir / "ask.vbs"
    script.write_text('r = MsgBox("保存しますか？" & vbLf & "「テスト」", 4, "確認")\r\n'
                      "WScript.Quit r\r\n", encoding="cp932")  # read in the ANSI code page
    for button in (IDNO, IDYES):
        proc = desk.start("C:\\windows\\system32\\wscript.exe", wait_class=None,
                          args=["C:\\vorik\\ask.vbs"])
        box = desk.message_box(title="確認", timeout=20)
        assert box["class"] == "#32770"
        # Every child is listed: a yes/no box has exactly these two buttons.
        assert sorted(c["id"] for c in box["children"] if c["class"] == "Button") == [IDYES, IDNO]
        assert desk.message_text(box) == "保存しますか？\n「テスト」"
        desk.answer(box, button)
        assert proc.wait(15) == button
        desk.wait_for(lambda: not desk.windows(cls="#32770"), what="the box closed")
    with pytest.raises(AssertionError, match="確認"):
        desk.message_box(title="確認", timeout=1)


INNER_TESTS = '''
from vorik_e2e.harness import expected_pattern

def test_inner_passes(desk):
    desk.start()

def test_inner_fails(desk):
    desk.start()
    desk.wait_for(lambda: desk.screenshot().getpixel((2, 2)) != expected_pattern(2, 2),
                  what="the frame painted")
    assert False, "deliberate"
'''


def test_a_failing_test_keeps_a_screenshot_and_the_logs(prefix_template, tmp_path):
    # Runs two tests in a separate pytest: only the failing one leaves files.
    inner = tmp_path / "inner"
    inner.mkdir()
    work = tmp_path / "work"
    (inner / "conftest.py").write_text((Path(__file__).parent / "conftest.py").read_text())
    (inner / "test_inner.py").write_text(INNER_TESTS)
    env = dict(os.environ, VORIK_E2E_WORK=str(work), VORIK_PREFIX_TEMPLATE=str(prefix_template),
               PYTHONPATH=str(Path(__file__).parent))
    r = subprocess.run([sys.executable, "-m", "pytest", "-q", "-p", "no:cacheprovider",
                        str(inner / "test_inner.py")], env=env, cwd=inner,
                       capture_output=True, text=True, timeout=300)
    output = r.stdout[-4000:] + r.stderr[-2000:]
    assert r.returncode == 1, output
    assert "1 failed, 1 passed" in r.stdout, output
    shot_path = work / "test_inner_fails.png"
    assert sorted(p.name for p in work.glob("test_inner_*.png")) == [shot_path.name], output
    assert list(work.glob("test_inner_fails-*.log")), output
    # Taken before clean-up: the program's frame is on it, the background around it.
    shot = Image.open(shot_path).convert("RGB")
    assert shot.size == SCREEN_SIZE
    assert shot.getpixel((2, 2)) != expected_pattern(2, 2)
    assert shot.getpixel((1200, 1000)) == expected_pattern(1200, 1000)
    # No per-test folder (prefix copy) is left behind.
    assert [p.name for p in work.iterdir() if p.is_dir()] == [], output


def test_wine_processes_start_with_a_fixed_address_layout(desk):
    # Randomised, the loader's heap may already cover Windows' shared user data when a process
    # starts, which then ends at once (see address_layout.py).
    desk.start()
    pids = processes_with_prefix(desk.prefix)
    assert pids
    for pid in pids:
        with open(f"/proc/{pid}/personality") as f:
            assert int(f.read(), 16) & 0x0040000, pid  # ADDR_NO_RANDOMIZE
    vorik = [p for p in pids if "vorik.exe" in open(f"/proc/{p}/cmdline", "rb").read().decode(
        errors="replace")]
    assert vorik
    heap = [line for line in open(f"/proc/{vorik[0]}/maps") if line.rstrip().endswith("[heap]")]
    # Right after the loader's image at 0x7d000000, far below the shared user data.
    assert heap and int(heap[0].split("-")[0], 16) < 0x7E000000, heap
