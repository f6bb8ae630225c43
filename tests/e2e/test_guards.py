"""Guards around the commands, under Wine: a clipboard held by another program, commands that
arrive while one of vorik's dialogs is up, saves that cannot be written, a maximised frame and
the options window, the activation after the print dialog, and tlpath.txt saved as UTF-8."""
import os
import shutil
import time
from pathlib import Path

import pytest
from PIL import Image

from vorik_e2e import harness
from vorik_e2e.harness import descendants, expected_pattern

IDOK, IDCANCEL = 1, 2
RELAY = 107                                 # the frame's hidden relay button
WIDTH_BOX, SIZE_BUTTON = 220, 230          # the options window's size boxes and its buttons
FILE_NAME, FILE_TYPE = 1148, 1136           # the save dialog's name box and type list
PNG, BMP = 0, 2
BUSY = "クリップボードが使用中のため、コピーできませんでした"
NOT_SAVED = "正しく保存できていない可能性があります"


def tool(env, name) -> Path:
    return Path(os.environ.get(env) or harness.REPO / "build" / "win" / "e2e" / name)


def windows_path(path: Path) -> str:
    return "Z:" + str(path).replace("/", "\\")


def frame(desk):
    return desk.window(cls="VorikFrame")


def activate_frame(desk):
    desk.xdotool("search", "--name", "^Vorik$", "windowactivate")
    desk.wait_for(lambda: desk.focus()["foreground"] == frame(desk)["hwnd"],
                  what="the frame in front")


def pad_button(desk, k):
    """The middle of the key pad's button k (0 Copy, 2 Save) on the screen."""
    left, top, _, bottom = desk.window(cls="VorikKeyPad")["rect"]
    return left + (2 * k + 1) * 385 // 16, (top + bottom) // 2


def relay(desk, tag):
    """What the key pad does: the tag into the relay button, then the button pressed."""
    button = desk.child(frame(desk), id=RELAY)
    desk.probe("settext", button["hwnd"], tag)
    desk.probe("command", frame(desk)["hwnd"], RELAY)


def dialogs(desk):
    return [w["hwnd"] for w in desk.windows("#32770")]


def answer_ok(desk, box):
    """OK, then wait until the box is gone and the frame has the activation back: the answer is
    posted, and a key sent before that would reach the box."""
    desk.answer(box, IDOK)
    desk.wait_for(lambda: box["hwnd"] not in dialogs(desk), what="the message box closed")
    desk.wait_for(lambda: desk.focus()["foreground"] == frame(desk)["hwnd"],
                  what="the frame active again")


def save_dialog(desk):
    return desk.wait_for(lambda: next((w for w in desk.windows("#32770")
                                       if any(c["id"] == FILE_TYPE for c in descendants(w))), None),
                         what="the save dialog")


def save_as(desk, windows_path, filter_index):
    """S, then the file type chosen and the name typed as a user would, then Enter."""
    desk.key("s")
    dialog = save_dialog(desk)
    desk.key("alt+t", "Home", *["Down"] * filter_index)
    name = next(c for c in descendants(dialog) if c["id"] == FILE_NAME and c["class"] == "Edit")
    desk.probe("settext", name["hwnd"], windows_path)
    desk.key("Return")


def log_mode_on(desk, folder_title="Vorik_Data"):
    """L: its message answered, and the folder window it opens (titled `folder_title`, or any
    title when None) closed."""
    desk.key("l")
    desk.answer(desk.message_box(title="Vorik"), IDOK)
    desk.close_window(desk.window(cls="ExplorerWClass", title=folder_title))
    desk.wait_for(lambda: not desk.windows(cls="ExplorerWClass"), what="the folder window closed")
    # The keys that follow are the frame's (test_files.py shows that it takes the activation back
    # while the folder window is still open).
    desk.wait_for(lambda: desk.focus()["foreground"] == frame(desk)["hwnd"],
                  what="the frame in front")
    return desk.prefix / "drive_c" / "Vorik_Data"


