"""Two monitors side by side, the primary one on the left or on the right: what changes under a
running frame, viewer and key pad. A monitor taken away (as Wine sends no WM_DISPLAYCHANGE, the
test sends it after putting a window where an unplug leaves it), and a window told that its
monitor has another display scale."""
import pytest

from vorik_e2e.harness import hwnd_of, shape_mismatches

# The desk and the steps the other monitor tests use.
from test_monitors import (CLEAR_TOP, HOLE_AT, caption_at, capture_shows_background, desk2,
                           frame, frame_moved_to, inside, keep_picture,
                           maximised_on_the_other_monitor, pad, restore, start)

IDOK, IDNO = 1, 7


# --------------------------------------------------------------------- a monitor taken away


def test_a_frame_left_off_every_monitor_comes_back_to_the_nearest_with_its_size(desk2):
    desk = desk2
    start(desk, viewer=False)  # the frame may come back over the viewer's place
    frame_moved_to(desk, 300, CLEAR_TOP)
    desk.key("shift+Right")  # a size of its own, to see it kept
    desk.caption_becomes(caption_at(308, CLEAR_TOP + 39, 641))
    size = (657, 527)
    # As if the monitor it stood on were gone: far right of the desk, the key pad beside it.
    # (The same X point in both layouts: the window manager here leaves windows alone there.)
    away, _ = desk.to_windows(3000, 100)
    desk.set_pos(frame(desk), away, 100, *size)
    desk.set_pos(pad(desk), away + 100, 700, 385, 50)
    # Both moves carried out by the window manager first (see Desktop.settled).
    assert desk.settled(frame(desk)) == [away, 100, away + size[0], 100 + size[1]]
    desk.settled(pad(desk))
    desk.display_changed(frame(desk))

    nearest = max((desk.primary_monitor, desk.second_monitor), key=lambda m: m[2])
    desk.wait_for(lambda: inside(frame(desk)["rect"], nearest),
                  what=lambda: f"the frame back on {nearest}, have {frame(desk)['rect']}")
    l, t, r, b = frame(desk)["rect"]
    assert (r - l, b - t) == size
    desk.caption_becomes(caption_at(l + 8, t + 39, 641))
    desk.wait_for(lambda: inside(pad(desk)["rect"], nearest),
                  what=lambda: f"the key pad back on {nearest}, have {pad(desk)['rect']}")
    capture_shows_background(desk, l + 8, t + 39, (641, 480))


def test_a_hole_on_the_top_row_stays_where_it_is_through_a_display_change(desk2):
    """The arrow keys may put the hole on a monitor's top row, the title strip above the screen;
    a display change that leaves that monitor in place leaves the frame there too."""
    desk = desk2
    start(desk, viewer=False)
    for monitor in (desk.primary_monitor, desk.second_monitor):
        left, _ = frame_moved_to(desk, monitor[0] + 100, monitor[1] - HOLE_AT[1])
        placed = frame(desk)["rect"]
        desk.display_changed(frame(desk))  # handled when it returns
        assert frame(desk)["rect"] == placed, monitor
        desk.caption_becomes(caption_at(left + HOLE_AT[0], monitor[1]))


def test_a_window_whose_caption_is_on_no_monitor_comes_back_where_it_can_be_grabbed(desk2):
    """As after unplugging a monitor that held only the viewer's caption, or the frame's title
    strip and the top of its hole: the window stays mostly on a monitor that is still there, and
    a display change brings it back where its caption can be grabbed."""
    desk = desk2
    start(desk)
    view = desk.window(cls="VorikViewer", timeout=15)
    l, t, r, b = view["rect"]
    monitor = desk.second_monitor
    # The caption (about 30 pixels) wholly above the monitor's top, the rest on it.
    desk.set_pos(view, monitor[0] + 100, monitor[1] - 40, r - l, b - t)
    desk.wait_for(lambda: desk.window(cls="VorikViewer")["rect"][1] < monitor[1] - 30,
                  what="the viewer's caption above the monitor")
    desk.display_changed(view)
    desk.wait_for(lambda: desk.window(cls="VorikViewer")["rect"][1] >= monitor[1],
                  what=lambda: f"the viewer's caption back on {monitor}, "
                               f"have {desk.window(cls='VorikViewer')['rect']}")

    # The frame with its hole's top row above the monitor's: its strip is on no monitor.
    frame_moved_to(desk, monitor[0] + 100, monitor[1] - HOLE_AT[1] - 10)
    assert desk.settled(frame(desk))[1] == monitor[1] - HOLE_AT[1] - 10
    desk.display_changed(frame(desk))
    desk.wait_for(lambda: frame(desk)["rect"][1] >= monitor[1],
                  what=lambda: f"the frame's strip back on {monitor}, have {frame(desk)['rect']}")
    desk.caption_becomes(caption_at(frame(desk)["rect"][0] + HOLE_AT[0],
                                    frame(desk)["rect"][1] + HOLE_AT[1]))


