"""The frame window: its shape, caption, colours, display scale and key commands, under Wine."""
import os

import pytest

from vorik_e2e.harness import expected_pattern, shape_mismatches

LABEL_T, PICTURE_T, IMAGE_T, SIZE_BUTTON = 101, 102, 103, 107
DPI_REPORT_LABEL = 201
WS_BORDER = 0x00800000
WS_CAPTION = 0x00C00000
IDOK, IDYES, IDNO = 1, 6, 7


def frame(desk):
    return desk.window(cls="VorikFrame")


def rect_becomes(desk, rect):
    return desk.wait_for(lambda: frame(desk)["rect"] == rect,
                         what=f"frame rect {rect}, have {frame(desk)['rect']}")


def test_frame_is_a_borderless_topmost_window_with_a_640x480_hole(vorik):
    desk = vorik
    f = frame(desk)
    assert f["rect"] == [0, 0, 656, 527]
    assert f["topmost"]
    assert f["style"] & (WS_BORDER | WS_CAPTION) == 0
    # The shape is the outer rectangle less the hole, pixel for pixel.
    assert shape_mismatches(f["region"], 656, 527, (8, 39, 648, 519)) == []

    # The screen's picture shows through the hole and nowhere else on the frame.
    shot = desk.wait_for(lambda: _settled_screenshot(desk), what="a painted frame")
    px = shot.load()
    for y in range(527):
        for x in range(656):
            through = px[x, y] == expected_pattern(x, y)
            assert through == (8 <= x < 648 and 39 <= y < 519), (x, y, px[x, y])
    # Outside the frame the desktop is untouched.
    assert px[700, 600] == expected_pattern(700, 600)


def _settled_screenshot(desk):
    shot = desk.screenshot()
    # The frame has painted once its title strip no longer shows the desktop.
    return shot if shot.getpixel((300, 20)) != expected_pattern(300, 20) else None


def test_title_strip_colours_follow_the_foreground_window(vorik):
    desk = vorik
    strip = (400, 12)    # in the title strip, right of the caption text
    buttons = (550, 10)  # in the title-button box, left of the minimise glyph
    shot = lambda: desk.screenshot()
    # The strip's colour is the system's caption colour or, where that is too pale for the
    # white text, one made readable: read from the screen.
    active = desk.active_title_colour(strip)
    assert shot().getpixel(buttons) == active

    desk.key("v")  # the version box takes the foreground
    box = desk.message_box(title="バージョン情報 - Vorik")
    desk.wait_for(lambda: shot().getpixel(strip) != active, timeout=3, what="inactive title colour")
    inactive = shot().getpixel(strip)
    assert shot().getpixel(buttons) == inactive
    desk.answer(box, IDOK)
    desk.wait_for(lambda: shot().getpixel(strip) == active, timeout=3, what="active again")


def test_title_colours_follow_another_programs_activation_and_come_back(vorik):
    desk = vorik
    f = frame(desk)
    strip = (400, 12)
    shot = lambda: desk.screenshot().getpixel(strip)
    active = desk.active_title_colour(strip)
    for _ in range(2):
        # Another program's window comes to the front: the activation moves, and with it the
        # colour, on the frame's own deactivation.
        notepad = desk.start(r"C:\windows\system32\notepad.exe", wait_class="Notepad")
        other = desk.window(cls="Notepad")["hwnd"]
        desk.wait_for(lambda: desk.focus()["foreground"] == other, what="notepad in front")
        desk.wait_for(lambda: shot() != active, what="the inactive title colour")
        inactive = shot()
        # A click on the strip activates the frame again.
        desk.click(*strip)
        desk.wait_for(lambda: desk.focus()["foreground"] == f["hwnd"], what="the frame in front")
        desk.wait_for(lambda: shot() == active, what=lambda: f"active again, have {shot()}")
        desk.close_window(desk.window(cls="Notepad"))
        desk.wait_for(lambda: notepad.poll() is not None, what="notepad closed")
    assert inactive != active


