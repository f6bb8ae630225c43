"""Two monitors side by side, the primary one on the left or on the right (where the left one has
negative coordinates), and an unequal pair: moving, capturing, maximising and restoring on either
monitor, starting again where the frame was closed, and the options window's place, typed places,
sizes and centring. What changes under a running program is in test_monitor_changes.py."""
import functools

import pytest
from PIL import ImageChops

from vorik_e2e import harness
from vorik_e2e.harness import (PRIMARY_LEFT, PRIMARY_RIGHT, UNEQUAL, pattern_image,
                               shape_mismatches)

from test_options import SIZE_BUTTON, WIDTH_BOX, frame_back, options_hidden, set_text

LAYOUTS = [PRIMARY_LEFT, PRIMARY_RIGHT]
FRAME_SIZE = (656, 527)  # outer pixels at 96 dpi, a 640 x 480 hole
HOLE_AT = (8, 39)        # the hole's left and top in the frame at 96 dpi
WM_SYSCOMMAND, SC_MAXIMIZE, SC_RESTORE = 0x0112, 0xF030, 0xF120
# A frame this far down has room for the key pad above it on a 768-pixel monitor; higher or lower
# the pad finds room on neither side and goes below the frame, off the monitor.
CLEAR_TOP = 110


@pytest.fixture(params=LAYOUTS)
def desk2(request, desk_factory):
    """A two-monitor desk, once with the primary monitor on each side."""
    return desk_factory(monitors=request.param)


def frame(desk):
    return desk.window(cls="VorikFrame")


def pad(desk):
    return desk.window(cls="VorikKeyPad")


def start(desk, viewer=True):
    """vorik at its design place on the primary monitor, the keys on the frame, the pointer away
    from it. Without the viewer, which stands near the primary monitor's bottom right, where
    some holes reach."""
    if not viewer:
        lines = ["8.00.0000", "9840", "7905", "0", "0", "0", "", "", "", "0", "640", "480",
                 "1", "", "True", "False", "0", "0", "0", "30"] + [""] * 9
        desk.settings_file.parent.mkdir(parents=True, exist_ok=True)
        desk.settings_file.write_bytes("".join(l + "\r\n" for l in lines).encode("cp932"))
    desk.start()
    desk.caption_becomes("640x480   (8,39)")
    desk.mouse_move(1000, 700)
    f = frame(desk)["hwnd"]
    desk.wait_for(lambda: desk.focus()["focus"] == f, what="the keyboard focus on the frame")


def caption_at(left, top, width=640, height=480):
    return f"{width}x{height}   ({left},{top})"


def frame_moved_to(desk, left, top):
    """Moves the frame (SetWindowPos), then by one key press to the right, which refreshes the
    caption; returns the frame's new left and top."""
    desk.set_pos(frame(desk), left - 1, top, *FRAME_SIZE)
    desk.key("Right")
    desk.caption_becomes(caption_at(left + HOLE_AT[0], top + HOLE_AT[1]))
    return left, top


@functools.lru_cache(maxsize=2)
def background(size):
    return pattern_image(size)


def background_mismatches(desk, image, left, top):
    """How many pixels of the picture differ from the background at the Windows screen point
    (left, top), and the first of them."""
    x, y = desk.to_x(left, top)
    want = background(desk.screen).crop((x, y, x + image.width, y + image.height))
    diff = ImageChops.difference(image.convert("RGB"), want).convert("L").point(lambda v: v > 0)
    if diff.getbbox() is None:
        return []
    wrong = [(px, py) for py in range(image.height) for px in range(image.width)
             if diff.getpixel((px, py))]
    return [len(wrong), wrong[:5]]


def capture_shows_background(desk, left, top, size=(640, 480)):
    """Presses C and waits for the clipboard to hold exactly the background under the hole at
    (left, top). The clipboard starts empty or with another picture, so a stale one cannot pass."""
    desk.key("c")
    seen = []

    def exact():
        image = desk.clipboard_image()
        if image is None or image.size != size:
            seen[:] = [image and image.size]
            return False
        seen[:] = background_mismatches(desk, image, left, top)
        return not seen
    desk.wait_for(exact, what=lambda: f"the {size} capture of {left},{top}, have {seen}")