def test_after_l_a_dialog_opened_before_the_folder_window_gets_the_activation_back(vorik):
    """The frame takes the activation back from L's folder window; when a dialog of ours came up
    before that window appeared, the dialog gets it, not the frame it disables. The options
    window has no owner, so it is not among the frame's popups."""
    desk = vorik
    desk.key("l")
    box = desk.message_box(title="Vorik")
    # O straight after OK, as the key pad sends it: the tag is in the relay button beforehand, and
    # the press is posted right behind the answer to the program's one thread, so O runs as soon
    # as L's command has returned, before the folder window is there.
    f = frame(desk)
    desk.probe("settext", desk.child(f, id=RELAY)["hwnd"], "79,0")
    desk.answer(box, IDOK)
    desk.probe("command", f["hwnd"], RELAY)
    options = desk.window(cls="VorikOptions")
    desk.window(cls="ExplorerWClass", title="Vorik_Data")
    # The folder window comes to the front as it appears; the take-back follows within a tick of
    # the watch, which then stays a second to see that it holds. While the options window is up
    # the disabled frame must never be the one in front.
    deadline = time.monotonic() + 3
    while time.monotonic() < deadline:
        assert desk.focus()["foreground"] != f["hwnd"], "the activation went to the disabled frame"
    desk.wait_for(lambda: desk.focus()["foreground"] == options["hwnd"],
                  what=lambda: f"the options window in front, have {desk.focus()}")
    desk.close_window(options)
    desk.wait_for(lambda: not desk.windows(cls="VorikOptions"), what="options hidden")
    desk.wait_for(lambda: desk.focus()["foreground"] == f["hwnd"],
                  what="the frame in front after the options window")


def captured_at(image, left, top):
    """Whether a 640 x 480 capture shows the background picture from screen (left, top)."""
    image = image.convert("RGB")
    return image.size == (640, 480) and all(
        image.getpixel((x, y)) == expected_pattern(left + x, top + y)
        for y in range(0, 480, 7) for x in range(0, 640, 7))


def start_laid_out(desk):
    desk.start()
    desk.caption_becomes("640x480   (8,39)")
    desk.mouse_move(1200, 1000)


def test_a_busy_clipboard_still_gives_the_new_capture(vorik):
    desk = vorik
    log = log_mode_on(desk)
    desk.key("c")
    desk.wait_for(lambda: len(list(log.glob("*.png"))) == 1, what="the first log file")
    desk.key("Right")  # the next capture differs from the first, so a stale one shows
    desk.caption_becomes("640x480   (9,39)")

    marker = desk.prefix / "drive_c" / "clipheld"
    holder = desk.start(windows_path(tool("VORIK_CLIPHOLDER", "clipholder.exe")), wait_class=None,
                        args=(2000, "C:\\clipheld"))
    desk.wait_for(marker.exists, what="the clipboard held by another program")
    desk.key("c")
    box = desk.message_box(title="Vorik")
    assert desk.message_text(box) == BUSY
    answer_ok(desk, box)
    # The capture still went to the log: the new picture, not the one before.
    desk.wait_for(lambda: len(list(log.glob("*.png"))) == 2, what="the second log file")
    newest = max(log.glob("*.png"), key=lambda p: p.stat().st_mtime_ns)
    desk.wait_for(lambda: newest.stat().st_size > 0, what="the file written")
    assert captured_at(Image.open(newest), 9, 39)
    assert holder.wait(timeout=10) == 0

    # Once the clipboard is free again, C copies as ever.
    desk.key("Right")
    desk.caption_becomes("640x480   (10,39)")
    desk.key("c")
    desk.wait_for(lambda: (i := desk.clipboard_image()) and captured_at(i, 10, 39),
                  what="the third capture on the clipboard")


def test_no_command_runs_inside_a_dialog(vorik):
    desk = vorik
    copy_x, copy_y = pad_button(desk, 0)
    desk.key("v")
    box = desk.message_box(title="バージョン情報 - Vorik")
    desk.click(copy_x, copy_y)   # the key pad's C
    relay(desk, "83,0")          # S through the relay, as the key pad sends it
    time.sleep(1.5)
    assert desk.clipboard_image() is None  # no capture reached the clipboard
    assert dialogs(desk) == [box["hwnd"]]  # and no save dialog opened
    answer_ok(desk, box)

    # Inside the save dialog: neither the pad's S nor the relay opens a second one.
    desk.key("s")
    dialog = save_dialog(desk)
    desk.click(*pad_button(desk, 2))
    relay(desk, "83,0")
    relay(desk, "67,0")
    time.sleep(1.5)
    assert dialogs(desk) == [dialog["hwnd"]]
    assert desk.clipboard_image() is None
    desk.probe("command", dialog["hwnd"], IDCANCEL)
    desk.wait_for(lambda: not dialogs(desk), what="the save dialog closed")

    # With no dialog up, both work again.
    desk.click(copy_x, copy_y)
    desk.wait_for(lambda: (i := desk.clipboard_image()) and captured_at(i, 8, 39),
                  what="C from the key pad")


