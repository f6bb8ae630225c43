"""Capture to the clipboard (C) and the timed capture (T), checked pixel for pixel."""
import json
import os
import time
from pathlib import Path


from vorik_e2e.harness import expected_pattern


def wait_clipboard_image(desk, timeout=10):
    # Wine hands the clipboard to X lazily: poll.
    return desk.wait_for(lambda: desk.clipboard_image(), timeout=timeout, what="a clipboard bitmap")


def mismatches(image, left, top):
    """Pixels of a capture that differ from the background picture at screen (left, top)."""
    return [(x, y) for y in range(image.height) for x in range(image.width)
            if image.getpixel((x, y)) != expected_pattern(left + x, top + y)]


def test_c_copies_exactly_the_pixels_under_the_hole(vorik):
    desk = vorik
    assert desk.clipboard_image() is None
    desk.key("c")
    image = wait_clipboard_image(desk)
    assert image.size == (640, 480)
    assert mismatches(image, 8, 39) == []

    # Moved to 100,50 and one pixel narrower: the same frame copies from 108,89.
    frame = desk.window(cls="VorikFrame")
    desk.set_pos(frame, 100, 50, 655, 527)
    desk.wait_for(lambda: desk.caption() == "639x480   (108,89)", what="the frame moved")
    for i, keys in enumerate(["ctrl+c", "shift+ctrl+c", "alt+c"]):  # no cursor with these
        left = 108 + i
        desk.key(keys)
        desk.wait_for(lambda: (i := desk.clipboard_image()) and i.size == (639, 480)
                      and not mismatches(i, left, 89), what=f"the {keys} capture at {left},89")
        desk.key("Right")  # the next capture must differ, so a stale clipboard cannot pass
        desk.wait_for(lambda: desk.caption() == f"639x480   ({left + 1},89)", what="moved")


def test_locked_frame_still_captures_through_its_hole(vorik):
    desk = vorik
    desk.key("shift+f")
    desk.wait_for(lambda: desk.caption().startswith("638x478"), what="locked")
    desk.key("c")
    image = wait_clipboard_image(desk)
    # The hole keeps its window-relative place, so the capture is what shows through it.
    assert image.size == (638, 478)
    assert mismatches(image, 8, 39) == []


def test_timed_capture_counts_down_then_copies(vorik):
    desk = vorik
    desk.key("t")
    start = time.monotonic()
    seen = []
    while time.monotonic() - start < 7 and desk.clipboard_image() is None:
        text = desk.caption()
        if not seen or seen[-1] != text:
            seen.append(text)
        time.sleep(0.2)
    counts = [t for t in seen if "秒前" in t]
    assert counts == ["4 秒前", "3 秒前", "2 秒前", "1 秒前"]
    assert seen[0] == "640x480   (8,39)"  # the first second keeps the geometry
    image = wait_clipboard_image(desk, timeout=3)
    assert time.monotonic() - start >= 4.5
    assert mismatches(image, 8, 39) == []
    desk.wait_for(lambda: desk.caption() == "640x480   (8,39)", what="the geometry back")


def test_a_resize_cancels_the_countdown_and_a_move_does_not(vorik):
    desk = vorik
    desk.key("t")
    desk.wait_for(lambda: desk.caption() == "4 秒前", timeout=3, what="the count")
    desk.key("shift+Right")
    desk.wait_for(lambda: desk.caption() == "641x480   (8,39)", what="the geometry")
    time.sleep(5)
    assert desk.caption() == "641x480   (8,39)"
    assert desk.clipboard_image() is None  # cancelled: no capture at all

    desk.key("t")
    desk.wait_for(lambda: desk.caption() == "4 秒前", timeout=3, what="the count again")
    desk.key("Down")  # moves: the caption shows the geometry until the next tick
    desk.wait_for(lambda: desk.caption() == "641x480   (8,40)", what="the moved geometry")
    desk.wait_for(lambda: "秒前" in desk.caption(), timeout=3, what="the count resumed")
    image = wait_clipboard_image(desk, timeout=8)
    assert image.size == (641, 480)
    assert mismatches(image, 8, 40) == []  # taken where the frame stood at the end


def test_captures_partly_off_the_screen_are_black_there(vorik):
    desk = vorik
    frame = desk.window(cls="VorikFrame")
    # The hole's left 100 columns off the screen; a move by key refreshes the caption.
    desk.set_pos(frame, -107, -39, 656, 527)
    desk.key("Left")
    desk.wait_for(lambda: desk.caption() == "640x480   (-100,0)",
                  what=lambda: f"the frame moved, have {desk.caption()} {desk.window(cls='VorikFrame')['rect']}")
    desk.key("c")
    image = wait_clipboard_image(desk)
    assert all(image.getpixel((x, y)) == (0, 0, 0) for x in range(0, 100, 7) for y in range(0, 480, 7))
    assert [(x, y) for x, y in mismatches(image.crop((100, 0, 640, 480)), 0, 0)] == []


def test_no_gdi_object_is_left_behind_by_many_captures(desk):
    bench = Path(os.environ.get("VORIK_CAPTURE_BENCH")
                 or Path(__file__).resolve().parents[2] / "build/win/bench/capture_bench.exe")
    out = desk.wine(str(bench), "leak", "300", timeout=300).stdout
    counts = json.loads(out[out.index("{"):])
    assert counts["captures"] == 300 and counts["failures"] == 0
    assert counts["after"] == counts["before"]