def title_drag(desk, dx, dy, steps=20):
    """Drags the frame by its title strip by (dx, dy) pixels, pressed and released by the mouse."""
    l, t, _, _ = frame(desk)["rect"]
    x, y = l + 300, t + 20
    desk.mouse_move(x, y)
    args = ["mousedown", 1]
    for i in range(1, steps + 1):
        args += ["sleep", 0.05, "mousemove", *desk.to_x(x + dx * i // steps, y + dy * i // steps)]
    desk.xdotool(*args, "sleep", 0.1, "mouseup", 1)


def keep_picture(desk, name):
    """The whole desk as it shows now, kept with the test's artefacts."""
    folder = harness.work_root() / "monitor-screens"
    folder.mkdir(parents=True, exist_ok=True)
    desk.screenshot().save(folder / f"{name}.png")


def second_monitor_work(desk):
    """The work area of the monitor that is not the primary one, as programs see it."""
    left = desk.second_monitor[0]
    return next(m["work"] for m in desk.monitors_seen()["monitors"] if m["rect"][0] == left)


def inside(rect, area):
    return area[0] <= rect[0] and area[1] <= rect[1] and rect[2] <= area[2] and rect[3] <= area[3]


def overlaps(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


# ------------------------------------------------------------------------------ the desk itself


def test_windows_stand_on_the_screen_where_wine_says(desk2):
    """The harness's premise: a window placed on either monitor, by Windows coordinates, shows
    on the X screen at the matching point, under the window manager."""
    desk = desk2
    for monitor in (desk.primary_monitor, desk.second_monitor):
        left, top = monitor[0] + 200, 300
        desk.backdrop(left, top, 100, 80, 0x336699)
        # Shown, then painted: the screen is read until the window's colour is there.
        desk.wait_for(lambda: desk.screen_area(left - 60, top, left + 100, top + 80)
                      .getpixel((110, 40)) == (0x33, 0x66, 0x99),
                      what=lambda: f"the backdrop painted on {monitor}")
        shot = desk.screen_area(left - 60, top, left + 100, top + 80)
        # Clear of the window and its decoration, the background of that very place.
        assert shot.getpixel((0, 40)) == desk.expected(left - 60, top + 40), monitor


# --------------------------------------------------------------------- moving and capturing


def test_frame_dragged_onto_the_other_monitor_captures_what_is_under_its_hole(desk2):
    desk = desk2
    start(desk)
    # Onto the other monitor, 176 pixels in from its left edge, 100 down.
    dx, dy = desk.second_monitor[0] + 176, 100
    title_drag(desk, dx, dy)
    desk.wait_for(lambda: frame(desk)["rect"] == [dx, dy, dx + 656, dy + 527],
                  what=lambda: f"the frame at {dx},{dy}, have {frame(desk)['rect']}")
    desk.caption_becomes(caption_at(dx + 8, dy + 39))
    desk.wait_for(lambda: desk.focus()["focus"] == frame(desk)["hwnd"], what="the keys on the frame")
    capture_shows_background(desk, dx + 8, dy + 39)


@pytest.mark.parametrize("layout,frame_left", [
    (PRIMARY_LEFT, 1024 - 328),   # the hole's middle on the edge
    (PRIMARY_RIGHT, -328),        # the same, its left half at negative x
    (PRIMARY_RIGHT, -1000),       # wholly on the left monitor
    (PRIMARY_RIGHT, 1024 - 656),  # the primary's right edge, nothing beyond it
])
def test_hole_anywhere_on_the_desk_captures_exactly_the_screen(desk_factory, layout, frame_left):
    desk = desk_factory(monitors=layout)
    start(desk, viewer=False)
    left, top = frame_moved_to(desk, frame_left, CLEAR_TOP)
    # The caption gives the hole's screen place, negative where it is.
    assert desk.caption() == caption_at(left + 8, top + 39)
    capture_shows_background(desk, left + 8, top + 39)


def cursor_pixels(image, colour):
    return [(x, y) for y in range(image.height) for x in range(image.width)
            if image.getpixel((x, y)) != colour]


def test_shift_c_on_the_other_monitor_draws_the_cursor_at_its_hot_spot(desk2):
    # As on one monitor (test_capture): a plain window of the test's own under the hole, the
    # pointer crossing the title strip before each capture so that the system reports a cursor.
    desk = desk2
    colour = (0x30, 0x90, 0x60)
    left = desk.second_monitor[0] + 100
    desk.backdrop(left, CLEAR_TOP + 20, 700, 600, 0x309060)
    start(desk)
    frame_moved_to(desk, left, CLEAR_TOP)
    hole = (left + 8, CLEAR_TOP + 39)
    pointer = (hole[0] + 292, hole[1] + 211)
    desk.mouse_move(left + 300, CLEAR_TOP + 20)
    desk.wait_for(lambda: desk.probe("cursor")["handle"], what="a cursor the system reports")
    desk.mouse_move(*pointer)
    desk.wait_for(lambda: desk.cursor() == pointer, what="the pointer over the hole")
    desk.key("shift+c")
    image = desk.wait_for(lambda: (i := desk.clipboard_image()) and i.size == (640, 480)
                          and cursor_pixels(i, colour) and i, what="a capture with the cursor")
    drawn = cursor_pixels(image, colour)
    xs, ys = [x for x, _ in drawn], [y for _, y in drawn]
    # At and below-right of the hot spot (292, 211 in the capture), and nowhere else.
    assert 280 <= min(xs) and max(xs) < 292 + 48 and 200 <= min(ys) and max(ys) < 211 + 48, \
        (min(xs), min(ys), max(xs), max(ys))
    assert any(abs(x - 292) <= 2 and abs(y - 211) <= 2 for x, y in drawn)


# ------------------------------------------------------------------- maximise and restore


def toggle_maximised(desk, how, maximised):
    """Maximises or restores the frame by a double-click on its title strip or by the system
    command, and waits for that state."""
    f = frame(desk)
    if how == "title":
        desk.double_click(f["rect"][0] + 300, f["rect"][1] + 20)
    else:
        command = SC_MAXIMIZE if maximised else SC_RESTORE
        desk.probe("post", f["hwnd"], WM_SYSCOMMAND, command, 0)
    desk.wait_for(lambda: frame(desk)["maximized"] == maximised,
                  what="maximised" if maximised else "restored")


def maximise(desk, how):
    toggle_maximised(desk, how, True)


def restore(desk, how):
    toggle_maximised(desk, how, False)


def maximised_on_the_other_monitor(desk, how):
    """Moves the frame onto the monitor that is not the primary one and maximises it there;
    returns its left and top before, and the work area it fills."""
    left, top = frame_moved_to(desk, desk.second_monitor[0] + 150, CLEAR_TOP)
    maximise(desk, how)
    work = second_monitor_work(desk)
    desk.wait_for(lambda: frame(desk)["rect"] == work, what=lambda: f"the work area {work}")
    return left, top, work


@pytest.mark.parametrize("how", ["title", "syscommand"])
def test_maximise_fills_the_other_monitor_and_restore_gives_the_bounds_back(desk2, how):
    desk = desk2
    start(desk)
    work = second_monitor_work(desk)
    left, top = frame_moved_to(desk, desk.second_monitor[0] + 150, CLEAR_TOP)
    before = frame(desk)["rect"]

    maximise(desk, how)
    desk.wait_for(lambda: frame(desk)["rect"] == work,
                  what=lambda: f"the work area {work}, have {frame(desk)['rect']}")
    l, t, r, b = work
    hole = [l + 8, t + 39, r - 8, b - 8]
    desk.caption_becomes(caption_at(hole[0], hole[1], hole[2] - hole[0], hole[3] - hole[1]))
    assert shape_mismatches(frame(desk)["region"], r - l, b - t,
                            (8, 39, r - l - 8, b - t - 8)) == []
    keep_picture(desk, f"maximised-{desk.monitors}-{how}")
    # The key pad follows onto that monitor's column, never over the hole: a maximised frame
    # leaves it room on neither side, so it goes below the frame, off the screen.
    def pad_clear():
        p = pad(desk)["rect"]
        m = desk.second_monitor
        return m[0] <= p[0] and p[2] <= m[2] and p[1] >= b
    desk.wait_for(pad_clear, what=lambda: f"the key pad below the frame on "
                                          f"{desk.second_monitor}, have {pad(desk)['rect']}")

    restore(desk, how)
    desk.wait_for(lambda: frame(desk)["rect"] == before,
                  what=lambda: f"the bounds {before} back, have {frame(desk)['rect']}")
    desk.caption_becomes(caption_at(left + 8, top + 39))
    hole = [left + 8, top + 39, left + 648, top + 519]
    desk.wait_for(lambda: inside(pad(desk)["rect"], desk.second_monitor)
                  and not overlaps(pad(desk)["rect"], hole),
                  what=lambda: f"the key pad on {desk.second_monitor} off the hole {hole}, have "
                               f"{pad(desk)['rect']}")


def test_exit_while_maximised_on_the_other_monitor_keeps_the_restore_bounds(desk2):
    desk = desk2
    start(desk)
    left, top, work = maximised_on_the_other_monitor(desk, "title")
    desk.close_window(frame(desk))
    desk.wait_for(lambda: desk.programs[-1].poll() is not None, what="the program ended")

    # Twips at 96 dpi, 15 a pixel: the bounds the frame comes back to, state 2 (maximised), and
    # the bounds its title strip restores.
    lines = desk.settings_file.read_bytes().split(b"\r\n")
    normal = [656 * 15, 527 * 15, left * 15, top * 15]
    want = normal + [2] + normal
    assert lines[1:10] == [str(v).encode() for v in want], lines

    # The next start brings it back maximised on that monitor; its title strip then restores the
    # kept bounds there.
    desk.start()
    desk.wait_for(lambda: frame(desk)["maximized"] and frame(desk)["rect"] == work,
                  what=lambda: f"maximised on {work}, have {frame(desk)['rect']}")
    restore(desk, "title")
    desk.wait_for(lambda: frame(desk)["rect"] == [left, top, left + 656, top + 527],
                  what=lambda: f"the kept bounds, have {frame(desk)['rect']}")


def test_a_frame_closed_on_the_other_monitor_starts_there_again(desk2):
    """Closed at 1150,100 right of the primary, or at -898,100 left of it: the next start puts the
    frame there again, not on the primary's corner."""
    desk = desk2
    start(desk, viewer=False)
    left, top = frame_moved_to(desk, desk.second_monitor[0] + 126, 100)
    desk.close_window(frame(desk))
    desk.wait_for(lambda: desk.programs[-1].poll() is not None, what="the program ended")

    desk.start()
    want = [left, top, left + 656, top + 527]
    desk.wait_for(lambda: frame(desk)["rect"] == want,
                  what=lambda: f"the frame at {want}, have {frame(desk)['rect']}")
    desk.caption_becomes(caption_at(left + 8, top + 39))


# -------------------------------------------------------------- the options window's place


def test_options_window_opens_on_the_primary_monitor_after_its_monitor_is_gone(desk2):
    """The options window is placed each time it opens. Left off every monitor while hidden, as
    if the monitor it last stood on were gone (Wine cannot take a monitor away under a running
    program), O opens it centred on the primary monitor's work area, not where it was: a modal
    window off every screen would leave the program looking hung."""
    desk = desk2
    start(desk)
    hidden = desk.windows(cls="VorikOptions", visible_only=False)
    assert [w["visible"] for w in hidden] == [False]
    l, t, r, b = hidden[0]["rect"]
    away, _ = desk.to_windows(3000, 100)
    desk.set_pos(hidden[0], away, 100, r - l, b - t)
    gone = desk.windows(cls="VorikOptions", visible_only=False)[0]
    assert gone["rect"] == [away, 100, away + r - l, 100 + b - t] and not gone["visible"]

    desk.key("o")
    options = desk.window(cls="VorikOptions")
    work = [m["work"] for m in desk.monitors_seen()["monitors"] if m["primary"]][0]
    l, t, r, b = options["rect"]
    assert (r - l, b - t) == tuple(x - y for x, y in zip(gone["rect"][2:], gone["rect"][:2]))
    assert inside(options["rect"], work), (options["rect"], work)
    # Centred: as much room on either side, give or take the odd pixel.
    assert abs((l - work[0]) - (work[2] - r)) <= 1 and abs((t - work[1]) - (work[3] - b)) <= 1, \
        (options["rect"], work)

    desk.close_window(options)
    options_hidden(desk)
    frame_back(desk)


# ------------------------------------------- the options window's place, size and centring


@pytest.fixture(params=LAYOUTS + [UNEQUAL])
def desk3(request, desk_factory):
    """Both two-monitor desks, and a 1024 x 768 primary with a 1280 x 1024 monitor right of it."""
    return desk_factory(monitors=request.param)


def press_options_button(desk, boxes, button):
    """Opens the options window by W, types into the size and place boxes ({offset: text}) and
    presses a button (0 size, 1 place, 2 centre); waits for the frame to come back."""
    desk.key("w")
    options = desk.window(cls="VorikOptions")
    for offset, text in boxes.items():  # the left and top boxes follow the size boxes
        set_text(desk, options, WIDTH_BOX + offset, text)
    desk.click_button(desk.child(options, id=SIZE_BUTTON + button))
    options_hidden(desk)
    frame_back(desk)


def test_a_place_typed_on_the_other_monitor_puts_the_hole_exactly_there(desk3):
    desk = desk3
    start(desk, viewer=False)
    # On the larger monitor, below the primary's bottom: on that monitor alone.
    x, y = desk.second_monitor[0] + 200, 150 if desk.monitors != UNEQUAL else 500
    press_options_button(desk, {2: str(x), 3: str(y)}, 1)
    desk.caption_becomes(caption_at(x, y))
    assert frame(desk)["rect"] == [x - 8, y - 39, x - 8 + 656, y - 39 + 527]
    assert not desk.windows(cls="#32770")  # no hint: the title strip is on the monitor
    capture_shows_background(desk, x, y)


def test_centring_centres_on_the_monitor_the_frame_is_on(desk3):
    desk = desk3
    start(desk, viewer=False)
    frame_moved_to(desk, desk.second_monitor[0] + 150, CLEAR_TOP)
    press_options_button(desk, {}, 2)
    l, t, r, b = desk.second_monitor
    x, y = l + (r - l - 640) // 2, t + (b - t - 480) // 2
    desk.caption_becomes(caption_at(x, y))
    assert frame(desk)["rect"] == [x - 8, y - 39, x - 8 + 656, y - 39 + 527]


def test_a_size_wider_than_the_primary_is_taken_on_the_larger_monitor(desk_factory):
    desk = desk_factory(monitors=UNEQUAL)
    start(desk, viewer=False)
    left, top = frame_moved_to(desk, desk.second_monitor[0] + 50, CLEAR_TOP)
    # 1100 pixels: wider than the 1024-pixel primary, and the frame around it fits the other one.
    press_options_button(desk, {0: "1100", 1: "600"}, 0)
    desk.caption_becomes(caption_at(left + 8, top + 39, 1100, 600))
    assert frame(desk)["rect"] == [left, top, left + 1116, top + 647]
    capture_shows_background(desk, left + 8, top + 39, (1100, 600))
    # Wider than that monitor too: the frame is as wide as the monitor it is on, no wider.
    press_options_button(desk, {0: "1400", 1: "600"}, 0)
    desk.caption_becomes(caption_at(left + 8, top + 39, 1280 - 16, 600))
    assert frame(desk)["rect"] == [left, top, left + 1280, top + 647]
