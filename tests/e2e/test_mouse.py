"""The frame's own mouse handling: resizing from its edges, moving by its title strip, and the
title buttons."""
import subprocess
import time

import pytest



PICTURE_T = 102


def frame(desk):
    return desk.window(cls="VorikFrame")


def hover(desk, x, y):
    desk.mouse_move(x, y)
    time.sleep(1.6)  # the zone under the pointer is found by a 500 ms tick: wait for three


def drag(desk, x1, y1, x2, y2, steps=10, pause=0.1):
    hover(desk, x1, y1)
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
    drag(desk, 300, 20, 400, 120)
    desk.wait_for(lambda: frame(desk)["rect"] == [100, 100, 756, 627], what="moved by 100,100")
    desk.wait_for(lambda: desk.caption() == "640x480   (108,139)", what="the caption following")

    desk.mouse_move(300, 120)
    desk.click(300, 120)
    desk.click(300, 120)  # a double-click on the strip
    desk.wait_for(lambda: frame(desk)["maximized"], what="maximised")
    f = frame(desk)
    assert f["rect"][2] - f["rect"][0] > 656
    hole = [r for r in f["region"]]
    assert hole  # the maximised frame is laid out with its hole too

    desk.mouse_move(300, 20)
    desk.click(300, 20)
    desk.click(300, 20)
    desk.wait_for(lambda: not frame(desk)["maximized"], what="restored")
    desk.wait_for(lambda: frame(desk)["rect"] == [100, 100, 756, 627], what="the kept bounds")


def test_title_buttons_light_up_and_act(vorik):
    desk = vorik
    box = desk.child(frame(desk), id=PICTURE_T)["rect"]
    third = (box[2] - box[0]) / 3
    y = box[1] + 3
    minimise_x, maximise_x, close_x = (int(box[0] + third * (i + 0.1)) for i in range(3))
    title_colour = desk.syscolor(2)  # COLOR_ACTIVECAPTION, once the first tick has painted it
    desk.wait_for(lambda: desk.screenshot().getpixel((maximise_x, y)) == title_colour,
                  what="the active title colour")

    desk.mouse_move(maximise_x, y)
    desk.wait_for(lambda: desk.screenshot().getpixel((maximise_x, y)) != title_colour,
                  what="the maximise button lit")
    assert desk.screenshot().getpixel((close_x, y)) == title_colour  # only the one under it
    desk.click(maximise_x, y)
    desk.wait_for(lambda: frame(desk)["maximized"], what="maximised by its button")
    desk.key("Escape")  # keys still reach the frame; nothing else changes
    f = frame(desk)
    desk.mouse_move(f["rect"][2] - 100, f["rect"][1] + 40)  # away from the buttons
    box = desk.child(frame(desk), id=PICTURE_T)["rect"]
    restore_x = int(box[0] + (box[2] - box[0]) / 2)
    desk.mouse_move(restore_x, box[1] + 3)
    time.sleep(0.3)
    desk.click(restore_x, box[1] + 3)
    desk.wait_for(lambda: not frame(desk)["maximized"], what="restored by its button")

    box = desk.child(frame(desk), id=PICTURE_T)["rect"]
    desk.mouse_move(minimise_x, y)
    time.sleep(0.3)
    desk.click(minimise_x, y)
    desk.wait_for(lambda: frame(desk)["minimized"], what="minimised by its button")


def test_close_button_ends_the_program(vorik):
    desk = vorik
    box = desk.child(frame(desk), id=PICTURE_T)["rect"]
    x, y = box[2] - 10, box[1] + 5
    desk.mouse_move(x, y)
    time.sleep(0.3)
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
    desk.mouse_move(box[2] - 10, box[1] + 5)
    time.sleep(0.3)
    desk.click(box[2] - 10, box[1] + 5)  # close: refused
    time.sleep(0.5)
    assert frame(desk)["rect"] == [0, 0, 656, 527]
    assert desk.caption().endswith("(8,39)")
