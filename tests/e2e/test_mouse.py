"""The frame's own mouse handling: resizing from its edges, moving by its title strip, and the
title buttons."""
import subprocess

import pytest

from vorik_e2e.harness import shape_mismatches

PICTURE_T = 102


def frame(desk):
    return desk.window(cls="VorikFrame")


def shown_cursor(desk):
    """The cursor the frame shows now (its handle; the system reports the foreground thread's)."""
    return desk.probe("cursor")["handle"]


def drag(desk, x1, y1, x2, y2, steps=10, pause=0.1):
    """Arrives at (x1, y1), presses there at once and drags to (x2, y2) in steps."""
    args = ["mousemove", x1, y1, "mousedown", 1]
    for i in range(1, steps + 1):
        args += ["sleep", pause, "mousemove", x1 + (x2 - x1) * i // steps, y1 + (y2 - y1) * i // steps]
    desk.xdotool(*args, "sleep", 0.1, "mouseup", 1)


def press_on_arrival(desk, x, y, holder):
    """Moves the pointer from off the frame to (x, y) and presses there in one go; returns once
    the press has been handled (the holder has the mouse capture), with the cursor shown then."""
    desk.mouse_move(1200, 1000)
    desk.xdotool("mousemove", x, y, "mousedown", 1)
    desk.wait_for(lambda: desk.focus()["capture"] == holder, what=f"the press at {x},{y} taken")
    return shown_cursor(desk)


@pytest.fixture
def busy_cores():
    """Both cores kept busy, so the frame lags behind the pointer as on a loaded machine."""
    loops = [subprocess.Popen(["sh", "-c", "while :; do :; done"]) for _ in range(2)]
    yield
    for loop in loops:
        loop.kill()
        loop.wait()


def button_lit(desk, x, y, title_colour):
    desk.mouse_move(x, y)
    desk.wait_for(lambda: desk.screenshot().getpixel((x, y)) != title_colour,
                  what=f"the title button at {x},{y} lit")


# A point in each zone of the frame at 0,0, the cursor it shows (the same name, the same cursor)
# and where a drag by 30 x 20 from there leaves the frame.
ZONES = [
    ((3, 300), "we", [30, 0, 656, 527]),     # left edge
    ((652, 300), "we", [0, 0, 686, 527]),    # right edge
    ((300, 3), "ns", [0, 20, 656, 527]),     # top edge
    ((300, 523), "ns", [0, 0, 656, 547]),    # bottom edge
    ((3, 3), "nwse", [30, 20, 656, 527]),    # top-left corner
    ((652, 523), "nwse", [0, 0, 686, 547]),  # bottom-right corner
    ((652, 3), "nesw", [0, 20, 686, 527]),   # top-right corner
    ((3, 523), "nesw", [30, 0, 656, 547]),   # bottom-left corner
]


def test_a_press_straight_after_arriving_on_a_border_drags_it_with_its_cursor(vorik):
    desk = vorik
    f = frame(desk)
    desk.settled(f)
    strip = desk.child(f, id=101)["hwnd"]
    arrow = press_on_arrival(desk, 300, 20, strip)  # the title strip: the arrow
    desk.mouse_up()
    shown = {}
    for (x, y), shape, want in ZONES:
        # No time for anything but the move's own events between arriving and pressing: the
        # cursor of the zone is already there, and the press drags.
        shown[(x, y)] = press_on_arrival(desk, x, y, f["hwnd"])
        # Each step of the drag is carried out by the window manager before the next one (see
        # Desktop.settled): the edges move by whole steps, so halfway stands halfway.
        desk.xdotool("mousemove", x + 15, y + 10)
        assert desk.settled(f) == [(a + b) // 2 for a, b in zip([0, 0, 656, 527], want)]
        desk.xdotool("mousemove", x + 30, y + 20, "mouseup", 1)
        desk.wait_for(lambda: frame(desk)["rect"] == want,
                      what=lambda: f"dragged from {x},{y} to {want}, have {frame(desk)['rect']}")
        desk.set_pos(f, 0, 0, 656, 527)
        desk.settled(f)
    # One cursor per shape, each a resize cursor of its own.
    by_shape = {}
    for (point, shape, _) in ZONES:
        by_shape.setdefault(shape, set()).add(shown[point])
    assert all(len(handles) == 1 for handles in by_shape.values()), by_shape
    cursors = [next(iter(handles)) for handles in by_shape.values()]
    assert len(set(cursors)) == 4 and arrow not in cursors and 0 not in cursors, (arrow, by_shape)


def test_dragging_edges_and_corners_resizes(vorik, busy_cores):
    desk = vorik
    # Slow drags while the window lags behind the pointer, which passes over other zones and
    # off the frame: the zone of the press holds.
    drag(desk, 652, 523, 682, 543, steps=10, pause=0.3)  # bottom-right corner by 30 x 20
    desk.wait_for(lambda: frame(desk)["rect"] == [0, 0, 686, 547], what=lambda: f"grown by 30 x 20, have {frame(desk)['rect']}")
    assert desk.caption() == "670x500   (8,39)"

    drag(desk, 3, 300, 53, 300, steps=10, pause=0.3)  # left edge: the left side follows, the right stays
    desk.wait_for(lambda: frame(desk)["rect"] == [50, 0, 686, 547], what=lambda: f"narrowed from the left, have {frame(desk)['rect']}")
    assert desk.caption() == "620x500   (58,39)"

    drag(desk, 300, 3, 300, 43, steps=10, pause=0.3)  # top edge: the bottom stays put
    desk.wait_for(lambda: frame(desk)["rect"] == [50, 40, 686, 547],
                  what=lambda: f"lowered from the top, have {frame(desk)['rect']}")


def test_left_edge_dragged_past_the_minimum_slides_the_frame(vorik):
    desk = vorik
    drag(desk, 3, 300, 753, 300, steps=20)
    # Held at the smallest width while the left edge keeps following the pointer.
    desk.wait_for(lambda: frame(desk)["rect"] == [750, 0, 774, 527],
                  what=lambda: f"held at the minimum, have {frame(desk)['rect']}")


def test_title_strip_moves_and_double_click_maximises(vorik):
    desk = vorik
    drag(desk, 300, 20, 400, 120)
    desk.wait_for(lambda: frame(desk)["rect"] == [100, 100, 756, 627], what="moved by 100,100")
    desk.wait_for(lambda: desk.caption() == "640x480   (108,139)", what="the caption following")

    desk.double_click(300, 120)  # on the strip
    desk.wait_for(lambda: frame(desk)["maximized"], what="maximised")
    f = frame(desk)
    l, t, r, b = f["rect"]
    assert r - l > 656 and b - t > 527
    # The maximised frame is laid out with its hole, 8 pixels in from the sides and the bottom.
    desk.wait_for(lambda: shape_mismatches(frame(desk)["region"], r - l, b - t,
                                           (8, 39, r - l - 8, b - t - 8)) == [],
                  what=lambda: f"the maximised shape, have {frame(desk)['region']}")
    desk.caption_becomes(f"{r - l - 16}x{b - t - 47}   ({l + 8},{t + 39})")

    desk.double_click(300, t + 20)
    desk.wait_for(lambda: not frame(desk)["maximized"], what="restored")
    desk.wait_for(lambda: frame(desk)["rect"] == [100, 100, 756, 627], what="the kept bounds")
    assert shape_mismatches(frame(desk)["region"], 656, 527, (8, 39, 648, 519)) == []


def test_title_buttons_light_up_and_act(desk):
    opened = desk.record_opened_pages()
    desk.start()
    desk.caption_becomes("640x480   (8,39)")
    box = desk.child(frame(desk), id=PICTURE_T)["rect"]
    third = (box[2] - box[0]) / 3
    y = box[1] + 3
    minimise_x, maximise_x, close_x = (int(box[0] + third * (i + 0.1)) for i in range(3))
    title_colour = desk.active_title_colour((maximise_x, y))

    button_lit(desk, maximise_x, y, title_colour)
    assert desk.screenshot().getpixel((close_x, y)) == title_colour  # only the one under it
    desk.click(maximise_x, y)
    desk.wait_for(lambda: frame(desk)["maximized"], what="maximised by its button")
    desk.key("Escape")  # keys still reach the frame: Esc opens the manual
    url = desk.wait_for(lambda: opened.exists() and opened.read_text().endswith("\n")
                        and opened.read_text().strip(), timeout=15, what="the manual opened")
    assert url.endswith("/help.htm"), url
    assert frame(desk)["maximized"]  # and nothing else changes
    f = frame(desk)
    desk.mouse_move(f["rect"][2] - 100, f["rect"][1] + 40)  # away from the buttons
    box = desk.child(frame(desk), id=PICTURE_T)["rect"]
    restore_x = int(box[0] + (box[2] - box[0]) / 2)
    button_lit(desk, restore_x, box[1] + 3, title_colour)
    desk.click(restore_x, box[1] + 3)
    desk.wait_for(lambda: not frame(desk)["maximized"], what="restored by its button")

    button_lit(desk, minimise_x, y, title_colour)
    desk.click(minimise_x, y)
    desk.wait_for(lambda: frame(desk)["minimized"], what="minimised by its button")


def test_close_button_ends_the_program(vorik):
    desk = vorik
    box = desk.child(frame(desk), id=PICTURE_T)["rect"]
    x, y = box[2] - 10, box[1] + 5
    button_lit(desk, x, y, desk.active_title_colour((x, y)))
    desk.click(x, y)
    desk.wait_for(lambda: desk.programs[-1].poll() is not None, what="the program ended")
    assert not desk.windows(cls="VorikFrame")


def test_locked_frame_ignores_drags_and_buttons(vorik):
    desk = vorik
    desk.key("shift+f")
    desk.wait_for(lambda: desk.caption().startswith("638x478"), what="locked")
    drag(desk, 652, 523, 682, 543)
    drag(desk, 300, 20, 400, 120)
    box = desk.child(frame(desk), id=PICTURE_T)["rect"]
    x, y = box[2] - 10, box[1] + 5
    button_lit(desk, x, y, desk.active_title_colour((x, y), text=(0, 0, 0)))  # lit, to act
    desk.click(x, y)  # close: refused
    desk.key("Right")  # handled after the drags and the click: they have had their say
    desk.caption_becomes(desk.caption().split()[0] + "   (9,39)")
    assert frame(desk)["rect"] == [1, 0, 657, 527]  # moved by the key only
    assert desk.programs[-1].poll() is None