def test_arrow_keys_move_and_shift_arrows_resize_by_one_pixel(vorik):
    desk = vorik
    desk.key("Right")
    desk.caption_becomes("640x480   (9,39)")
    assert frame(desk)["rect"] == [1, 0, 657, 527]
    desk.key("Down")
    desk.caption_becomes("640x480   (9,40)")
    desk.key("shift+Right")
    desk.caption_becomes("641x480   (9,40)")
    f = frame(desk)
    assert f["rect"] == [1, 1, 658, 528]
    # The hole grew with the frame, by the one pixel, and nothing else changed.
    assert shape_mismatches(f["region"], 657, 527, (8, 39, 649, 519)) == []
    desk.key("shift+Down")
    desk.caption_becomes("641x481   (9,40)")
    desk.key("ctrl+Left")  # Ctrl with an arrow moves, it does not resize
    desk.caption_becomes("641x481   (8,40)")
    desk.key("shift+Up", "shift+Left")
    desk.caption_becomes("640x480   (8,40)")
    assert frame(desk)["rect"] == [0, 1, 656, 528]


def test_shift_left_at_the_minimum_stays_at_the_minimum(vorik):
    desk = vorik
    f = frame(desk)
    desk.probe("setpos", f["hwnd"], 50, 60, 25, 55)  # one pixel wider than the smallest frame
    desk.caption_becomes("9x8   (58,99)")
    desk.key("shift+Left")
    desk.caption_becomes("8x8   (58,99)")
    desk.key("shift+Left", "shift+Up")
    desk.key("Right")  # a key processed after them: the clamp has had its say
    desk.caption_becomes("8x8   (59,99)")
    assert frame(desk)["rect"] == [51, 60, 75, 115]


def test_locked_mode_holds_the_size_but_not_the_place(vorik):
    desk = vorik
    label = desk.child(frame(desk), id=LABEL_T)
    buttons = desk.child(frame(desk), id=PICTURE_T)

    def dark_pixels():
        # The caption's part of the strip, left of the title buttons' black glyphs.
        l, t, _, b = label["rect"]
        strip = desk.screenshot().crop((l, t, buttons["rect"][0], b)).convert("RGB")
        return sum(1 for p in strip.getdata() if max(p) < 60)

    assert dark_pixels() == 0  # white text on the title colour
    desk.key("shift+f")
    desk.wait_for(lambda: frame(desk)["style"] & WS_BORDER, what="a border")
    desk.wait_for(lambda: dark_pixels() > 30, what="black title text")
    assert frame(desk)["rect"] == [0, 0, 656, 527]
    size = desk.caption().split()[0]  # the border takes its pixels from the client area

    desk.key("shift+Right", "shift+Down", "Right")
    desk.caption_becomes(f"{size}   (9,39)")
    assert frame(desk)["rect"] == [1, 0, 657, 527]  # moved by one, size as locked

    desk.key("ctrl+shift+f", "f", "Left")  # neither unlocks
    desk.caption_becomes(f"{size}   (8,39)")
    assert frame(desk)["style"] & WS_BORDER

    desk.key("w", "Left")  # no options window while locked
    desk.caption_becomes(f"{size}   (7,39)")
    assert not desk.windows(cls="VorikOptions")

    desk.key("shift+f")
    desk.wait_for(lambda: not frame(desk)["style"] & WS_BORDER, what="the border gone")
    desk.wait_for(lambda: dark_pixels() == 0, what="white title text")
    desk.key("shift+Right")
    rect_becomes(desk, [-1, 0, 656, 527])  # resizable again
    desk.caption_becomes("641x480   (7,39)")


def test_home_asks_before_moving_to_the_corner(vorik):
    desk = vorik
    desk.key("Right", "Right", "Down")
    desk.caption_becomes("640x480   (10,40)")
    desk.key("Home")
    box = desk.message_box(title="Vorik")
    assert desk.message_text(box) == "ウィンドウを左上に移動しますか?"
    desk.answer(box, IDNO)
    desk.wait_for(lambda: not desk.windows(cls="#32770"), what="the question closed")
    assert frame(desk)["rect"] == [2, 1, 658, 528]

    desk.key("Home")
    desk.answer(desk.message_box(title="Vorik"), IDYES)
    rect_becomes(desk, [0, 0, 656, 527])
    desk.caption_becomes("640x480   (8,39)")


