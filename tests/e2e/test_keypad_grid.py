"""The key pad beside the frame and the grid overlay over the capture area: where they stand, what
the buttons send, and the lines drawn while G is held."""
import subprocess


from vorik_e2e.harness import expected_pattern

RELAY = 107
WS_CAPTION = 0xC00000
WS_EX_TOPMOST, WS_EX_TOOLWINDOW = 0x8, 0x80
FRAME_SIZE = (656, 527)         # outer pixels at 96 dpi
AREA = (8, 39, 648, 519)        # the capture area on the screen with the frame at 0,0
PAD_AT_START = [135, 577, 520, 627]
RED, BLUE = (255, 0, 0), (0, 0, 255)
WM_SYSCOMMAND, SC_MINIMIZE, SC_RESTORE = 0x112, 0xF020, 0xF120


def frame(desk):
    return desk.window(cls="VorikFrame")


def pad(desk):
    return desk.window(cls="VorikKeyPad")


def pad_rect_becomes(desk, rect):
    desk.wait_for(lambda: pad(desk)["rect"] == rect,
                  what=lambda: f"the key pad at {rect}, have {pad(desk)['rect']}")


def button(desk, k):
    """The middle of the pad's button k (0 Copy, 3 Option, 6 Grid) on the screen."""
    left, top, _, bottom = pad(desk)["rect"]
    return left + (2 * k + 1) * 385 // 16, (top + bottom) // 2


def capture_on_clipboard(desk, left=AREA[0]):
    """Waits for the clipboard to hold exactly the pixels under the area with its left edge at
    `left` (the key is taken after xdotool returns)."""
    def exact():
        image = desk.clipboard_image()
        return image is not None and image.size == (640, 480) and all(
            image.getpixel((x, y)) == expected_pattern(left + x, AREA[1] + y)
            for x in range(0, 640, 7) for y in range(0, 480, 7))
    desk.wait_for(exact, what="the capture on the clipboard")


def clipboard_emptied(desk):
    desk.wait_for(lambda: desk.clipboard_image() is None, what="an empty clipboard")


def overlay(desk):
    return desk.window(cls="VorikGrid")


def overlay_gone(desk):
    desk.wait_for(lambda: not desk.windows(cls="VorikGrid"), what="the overlay hidden")


def assert_overlay_shows(desk, columns, rows, colour):
    """The overlay lies on the area and shows the picture behind it, with lines of one colour at
    the columns and rows given (pixels from its left and top) and nowhere else. Judged on the
    screen: under a window manager that reparents it, Wine's own record of the overlay's place
    sometimes reads 0,0 while the window stands at the area."""
    left, top, right, bottom = AREA
    width, height = right - left, bottom - top
    # Whole rows and columns: every line row and column, and a sample of the others.
    ys = sorted({*range(3, height, 17), *(y for y in rows if y < height)})
    xs = sorted({*range(5, width, 19), *(x for x in columns if x < width)})

    def want(x, y):
        return colour if x in columns or y in rows else expected_pattern(left + x, top + y)
    wrong = []

    def painted():  # shown a moment before it is painted
        shot = desk.screenshot().load()
        wrong[:] = [(x, y) for y in ys for x in range(width)
                    if shot[left + x, top + y] != want(x, y)]
        wrong.extend((x, y) for x in xs for y in range(height)
                     if shot[left + x, top + y] != want(x, y))
        return not wrong
    desk.wait_for(painted, timeout=5,
                  what=lambda: f"the overlay painted: {len(wrong)} pixels differ, {wrong[:5]}")


GRID_30 = (set(range(0, 640, 30)), set(range(0, 480, 30)))
# 640 x 480 pixels: halves at 4800 and 3600 twips, lines 30 twips before and 15 after, so columns
# 318 and 321 leave the middle columns 319 and 320 clear, rows 238 and 241 the rows 239 and 240.
CENTRE = ({318, 321}, {238, 241})
NOTHING = (set(), set())


def test_the_pad_follows_the_frame_below_above_and_within_the_screen(vorik):
    desk = vorik
    p = pad(desk)
    # Centred below the frame, one pad height clear of it, never taking the keys.
    assert p["rect"] == PAD_AT_START
    assert not p["style"] & WS_CAPTION
    assert p["exstyle"] & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW) == WS_EX_TOPMOST | WS_EX_TOOLWINDOW
    # Owned by the frame: it lives, hides and moves between virtual desktops with it.
    assert p["owner"] == frame(desk)["hwnd"]
    desk.wait_for(lambda: desk.focus()["foreground"] == frame(desk)["hwnd"],
                  what="the frame in front")

    desk.key("Right")  # left 15 twips: 15 + 2032.5 rounds to 2048 twips, pixel 137
    pad_rect_becomes(desk, [137, 577, 522, 627])

    for (left, top), want in [
        ((100, 400), [235, 300, 620, 350]),  # below would pass 80 % of the screen: above
        ((900, 0), [882, 577, 1267, 627]),   # ends at 99 % of the screen's width
        ((-300, 0), [13, 577, 398, 627]),    # starts at 1 % of it
    ]:
        desk.set_pos(frame(desk), left, top, *FRAME_SIZE)
        pad_rect_becomes(desk, want)