@pytest.mark.parametrize("writer", ["missing", "not loadable", "without its entry points"])
def test_a_png_save_without_a_working_writer_says_so(desk, writer):
    dll = desk.appdir / "TransG32.dll"
    if writer == "missing":
        dll.unlink()
    elif writer == "not loadable":
        dll.write_bytes(b"MZ" + b"\0" * 510)
    else:
        shutil.copyfile(tool("VORIK_REGCHECK", "regcheck.dll"), dll)
    start_laid_out(desk)
    save_as(desk, "C:\\vorik\\lost", PNG)
    box = desk.message_box(title="png保存")
    assert desk.message_text(box) == NOT_SAVED
    answer_ok(desk, box)
    assert not (desk.appdir / "lost.png").exists()
    # BMP files do not need the writer.
    save_as(desk, "C:\\vorik\\kept", BMP)
    desk.wait_for((desk.appdir / "kept.bmp").exists, what="the BMP written")
    assert not dialogs(desk)


def test_a_bmp_that_cannot_be_written_says_so(vorik):
    desk = vorik
    (desk.appdir / "taken.bmp").mkdir()  # a folder where the file should go
    save_as(desk, "C:\\vorik\\taken", BMP)
    box = desk.message_box(title="bmp保存")
    assert desk.message_text(box) == NOT_SAVED
    desk.answer(box, IDOK)
    assert (desk.appdir / "taken.bmp").is_dir()
    assert not list(desk.appdir.glob("~vk*"))  # no temporary file left behind


def test_log_mode_tells_of_failed_saves_once_per_session(desk):
    (desk.appdir / "TransG32.dll").unlink()
    start_laid_out(desk)
    log = log_mode_on(desk)
    desk.key("c")
    box = desk.message_box(title="png保存")
    assert desk.message_text(box) == NOT_SAVED
    answer_ok(desk, box)

    # The next captures of this session fail quietly; they still reach the clipboard.
    desk.key("Right")
    desk.caption_becomes("640x480   (9,39)")
    desk.key("c")
    desk.wait_for(lambda: (i := desk.clipboard_image()) and captured_at(i, 9, 39),
                  what="the second capture")
    time.sleep(1)
    assert not dialogs(desk)

    # A new session says it again, at its first failure.
    desk.key("l")
    answer_ok(desk, desk.message_box(title="Vorik"))
    log_mode_on(desk)
    desk.key("c")
    assert desk.message_text(desk.message_box(title="png保存")) == NOT_SAVED
    assert not list(log.glob("*.png"))


def test_l_starts_log_mode_even_where_its_folder_cannot_be_made(desk):
    # A file holds the log folder's name.
    blocker = desk.prefix / "drive_c" / "Vorik_Data"
    blocker.write_bytes(b"")
    start_laid_out(desk)
    # The message and the folder window all the same (the system opens what it makes of the
    # name), and the mode is on: C saves, and the writer's failure is told.
    log_mode_on(desk, folder_title=None)
    desk.key("c")
    box = desk.message_box(title="png保存")
    assert desk.message_text(box) == NOT_SAVED
    answer_ok(desk, box)
    assert captured_at(desk.clipboard_image(), 8, 39)
    assert blocker.is_file() and blocker.read_bytes() == b""


def maximise(desk):
    desk.mouse_move(300, 20)
    desk.click(300, 20)
    desk.click(300, 20)  # a double-click on the title strip
    desk.wait_for(lambda: frame(desk)["maximized"], what="maximised")


def frame_normal(desk, rect):
    desk.wait_for(lambda: (f := frame(desk)) and not f["minimized"] and not f["maximized"]
                  and f["rect"] == rect,
                  what=lambda: f"the frame normal at {rect}, have {harness.summary(frame(desk))}")