# ----------------------------------------------------------------- another display scale


def test_frame_told_of_150_percent_keeps_its_capture_size_and_takes_the_suggested_place(desk2):
    desk = desk2
    start(desk)
    left, top = frame_moved_to(desk, desk.second_monitor[0] + 100, CLEAR_TOP)
    # The system suggests the window scaled by 1.5 at a place of its choosing.
    to = (left + 20, CLEAR_TOP - 10)
    desk.dpi_changed(frame(desk), 144, (to[0], to[1], to[0] + 984, to[1] + 790))

    # The hole stays 640 x 480 pixels; the strip and the borders grow by half: 120 twips a side
    # (12 pixels), the strip 58.5 pixels, so the frame is 664 x 550 (5505 twips, half to even).
    desk.wait_for(lambda: frame(desk)["rect"][:2] == list(to),
                  what=lambda: f"the frame at {to}, have {frame(desk)['rect']}")
    f = frame(desk)
    l, t, r, b = f["rect"]
    assert (r - l, b - t) == (664, 550)
    assert shape_mismatches(f["region"], 664, 550, (12, 58, 652, 538)) == []
    desk.caption_becomes(caption_at(l + 12, t + 58))
    capture_shows_background(desk, l + 12, t + 58)
    keep_picture(desk, f"frame-150-{desk.monitors}")


def test_a_scale_change_under_the_maximised_frame_leaves_another_program_in_front(desk2):
    """The user changes the scale in Settings: the maximised frame takes it without taking the
    activation, and the system's restore brings it back with its hole. (Wine's placement does not
    activate a window that is already maximised; on Windows it does, which the frame no longer
    asks for.)"""
    desk = desk2
    start(desk)
    left, top, work = maximised_on_the_other_monitor(desk, "syscommand")
    desk.start(r"C:\windows\notepad.exe", wait_class="Notepad")
    notepad = hwnd_of(desk.window(cls="Notepad"))
    desk.wait_for(lambda: desk.focus()["foreground"] == notepad, what="notepad in front")

    desk.dpi_changed(frame(desk), 144, work)
    assert desk.focus()["foreground"] == notepad

    restore(desk, "syscommand")
    want = [left, top, left + 664, top + 550]
    desk.wait_for(lambda: frame(desk)["rect"] == want,
                  what=lambda: f"the frame at {want}, have {frame(desk)['rect']}")
    desk.caption_becomes(caption_at(left + 12, top + 58))


@pytest.mark.parametrize("how", ["title", "syscommand"])
def test_frame_maximised_when_its_scale_changes_comes_back_with_its_capture_size(desk2, how):
    desk = desk2
    start(desk)
    left, top, work = maximised_on_the_other_monitor(desk, how)
    # The monitor's scale changes under the maximised frame: the system offers the bounds it has.
    desk.dpi_changed(frame(desk), 144, work)

    # Back from maximised, at its place, with the 640 x 480 hole it had: at 150 % the frame
    # around it is 664 x 550.
    restore(desk, how)
    want = [left, top, left + 664, top + 550]
    desk.wait_for(lambda: frame(desk)["rect"] == want,
                  what=lambda: f"the frame at {want}, have {frame(desk)['rect']}")
    desk.caption_becomes(caption_at(left + 12, top + 58))
    assert shape_mismatches(frame(desk)["region"], 664, 550, (12, 58, 652, 538)) == []
    capture_shows_background(desk, left + 12, top + 58)


def test_key_pad_told_of_150_percent_grows_by_half(desk2):
    desk = desk2
    start(desk)
    p = pad(desk)
    l, t, _, _ = p["rect"]
    desk.dpi_changed(p, 144, (l, t, l + 578, t + 75))
    # 5775 x 750 twips at 10 twips a pixel; 577.5 rounds to even.
    desk.wait_for(lambda: (lambda r: (r[2] - r[0], r[3] - r[1]))(pad(desk)["rect"]) == (578, 75),
                  what=lambda: f"the key pad 578 x 75, have {pad(desk)['rect']}")


def test_message_boxes_of_the_frame_stand_over_it_on_its_monitor(desk2):
    desk = desk2
    start(desk)
    left, top = frame_moved_to(desk, desk.second_monitor[0] + 150, CLEAR_TOP)
    f = frame(desk)["rect"]
    for key, answer in (("Home", IDNO), ("v", IDOK)):  # the corner question, the version box
        desk.key(key)
        box = desk.message_box()["rect"]
        middle = ((box[0] + box[2]) // 2, (box[1] + box[3]) // 2)
        assert inside(box, desk.second_monitor) and inside(middle * 2, f), (key, box, f)
        desk.answer(desk.message_box(), answer)
        desk.wait_for(lambda: not desk.windows("#32770"), what=f"the box after {key} gone")
    assert frame(desk)["rect"] == f  # the corner question was answered no
