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


def hover(desk, x, y):
    """Puts the pointer on an edge zone of the frame and waits until the frame's hover tick has
    found the zone, which it shows by a resize cursor in place of the arrow."""
    left, top = frame(desk)["rect"][:2]
    desk.mouse_move(left + 100, top + 20)  # the title strip: no zone, the arrow
    if not hasattr(desk, "arrow_cursor"):
        # The first time the pointer is on the frame in a test no zone has been found yet.
        desk.arrow_cursor = desk.wait_for(lambda: shown_cursor(desk), what="the arrow")
    desk.wait_for(lambda: shown_cursor(desk) == desk.arrow_cursor, what="the arrow on the strip")
    desk.mouse_move(x, y)
    desk.wait_for(lambda: shown_cursor(desk) not in (0, desk.arrow_cursor),
                  what=f"a resize cursor at {x},{y}")


def drag(desk, x1, y1, x2, y2, steps=10, pause=0.1, zone=True):
    """Drags from (x1, y1) to (x2, y2); with zone, from an edge zone found first."""
    if zone:
        hover(desk, x1, y1)
    else:
        desk.mouse_move(x1, y1)
    args = ["mousedown", 1]
    for i in range(1, steps + 1):
        args += ["sleep", pause, "mousemove", x1 + (x2 - x1) * i // steps, y1 + (y2 - y1) * i // steps]
    desk.xdotool(*args, "sleep", 0.1, "mouseup", 1)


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


def test_dragging_edges_and_corners_resizes(vorik, busy_cores):
    desk = vorik
    # Slow drags: several hover ticks (500 ms) fall within each one, while the window lags.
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
    drag(desk, 300, 20, 400, 120, zone=False)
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
    drag(desk, 300, 20, 400, 120, zone=False)
    box = desk.child(frame(desk), id=PICTURE_T)["rect"]
    x, y = box[2] - 10, box[1] + 5
    button_lit(desk, x, y, desk.active_title_colour((x, y), text=(0, 0, 0)))  # lit, to act
    desk.click(x, y)  # close: refused
    desk.key("Right")  # handled after the drags and the click: they have had their say
    desk.caption_becomes(desk.caption().split()[0] + "   (9,39)")
    assert frame(desk)["rect"] == [1, 0, 657, 527]  # moved by the key only
    assert desk.programs[-1].poll() is None
