"""What screen readers and automation see: the key pad's and the title-button picture's buttons
as children of their accessible objects (name, role, place on the drawn button, default action),
the viewer's named picture and the grid overlay left out. Asked from inside vorik's process, as
Wine marshals no accessible object across processes."""
import pytest

from test_options import CHECK_KEY_PAD, checked, frame_back, open_options, options_hidden
from vorik_e2e.harness import descendants, expected_pattern

PAD_STRIP, TITLE_BUTTONS, VIEWER_IMAGE = 401, 103, 301
ROLE_CLIENT, ROLE_TOOLBAR, ROLE_PUSHBUTTON = 10, 22, 43
STATE_UNAVAILABLE, STATE_INVISIBLE, STATE_FOCUSABLE = 0x1, 0x8000, 0x100000
DISP_E_MEMBERNOTFOUND = -2147352573  # 0x80020003: no action to perform
PAD_NAMES = ["Copy (C)", "Print (P)", "Save (S)", "Option (O)", "Timer (T)", "Log (L)",
             "Grid (G)", "Help (H)"]
FACE, GROUND = (0x40, 0x40, 0x40), (255, 255, 255)
AREA = (8, 39)  # the capture area's corner on the screen with the frame at 0,0, 96 dpi


def accessible(desk, win, *action):
    return desk.probe("accessible", win["hwnd"], *action)


def strip(desk):
    return desk.child(desk.window(cls="VorikKeyPad"), id=PAD_STRIP)


def title_buttons(desk):
    return desk.child(desk.window(cls="VorikFrame"), id=TITLE_BUTTONS)


def assert_tiles(children, rect, parts):
    """The children's places lie side by side, in order, over the whole of rect, each one
    `parts`-th of its width (within a pixel), as high as it: each lies on its own button and
    a point anywhere in rect is in exactly one of them."""
    left, top, right, bottom = rect
    x = left
    for c in children:
        cx, cy, cw, ch = c["location"]
        assert (cx, cy, ch) == (x, top, bottom - top), (c, rect)
        assert abs(cw - (right - left) / parts) <= 1, (c, rect)
        assert c["hit"] == c["id"], c  # the middle of its place finds the same child
        x += cw
    assert x == right, (children, rect)


def assert_pad_children(desk):
    acc = accessible(desk, strip(desk))
    assert (acc["self"]["name"], acc["self"]["role"], acc["count"]) == ("キーパッド", ROLE_TOOLBAR, 8)
    assert acc["self"]["state"] & STATE_FOCUSABLE, acc["self"]  # the window's own state
    children = acc["children"]
    assert [c["name"] for c in children] == PAD_NAMES
    assert {(c["role"], c["action"], c["state"]) for c in children} == {(ROLE_PUSHBUTTON, "押す", 0)}
    rect = strip(desk)["rect"]
    assert_tiles(children, rect, 8)
    # On the screen: each place starts and ends on the white ground between the buttons and
    # holds its button's dark face, above the letters.
    shot = desk.screenshot()
    scale = (rect[3] - rect[1]) / 50
    row = rect[1] + round(6 * scale)
    for c in children:
        x, _, w, _ = c["location"]
        assert shot.getpixel((x, row)) == GROUND, c
        assert shot.getpixel((x + w - 1, row)) == GROUND, c
        inside = range(x + round(7 * scale), x + w - round(7 * scale))
        assert {shot.getpixel((i, row)) for i in inside} == {FACE}, c
    return children