def test_version_box(vorik):
    desk = vorik
    desk.key("v")
    box = desk.message_box(title="バージョン情報 - Vorik")
    assert desk.message_text(box) == "Ver.8.00"
    desk.answer(box, IDOK)
    desk.wait_for(lambda: not desk.windows(cls="#32770"), what="the box closed")


@pytest.mark.parametrize("key,version_box", [("h", True), ("Escape", False)])
def test_help_opens_the_manual_beside_the_program(desk, key, version_box):
    opened = desk.record_opened_pages()
    desk.start()
    desk.caption_becomes("640x480   (8,39)")

    desk.key(key)
    # The recorder writes the whole line at once: read it once it ends.
    url = desk.wait_for(lambda: opened.exists() and opened.read_text().endswith("\n")
                        and opened.read_text().strip(), timeout=15, what="the manual opened")
    assert url.startswith("file://")
    assert os.path.realpath(url[len("file://"):]) == os.path.realpath(desk.appdir / "help.htm")
    if version_box:
        box = desk.message_box(title="バージョン情報 - Vorik")
        assert desk.message_text(box) == "Ver.8.00"
    else:
        desk.key("Right")  # handled after Esc: a box it showed would be up, and take the key
        desk.caption_becomes("640x480   (9,39)")
        assert not desk.windows(cls="#32770")


def test_options_window_is_shown_modally_with_the_frame_minimised(vorik):
    desk = vorik
    desk.key("Right")
    desk.caption_becomes("640x480   (9,39)")
    desk.key("o")
    options = desk.window(cls="VorikOptions")
    assert options["text"] == "オプション"
    assert desk.wait_for(lambda: frame(desk)["minimized"], what="the frame minimised")
    assert not frame(desk)["enabled"]  # modal: the frame takes no input meanwhile
    desk.probe("close", options["hwnd"])
    desk.wait_for(lambda: not desk.windows(cls="VorikOptions"), what="options hidden")
    desk.wait_for(lambda: not frame(desk)["minimized"] and frame(desk)["enabled"],
                  what="the frame restored")
    desk.caption_becomes("640x480   (9,39)")
    assert frame(desk)["rect"] == [1, 0, 657, 527]
    desk.key("w")  # W opens the same window
    desk.window(cls="VorikOptions")


def test_relay_button_runs_key_commands(vorik):
    desk = vorik
    f = frame(desk)
    relay = desk.child(f, id=SIZE_BUTTON)
    assert not relay["visible"]

    def press(tag):
        desk.probe("settext", relay["hwnd"], tag)
        desk.probe("command", f["hwnd"], SIZE_BUTTON)

    press("39,0")
    desk.caption_becomes("640x480   (9,39)")
    press("-39,1")  # the sign of the code is dropped
    desk.caption_becomes("641x480   (9,39)")
    press("40")  # no shift piece: shift 0, a move
    desk.caption_becomes("641x480   (9,40)")


def test_display_scale_at_144_dpi(desk):
    desk.set_dpi(144)
    desk.start()
    # 10 twips per pixel: the design size is 984 x 790.5 pixels, rounded to even.
    desk.caption_becomes("960x720   (12,58)")
    f = frame(desk)
    assert f["rect"] == [0, 0, 984, 790]
    assert shape_mismatches(f["region"], 984, 790, (12, 58, 972, 778)) == []

    # The title-button picture fills its box, 1545 x 345 twips, as at 100 %.
    box = desk.child(f, id=PICTURE_T)
    image = desk.child(f, id=IMAGE_T)
    bl, bt, br, bb = box["rect"]
    il, it, ir, ib = image["rect"]
    assert (br - bl, bb - bt) == (154, 34)
    assert (il - bl, it - bt, ir - il, ib - it) == (0, 0, 154, 34)

    options = desk.windows(cls="VorikOptions", visible_only=False)[0]
    label = desk.child(options, id=DPI_REPORT_LABEL)
    assert label["text"] == "SetProcessDPIAware：True\r\nDPI：150%"
