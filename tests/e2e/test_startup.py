"""Start-up and exit: the first run, the settings file written at exit and read at the next start."""
import os

import pytest


PREFIX_BOX = 240
IDOK = 1
DEFAULT_LINES = ["8.00.0000", "9840", "7905", "0", "0", "0", "", "", "", "0", "640", "480",
                 "0", "", "True", "False", "0", "0", "0", "30"] + [""] * 9


def file_bytes(lines):
    return "".join(line + "\r\n" for line in lines).encode("cp932")


def close_and_wait(desk):
    """The frame's close request: the settings are written and the program ends."""
    desk.close_window(desk.window(cls="VorikFrame"))
    desk.wait_for(lambda: desk.programs[-1].poll() is not None, what="the program ended")


def test_first_run_welcomes_opens_the_manual_and_saves_defaults(desk):
    opened = desk.record_opened_pages()

    desk.start(first_run=True, wait_class=None)
    box = desk.message_box(title="Vorik", timeout=20)
    assert desk.message_text(box) == ("この度は Tollup♪ Vorik をダウンロードありがとうございます\r\n"
                                      "説明書をよくお読みの上、ご使用ください")
    assert not desk.windows(cls="VorikFrame")  # the frame comes last
    assert not opened.exists()
    desk.answer(box, IDOK)

    desk.wait_for(opened.exists, timeout=15, what="the manual opened")
    assert os.path.realpath(opened.read_text().strip()[len("file://"):]) \
        == os.path.realpath(desk.appdir / "help.htm")
    desk.window(cls="VorikViewer")
    desk.window(cls="VorikKeyPad")
    frame = desk.window(cls="VorikFrame")
    assert frame["rect"] == [0, 0, 656, 527]

    close_and_wait(desk)
    assert desk.settings_file.read_bytes() == file_bytes(DEFAULT_LINES)
    assert not desk.windows(cls="VorikViewer")  # ended with the program, without its message


def test_settings_come_back_at_the_next_start(desk):
    desk.start()
    desk.wait_for(lambda: desk.caption() == "640x480   (8,39)", what="the frame laid out")
    desk.key("Right", "Right", "Down", "shift+Right")
    desk.wait_for(lambda: desk.caption() == "641x480   (10,40)", what="moved and widened")
    desk.key("o")
    options = desk.window(cls="VorikOptions")
    prefix = desk.child(options, id=PREFIX_BOX)
    desk.probe("settext", prefix["hwnd"], "a:b")
    desk.wait_for(lambda: desk.text(prefix) == "a□b", what="the prefix filtered")
    desk.close_window(options)
    desk.wait_for(lambda: not desk.windows(cls="VorikOptions"), what="options hidden")
    close_and_wait(desk)

    lines = desk.settings_file.read_bytes().split(b"\r\n")
    assert lines[1:5] == [b"9855", b"7905", b"30", b"15"]  # 657 x 527 pixels at 2,1
    assert lines[13] == "a□b".encode("cp932") == b"a\x81\xa0b"

    desk.start()
    desk.wait_for(lambda: desk.caption() == "641x480   (10,40)", what="the frame back in place")
    assert desk.window(cls="VorikFrame")["rect"] == [2, 1, 659, 528]
    desk.key("o")
    options = desk.window(cls="VorikOptions")
    assert desk.text(desk.child(options, id=PREFIX_BOX)) == "a□b"


def test_a_frame_saved_maximised_starts_maximised_and_restores_its_bounds(desk):
    lines = list(DEFAULT_LINES)
    lines[1:10] = ["19200", "15360", "0", "0", "2", "4500", "3000", "1500", "750"]
    desk.settings_file.parent.mkdir(parents=True, exist_ok=True)
    desk.settings_file.write_bytes(file_bytes(lines))
    desk.start()
    desk.wait_for(lambda: desk.window(cls="VorikFrame")["maximized"], what="maximised")
    desk.double_click(300, 20)  # on the title strip: restores
    desk.wait_for(lambda: desk.window(cls="VorikFrame")["rect"] == [100, 50, 400, 250],
                  what=lambda: f"the saved bounds, have {desk.window(cls='VorikFrame')['rect']}")