def test_the_pad_is_in_its_place_after_each_step_of_a_slow_drag(vorik):
    desk = vorik
    f = frame(desk)
    # The frame at 25 i, 40 i after step i: the pad centred below it, and above it once below
    # would pass 80 % of the screen.
    places = [[161, 617], [185, 657], [211, 697], [235, 737], [261, 777], [285, 817],
              [311, 180], [335, 220]]
    desk.mouse_down(300, 20)  # on the title strip
    for i, (left, top) in enumerate(places, 1):
        desk.mouse_move(300 + 25 * i, 20 + 40 * i)
        at = [25 * i, 40 * i, 25 * i + FRAME_SIZE[0], 40 * i + FRAME_SIZE[1]]
        desk.wait_for(lambda: frame(desk)["rect"] == at,
                      what=lambda: f"the frame at {at}, have {frame(desk)['rect']}")
        # Answered once the move that placed the frame has been handled to its end.
        desk.probe("send", f["hwnd"], 0, 0, 0)
        assert pad(desk)["rect"] == [left, top, left + 385, top + 50], i
    desk.mouse_up()


def test_the_pad_hides_and_shows_with_the_frame(vorik):
    desk = vorik
    f = frame(desk)
    desk.probe("post", f["hwnd"], WM_SYSCOMMAND, SC_MINIMIZE, 0)
    desk.wait_for(lambda: frame(desk)["minimized"], what="the frame minimised")
    desk.wait_for(lambda: not desk.windows(cls="VorikKeyPad"), what="the pad hidden")
    desk.probe("post", f["hwnd"], WM_SYSCOMMAND, SC_RESTORE, 0)
    desk.wait_for(lambda: not frame(desk)["minimized"], what="the frame back")
    desk.probe("send", f["hwnd"], 0, 0, 0)
    assert pad(desk)["rect"] == PAD_AT_START


def test_the_pad_never_stands_over_a_maximised_frames_hole(vorik):
    desk = vorik
    desk.double_click(300, 20)  # on the title strip
    desk.wait_for(lambda: frame(desk)["maximized"], what="maximised")
    left, top, right, bottom = frame(desk)["rect"]
    # Neither below nor above fits on the screen: below the frame, off the screen; its keys
    # still work, and every capture shows only what lies under the hole.
    desk.wait_for(lambda: pad(desk)["rect"][1] >= bottom,
                  what=lambda: f"the pad below the frame's {bottom}, have {pad(desk)['rect']}")
    pad_left, _, pad_right, _ = pad(desk)["rect"]
    desk.key("c")
    image = desk.wait_for(lambda: desk.clipboard_image(), what="a capture")
    assert image.size == (right - left - 16, bottom - top - 47)
    # Where the pad stood before, across the bottom of the hole: the desktop, not the pad. (The
    # viewer may lie under the hole's right side: it is not topmost.)
    hole_left, hole_top = left + 8, top + 39
    wrong = [(x, y) for y in range(image.height - 120, image.height)
             for x in range(pad_left - hole_left, pad_right - hole_left)
             if image.getpixel((x, y)) != expected_pattern(hole_left + x, hole_top + y)]
    assert wrong == []


def test_pad_buttons_run_their_commands_and_leave_the_keys_with_the_frame(vorik):
    desk = vorik
    desk.click(*button(desk, 0))  # Copy
    capture_on_clipboard(desk)
    assert desk.child(frame(desk), id=RELAY)["text"] == "67,0"
    desk.key("Right")  # still the frame's key: it moves, and the next capture differs
    desk.caption_becomes("640x480   (9,39)")

    # Shift travels with the click. The pointer is on the pad, outside the area, so no cursor
    # lands in the capture: it is the picture behind the area, exactly.
    desk.xdotool("keydown", "shift")
    desk.click(*button(desk, 0))
    desk.xdotool("keyup", "shift")
    desk.wait_for(lambda: desk.child(frame(desk), id=RELAY)["text"] == "67,1",
                  what="the relay tag with Shift")
    capture_on_clipboard(desk, 9)

    desk.click(*button(desk, 3))  # Option: modal, the frame minimised around it
    options = desk.window(cls="VorikOptions")
    desk.wait_for(lambda: frame(desk)["minimized"], what="the frame minimised")
    desk.close_window(options)
    desk.wait_for(lambda: not desk.windows(cls="VorikOptions"), what="the options window closed")
    desk.wait_for(lambda: not frame(desk)["minimized"], what="the frame back")
    pad_rect_becomes(desk, [137, 577, 522, 627])  # placed again after the restore