def test_options_on_a_maximised_frame_leave_it_normal(vorik):
    desk = vorik
    maximise(desk)
    activate_frame(desk)
    desk.key("w")
    desk.close_window(desk.window(cls="VorikOptions"))
    frame_normal(desk, [0, 0, 656, 527])  # normal, not maximised again

    # A size change on a maximised frame applies to the normal frame.
    maximise(desk)
    activate_frame(desk)
    desk.key("o")
    options = desk.window(cls="VorikOptions")
    desk.probe("settext", desk.child(options, id=WIDTH_BOX)["hwnd"], "320")
    desk.probe("settext", desk.child(options, id=WIDTH_BOX + 1)["hwnd"], "240")
    desk.click_button(desk.child(options, id=SIZE_BUTTON))
    desk.wait_for(lambda: not desk.windows(cls="VorikOptions"), what="options hidden")
    frame_normal(desk, [0, 0, 336, 287])
    desk.caption_becomes("320x240   (8,39)")


def test_the_frame_has_the_keys_after_the_print_dialog(vorik):
    desk = vorik
    desk.key("p")
    printing = desk.wait_for(lambda: desk.windows(cls="VorikPrint") or desk.windows(title="印刷"),
                             what="the print dialog")
    if printing[0]["class"] == "#32770":  # no printer on this machine: its message first
        desk.answer(printing[0], IDOK)
        desk.wait_for(lambda: not dialogs(desk), what="the message closed")
    desk.probe("command", desk.window(cls="VorikPrint")["hwnd"], IDCANCEL)
    desk.wait_for(lambda: not desk.windows(cls="VorikPrint"), what="the print dialog closed")
    hwnd = frame(desk)["hwnd"]
    desk.wait_for(lambda: (f := desk.focus())["foreground"] == hwnd and f["focus"] == hwnd,
                  what=lambda: f"the frame active with the focus, have {desk.focus()}")
    desk.key("Right")  # without a click first
    desk.caption_becomes("640x480   (9,39)")


@pytest.mark.parametrize("mark", [b"", b"\xef\xbb\xbf"], ids=["utf8", "utf8-bom"])
def test_tlpath_saved_as_utf8_names_a_japanese_folder(desk, mark):
    base = desk.prefix / "drive_c" / "ログ 保存"
    base.mkdir()
    (desk.appdir / "tlpath.txt").write_bytes(mark + "C:\\ログ 保存\\\r\nC:\\ignored\\\r\n".encode())
    start_laid_out(desk)
    desk.key("l")
    box = desk.message_box(title="Vorik")
    assert "C:\\ログ 保存\\Vorik_Data フォルダにキャプチャが保存されます" in desk.message_text(box)
    assert (base / "Vorik_Data").is_dir()
    desk.answer(box, IDOK)


WM_ACTIVATE, WA_ACTIVE = 0x0006, 1


@pytest.mark.parametrize("companion", ["VorikViewer", "VorikKeyPad"])
def test_a_companion_activated_under_a_box_leaves_the_box_in_front(vorik, companion):
    desk = vorik
    activate_frame(desk)
    desk.key("v")
    box = desk.message_box()
    desk.wait_for(lambda: desk.focus()["foreground"] == box["hwnd"], what="the box in front")
    # The companion hands the activation on when it gets it: to the box, not to the frame the
    # box disables. Sent, so its handler has run when the probe returns.
    desk.probe("send", desk.window(cls=companion)["hwnd"], WM_ACTIVATE, WA_ACTIVE, 0)
    assert desk.focus()["foreground"] == box["hwnd"]
    answer_ok(desk, box)


def test_a_modal_window_disables_the_programs_own_windows_and_no_others(vorik):
    """While the options window is up, the frame, the key pad and the viewer are disabled; the
    system's windows on the program's thread (the input method's, the combo boxes' drop-down
    lists) keep their state, and everything is as before once it hides."""
    desk = vorik
    pid = frame(desk)["pid"]
    ours = ("VorikFrame", "VorikKeyPad", "VorikViewer")

    def states():
        return {(w["hwnd"], w["class"]): w["enabled"]
                for w in desk.windows(visible_only=False) if w["pid"] == pid}

    before = states()
    assert {c for _, c in before} >= {*ours, "ComboLBox"}, before
    desk.key("o")
    options = desk.window(cls="VorikOptions")
    during = states()
    for (hwnd, cls), enabled in before.items():
        if cls in ours:
            assert not during[(hwnd, cls)], cls
        elif cls != "VorikOptions":
            assert during[(hwnd, cls)] == enabled, cls
    desk.close_window(options)
    desk.wait_for(lambda: not desk.windows(cls="VorikOptions"), what="the options window hidden")
    desk.wait_for(lambda: states() == before, what=lambda: f"{before}, have {states()}")