@pytest.mark.parametrize("width,height,left,top,rect", [
    # On no monitor: at the primary's corner, with its size.
    ("9840", "7905", "-9840", "1500", [0, 0, 656, 527]),
    ("9840", "7905", "30000", "0", [0, 0, 656, 527]),
    ("9840", "7905", "0", "-7905", [0, 0, 656, 527]),
    # Partly on it: where it was left (-1 twip is pixel 0; -15 twips one pixel above).
    ("9840", "7905", "-1", "1500", [0, 100, 656, 627]),
    ("9840", "7905", "0", "-15", [0, -1, 656, 526]),
    # Below the minimum of 24 x 55 pixels: grown to it where it stands, and laid out.
    ("100", "7905", "150", "150", [10, 10, 34, 537]),
    ("9840", "300", "150", "150", [10, 10, 666, 65]),
    ("15", "15", "0", "0", [0, 0, 24, 55]),
])
def test_a_saved_place_or_size_the_frame_cannot_take_is_mended_at_start(desk, width, height,
                                                                        left, top, rect):
    lines = list(DEFAULT_LINES)
    lines[1:5] = [width, height, left, top]
    desk.settings_file.parent.mkdir(parents=True, exist_ok=True)
    desk.settings_file.write_bytes(file_bytes(lines))
    desk.start()
    desk.wait_for(lambda: desk.window(cls="VorikFrame")["rect"] == rect,
                  what=lambda: f"the frame at {rect}, have {desk.window(cls='VorikFrame')['rect']}")
    if rect[2] - rect[0] > 24 and rect[3] - rect[1] > 55:
        desk.wait_for(lambda: desk.caption().startswith("640x480"), what="the frame laid out")


def test_switches_in_the_file_keep_the_viewer_and_key_pad_closed(desk):
    lines = list(DEFAULT_LINES)
    lines[12], lines[16] = "1", "1"  # CheckViewer, CheckKeyPad
    desk.settings_file.parent.mkdir(parents=True, exist_ok=True)
    desk.settings_file.write_bytes(file_bytes(lines))
    desk.start()
    desk.caption_becomes("640x480   (8,39)")
    assert not desk.windows(cls="VorikViewer") and not desk.windows(cls="VorikKeyPad")
    desk.key("c", "Right")  # the viewer stays closed for captures too
    desk.caption_becomes("640x480   (9,39)")  # handled after the capture
    desk.clipboard_has()
    assert not desk.windows(cls="VorikViewer")


def test_a_settings_file_that_cannot_be_written_still_lets_the_program_end(desk):
    desk.settings_file.mkdir(parents=True)  # a folder where the file should be
    desk.start(first_run=True, wait_class=None)
    desk.answer(desk.message_box(title="Vorik", timeout=20), IDOK)  # no file: a first run
    desk.window(cls="VorikFrame")
    close_and_wait(desk)
    assert desk.settings_file.is_dir()
    assert not list(desk.settings_file.parent.glob("*.tmp*"))  # nothing half written left


def test_a_frame_ended_while_minimised_keeps_its_bounds(desk):
    desk.start()
    desk.caption_becomes("640x480   (8,39)")
    desk.key("Right", "Down", "shift+Right")
    desk.caption_becomes("641x480   (9,40)")
    frame = desk.window(cls="VorikFrame")
    box = desk.child(frame, id=102)["rect"]  # the title buttons: minimise is the left third
    x, y = box[0] + 5, box[1] + 3
    title_colour = desk.active_title_colour((x, y))
    desk.mouse_move(x, y)
    desk.wait_for(lambda: desk.screenshot().getpixel((x, y)) != title_colour,
                  what="the minimise button lit")
    desk.click(x, y)
    desk.wait_for(lambda: desk.window(cls="VorikFrame")["minimized"], what="minimised")
    close_and_wait(desk)

    lines = desk.settings_file.read_bytes().split(b"\r\n")
    assert lines[1:6] == [b"9855", b"7905", b"15", b"15", b"1"]  # 657 x 527 at 1,1; minimised

    desk.start()
    frame = desk.window(cls="VorikFrame")
    assert frame["minimized"]
    desk.probe("post", frame["hwnd"], 0x0112, 0xF120, 0)  # WM_SYSCOMMAND, SC_RESTORE
    desk.wait_for(lambda: desk.window(cls="VorikFrame")["rect"] == [1, 1, 658, 528],
                  what=lambda: f"the old size and place, have {desk.window(cls='VorikFrame')['rect']}")
    desk.caption_becomes("641x480   (9,40)")


def test_a_frame_saved_maximised_without_restore_bounds_restores_usable(desk):
    lines = list(DEFAULT_LINES)
    lines[1:10] = ["4500", "3000", "1500", "750", "2", "", "", "", ""]
    desk.settings_file.parent.mkdir(parents=True, exist_ok=True)
    desk.settings_file.write_bytes(file_bytes(lines))
    desk.start()
    desk.wait_for(lambda: desk.window(cls="VorikFrame")["maximized"], what="maximised")
    desk.xdotool("mousemove", 300, 20, "click", "--repeat", 2, "--delay", 80, 1)
    # Nothing kept to restore to: the window's own normal place, the one the file gave.
    desk.wait_for(lambda: desk.window(cls="VorikFrame")["rect"] == [100, 50, 400, 250],
                  what=lambda: f"the normal place, have {desk.window(cls='VorikFrame')['rect']}")
    desk.caption_becomes("284x153   (108,89)")