def test_the_grid_button_shows_the_overlay_while_it_is_held(vorik):
    desk = vorik
    desk.key("c")
    capture_on_clipboard(desk)

    desk.mouse_down(*button(desk, 6))
    desk.wait_for(lambda: overlay(desk), what="the overlay")
    assert_overlay_shows(desk, *GRID_30, RED)
    clipboard_emptied(desk)  # G takes its own capture and leaves the clipboard empty
    desk.mouse_up(*button(desk, 6))
    overlay_gone(desk)

    desk.xdotool("keydown", "ctrl")
    desk.mouse_down(*button(desk, 6))
    desk.wait_for(lambda: overlay(desk), what="the overlay with Ctrl")
    assert_overlay_shows(desk, *GRID_30, BLUE)
    desk.mouse_up(*button(desk, 6))
    desk.xdotool("keyup", "ctrl")
    overlay_gone(desk)


def keys_on_frame(desk):
    """Typed keys go to the focus window: after a backdrop of the test's own has closed, the
    window manager may hold the keyboard elsewhere for a moment before the frame has it back."""
    hwnd = frame(desk)["hwnd"]
    desk.wait_for(lambda: desk.focus()["focus"] == hwnd,
                  what=lambda: f"the keys on the frame {hwnd}, have {desk.focus()}")


def test_g_with_its_modifiers_draws_and_any_key_release_hides(vorik):
    desk = vorik
    # Without key repeat a held G cannot reach the frame again once the overlay has gone.
    subprocess.run(["xset", "-display", desk.display, "r", "off"], check=True, timeout=10)
    for modifiers, drawing, colour in [
        ([], GRID_30, RED),
        (["ctrl"], GRID_30, BLUE),
        (["shift"], CENTRE, RED),
        (["ctrl", "shift"], CENTRE, BLUE),
        (["alt"], NOTHING, None),
        (["alt", "shift"], NOTHING, None),
    ]:
        keys = [*modifiers, "g"]
        keys_on_frame(desk)
        desk.xdotool(*(a for k in keys for a in ("keydown", k)))
        desk.wait_for(lambda: overlay(desk), what=f"the overlay for {keys}")
        backdrop = None
        if not drawing[0]:
            # Without lines the overlay shows the capture alone, which is also what the screen
            # shows without it: a plain window of another colour put under the area now tells
            # the two apart, so a missing, misplaced or blank overlay cannot pass.
            # It reaches 20 pixels below the frame, where it is seen to be painted.
            below = (AREA[0] + 300, FRAME_SIZE[1] + 10)
            backdrop = desk.backdrop(*AREA[:2], AREA[2] - AREA[0], FRAME_SIZE[1] + 20 - AREA[1],
                                     0x20A0C0)
            desk.wait_for(lambda: desk.screenshot().getpixel(below) == (0x20, 0xA0, 0xC0),
                          what="the backdrop painted")
        assert_overlay_shows(desk, *drawing, colour)
        desk.xdotool("keyup", "g")  # G's own release, the modifiers still held
        overlay_gone(desk)
        if backdrop:
            middle = (AREA[0] + 320, AREA[1] + 240)
            desk.wait_for(lambda: desk.screenshot().getpixel(middle) == (0x20, 0xA0, 0xC0),
                          what="the backdrop in the hole: it was under the overlay")
            desk.close_window(backdrop)
            desk.wait_for(lambda: not desk.windows(cls="VorikTestBackdrop"), what="no backdrop")
        if modifiers:
            desk.xdotool(*(a for k in modifiers for a in ("keyup", k)))

    # Any key's release hides it: Shift let go first, while G is still down.
    keys_on_frame(desk)
    desk.xdotool("keydown", "shift", "keydown", "g")
    desk.wait_for(lambda: overlay(desk), what="the overlay for Shift+G")
    desk.xdotool("keyup", "shift")
    overlay_gone(desk)
    desk.xdotool("keyup", "g")

    # The keys are the frame's again.
    desk.key("Right")
    desk.caption_becomes("640x480   (9,39)")