def assert_title_children(desk, middle):
    acc = accessible(desk, title_buttons(desk))
    assert (acc["self"]["role"], acc["count"]) == (ROLE_TOOLBAR, 3)
    assert acc["self"]["state"] & STATE_FOCUSABLE, acc["self"]
    children = acc["children"]
    assert [c["name"] for c in children] == ["最小化", middle, "閉じる"]
    assert {(c["role"], c["action"]) for c in children} == {(ROLE_PUSHBUTTON, "押す")}
    rect = title_buttons(desk)["rect"]
    assert_tiles(children, rect, 3)
    # Each button's black glyph lies inside its own place, clear of its edges.
    shot = desk.screenshot()
    for c in children:
        x, y, w, h = c["location"]
        black = [i for i in range(rect[0], rect[2]) for j in range(y, y + h)
                 if shot.getpixel((i, j)) == (0, 0, 0) and x <= i < x + w]
        assert black and x + 1 <= min(black) and max(black) < x + w - 1, (c, black[:3])
    return children


def capture_on_clipboard(desk):
    def exact():
        image = desk.clipboard_image()
        return image is not None and image.size == (640, 480) and all(
            image.getpixel((x, y)) == expected_pattern(AREA[0] + x, AREA[1] + y)
            for x in range(0, 640, 7) for y in range(0, 480, 7))
    desk.wait_for(exact, what="the capture on the clipboard")


def test_the_buttons_are_read_pressed_and_refused_as_clicks_are(vorik):
    desk = vorik
    assert_pad_children(desk)
    title = assert_title_children(desk, "最大化")

    # Copy through the relay: the pixels under the hole on the clipboard.
    assert accessible(desk, strip(desk), "do", 1)["did"] == 0
    capture_on_clipboard(desk)

    # The middle button follows the frame's state, and its places follow the picture.
    assert accessible(desk, title_buttons(desk), "do", 2)["did"] == 0
    desk.wait_for(lambda: desk.window(cls="VorikFrame")["maximized"], what="maximised")
    maximised = assert_title_children(desk, "元に戻す")
    assert maximised[0]["location"] != title[0]["location"]
    accessible(desk, title_buttons(desk), "do", 2)
    desk.wait_for(lambda: not desk.window(cls="VorikFrame")["maximized"], what="restored")

    # Locked, the title buttons say they are unavailable and refuse, as a click does.
    desk.key("shift+f")
    desk.wait_for(lambda: all(c["state"] & STATE_UNAVAILABLE for c in
                              accessible(desk, title_buttons(desk))["children"]), what="locked")
    assert accessible(desk, title_buttons(desk), "do", 3)["did"] == DISP_E_MEMBERNOTFOUND
    desk.key("shift+f")
    desk.wait_for(lambda: not any(c["state"] for c in
                                  accessible(desk, title_buttons(desk))["children"]),
                  what="unlocked")
    assert desk.programs[-1].poll() is None  # the refused close did not end it

    assert accessible(desk, title_buttons(desk), "do", 3)["did"] == 0
    desk.wait_for(lambda: desk.programs[-1].poll() is not None, what="vorik ended by 閉じる")


def test_the_pad_refuses_inside_a_dialog_and_answers_for_itself_when_opened_again(vorik):
    desk = vorik
    # A screen reader may ask for a picture's object while its window is being destroyed.
    desk.ask_on_destroy(desk.window(cls="VorikKeyPad"))

    # While the options window is up, the pad's presses are refused: its buttons say so.
    options = open_options(desk)
    children = accessible(desk, strip(desk))["children"]
    assert all(c["state"] & STATE_UNAVAILABLE for c in children), children
    assert accessible(desk, strip(desk), "do", 1)["did"] == DISP_E_MEMBERNOTFOUND

    # The pad closed, then opened again: its picture window is new, and so is its object.
    desk.click_button(desk.child(options, id=CHECK_KEY_PAD))
    desk.wait_for(lambda: checked(desk, options, CHECK_KEY_PAD) == 1, what="CheckKeyPad ticked")
    desk.close_window(options)
    options_hidden(desk)
    frame_back(desk)
    desk.wait_for(lambda: not desk.windows(cls="VorikKeyPad"), what="the key pad closed")
    options = open_options(desk)
    desk.click_button(desk.child(options, id=CHECK_KEY_PAD))
    desk.wait_for(lambda: checked(desk, options, CHECK_KEY_PAD) == 0, what="CheckKeyPad unticked")
    desk.close_window(options)
    options_hidden(desk)
    frame_back(desk)
    desk.window(cls="VorikKeyPad")
    desk.wait_for(lambda: not any(c["state"] for c in accessible(desk, strip(desk))["children"]),
                  what="the buttons available again")
    assert_pad_children(desk)
    assert desk.clipboard_image() is None, "a refused press copied"


@pytest.mark.parametrize("dpi", [144, 192])
def test_places_follow_the_scale_the_viewer_is_named_and_the_grid_left_out(desk_factory, dpi):
    desk = desk_factory(screen=(2560, 1600) if dpi > 144 else None)
    desk.set_dpi(dpi)
    desk.start()
    desk.wait_for(lambda: desk.window(cls="VorikKeyPad"), what="the key pad")
    # Moved: the places come from the live windows, not from where they were made.
    frame = desk.window(cls="VorikFrame")
    width, height = frame["rect"][2] - frame["rect"][0], frame["rect"][3] - frame["rect"][1]
    desk.set_pos(frame, 37, 23, width, height)
    desk.wait_for(lambda: desk.window(cls="VorikKeyPad")["rect"][1] > 23 + height,
                  what="the pad below the moved frame")
    assert_pad_children(desk)
    assert_title_children(desk, "最大化")

    # The viewer's picture is named after the capture it shows.
    # The press is posted: the capture comes after the call returns, so the picture is read once
    # its name says the capture arrived (read before, under load it still showed none).
    accessible(desk, strip(desk), "do", 1)
    hole = desk.caption().split()[0]
    desk.wait_for(lambda: accessible(desk, desk.child(desk.window(cls="VorikViewer"),
                                                      id=VIEWER_IMAGE))["self"]["name"]
                  == f"キャプチャ {hole}", what=f"the viewer's picture named for {hole}")
    image = desk.child(desk.window(cls="VorikViewer"), id=VIEWER_IMAGE)
    assert image["text"] == f"キャプチャ {hole}"

    # Grid: the first invoke shows the overlay, which screen readers pass by; the next hides it.
    accessible(desk, strip(desk), "do", 7)
    overlay = desk.window(cls="VorikGrid")
    acc = accessible(desk, overlay)
    assert acc["count"] == 0 and acc["self"]["state"] & STATE_INVISIBLE, acc
    accessible(desk, strip(desk), "do", 7)
    desk.wait_for(lambda: not desk.windows(cls="VorikGrid"), what="the overlay hidden")


def assert_every_control_named(win):
    """Buttons carry their own text; each edit and list box has a label just before it in the
    tab order, which screen readers read as its name."""
    checked = 0
    for parent in [win, *descendants(win)]:
        siblings = [c for c in parent.get("children", []) if c["visible"]]
        for before, c in zip([None, *siblings], siblings):
            kind = c["class"].lower()
            if kind in ("edit", "combobox"):
                assert before and before["class"].lower() == "static" and before["text"].strip(), (
                    c, before)
                checked += 1
            elif kind == "button":
                assert c["text"].strip(), c
    assert checked, f"no edit or list box in {win['class']}"


def test_the_standard_controls_have_names(desk):
    desk.env["CUPS_SERVER"] = str(desk.dir / "no-cups.sock")  # no printer: the dialog still shows
    desk.start()
    desk.caption_becomes("640x480   (8,39)")
    desk.key("w")
    options = desk.window(cls="VorikOptions")
    assert_every_control_named(options)
    desk.close_window(options)
    desk.wait_for(lambda: not desk.windows(cls="VorikOptions"), what="options hidden")

    desk.key("p")
    desk.answer(desk.message_box(title="印刷", timeout=20), 1)
    assert_every_control_named(desk.window(cls="VorikPrint", timeout=20))
