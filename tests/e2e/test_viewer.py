"""The viewer window: where it opens, what it shows, and how it hands the keys back and closes."""
import getpass
import time

import pytest

from vorik_e2e.harness import descendants, expected_pattern

PICTURE = 301
RELAY = 107  # the frame's hidden relay button
IDOK = 1
WS_MAXIMIZEBOX, WS_MINIMIZEBOX, WS_THICKFRAME, WS_SYSMENU = 0x10000, 0x20000, 0x40000, 0x80000
WS_EX_APPWINDOW = 0x40000
FRAME_SIZE = (656, 527)  # outer pixels at 96 dpi; the hole lies at (8, 39) inside it
CAPTURE = (640, 480)
# WM_DPICHANGED carries a pointer, so only a sender inside the program's process can deliver it.
CLOSE_TEXT = ("再度ビューアを起動するには[O](オー)キーまたは[W]キーを押して\r\n"
              "オプションウインドウで「起動しない」をOFFにして下さい")


def frame(desk):
    return desk.window(cls="VorikFrame")


def viewer(desk):
    return desk.window(cls="VorikViewer", timeout=15)


def frame_has_foreground(desk):
    return desk.focus()["foreground"] == frame(desk)["hwnd"]


def move_frame(desk, left, top):
    desk.set_pos(frame(desk), left, top, *FRAME_SIZE)
    desk.wait_for(lambda: frame(desk)["rect"][:2] == [left, top], what="the frame moved")


def size_of(rect):
    return rect[2] - rect[0], rect[3] - rect[1]


def start(desk, left=0, top=0):
    """Starts the program with the frame at (left, top) before the viewer first opens: through
    the settings file when the program reads one (it then skips the first-run welcome too), else
    by moving the frame."""
    w, h = FRAME_SIZE
    lines = ["8.00.0000", str(w * 15), str(h * 15), str(left * 15), str(top * 15), "0",
             "", "", "", "0", "640", "480", "0", "", "True", "False", "0", "0", "0", "30"]
    lines += [""] * 9
    folder = desk.prefix / "drive_c" / "users" / getpass.getuser() / "AppData" \
        / "Roaming" / "vorik"
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "Vorik7.ini").write_bytes("".join(l + "\r\n" for l in lines).encode("cp932"))
    desk.start()
    if frame(desk)["rect"][:2] != [left, top]:
        move_frame(desk, left, top)


def assert_shows_capture(desk, image, client, origin):
    """The viewer's picture shows the capture taken at screen point origin stretched to its own rectangle."""
    l, t, r, b = image
    w, h = r - l, b - t
    shot = desk.screenshot()
    # Only the part of the image inside the client area is on the screen.
    left, top = max(l, client[0]) + 3, max(t, client[1]) + 3
    right, bottom = min(r, client[2]) - 3, min(b, client[3]) - 3
    checked = 0
    for i in range(7):
        for j in range(7):
            x = left + (right - left) * i // 6
            y = top + (bottom - top) * j // 6
            sx = origin[0] + (x - l + 0.5) * CAPTURE[0] / w
            sy = origin[1] + (y - t + 0.5) * CAPTURE[1] / h
            # The pattern wraps every 256 pixels: stretching blends across the seam.
            if min(sx % 256, 256 - sx % 256) < 5 or min(sy % 256, 256 - sy % 256) < 5:
                continue
            want = expected_pattern(int(sx), int(sy))
            got = shot.getpixel((x, y))
            assert all(abs(g - e) <= 4 for g, e in zip(got, want)), (x, y, got, want)
            checked += 1
    assert checked >= 30


def test_capture_shows_in_the_corner_and_the_frame_keeps_the_keys(desk):
    start(desk, 100, 50)  # captures from (108, 89): far from the pattern at the viewer's place
    desk.key("c")
    v = viewer(desk)
    assert v["text"] == "Vorik-ビューア"
    # 1280 x 1024 at 96 dpi: one fifth of the width, square, right edge on the screen's,
    # bottom 1050 twips (70 pixels) above the screen's.
    assert v["rect"] == [1024, 698, 1280, 954]
    style = v["style"]
    assert style & (WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX) == \
        WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX
    assert not style & WS_MAXIMIZEBOX
    assert v["exstyle"] & WS_EX_APPWINDOW
    desk.wait_for(lambda: frame_has_foreground(desk), what="the frame in front after C")

    # A capture on the shown viewer fits the image into the client area's smaller side, centred.
    desk.key("c")

    def fitted():
        v = viewer(desk)
        l, t, r, b = v["client"]
        image = desk.child(v, id=PICTURE)["rect"]
        w, h = size_of(image)
        side = min(r - l, b - t)
        assert abs(w - side) <= 1 and abs(h - w * 3 / 4) <= 1, (image, v["client"])
        assert abs((image[0] - l) - (r - image[2])) <= 2, (image, v["client"])
        assert abs((image[1] - t) - (b - image[3])) <= 2, (image, v["client"])
        return v, image
    v, image = desk.wait_for(fitted, what="the image fitted into the client area")
    assert_shows_capture(desk, image, v["client"], (108, 89))

    # Clicking the viewer makes it active for a moment only: keys still move the frame.
    desk.click(v["client"][0] + 5, v["client"][1] + 5)
    desk.wait_for(lambda: frame_has_foreground(desk), what="the frame in front after a click")
    desk.key("Right")
    desk.caption_becomes("640x480   (109,89)")

    # Resized by hand, the image is sized from the outer window: 300 pixels high, not the
    # client area's height.
    desk.set_pos(v, 800, 600, 400, 300)
    v = desk.wait_for(lambda: (w := viewer(desk))["rect"] == [800, 600, 1200, 900] and w,
                      what="the viewer resized")
    image = desk.wait_for(lambda: (r := desk.child(viewer(desk), id=PICTURE)["rect"]) and
                          size_of(r) == (300, 225) and r, what="the image re-laid out")
    l, t, r, b = v["client"]
    assert abs((image[0] - l) - (r - image[2])) <= 1
    assert abs((image[1] - t) - (b - image[3])) <= 1
    assert_shows_capture(desk, image, v["client"], (108, 89))  # the same picture


def test_the_viewer_after_t_takes_no_activation_from_another_program(desk):
    start(desk, 100, 50)
    # Another program in front, as the user left it during the countdown: Wine's notepad,
    # focused by the window manager as a new window.
    desk.start("C:\\windows\\notepad.exe", wait_class="Notepad")
    other = desk.window(cls="Notepad")["hwnd"]
    desk.wait_for(lambda: desk.focus()["foreground"] == other, what="notepad in front")
    # T reaches the frame through its relay button, as from the key pad, without activating it.
    f = frame(desk)
    desk.probe("settext", desk.child(f, id=RELAY)["hwnd"], "84,0")
    desk.probe("command", f["hwnd"], RELAY)
    desk.wait_for(lambda: desk.caption() == "4 秒前", what="the countdown under way")
    assert desk.focus()["foreground"] == other

    v = viewer(desk)  # shown at the end of the count
    assert v["visible"]
    # Shown, not activated, and nothing of ours asks for the activation after it: the other
    # program keeps it while the viewer's and the frame's handlers run on.
    desk.caption_becomes("640x480   (108,89)")
    deadline = time.monotonic() + 2
    while time.monotonic() < deadline:
        assert desk.focus()["foreground"] == other
    assert viewer(desk)["visible"]


def test_closing_shows_how_to_get_it_back_and_it_stays_closed(desk):
    start(desk)
    desk.key("c")
    desk.close_window(viewer(desk))
    box = desk.message_box(title="Vorik")
    assert desk.message_text(box) == CLOSE_TEXT
    buttons = [c for c in descendants(box) if c["class"].lower() == "button" and c["visible"]]
    assert len(buttons) == 1
    assert not frame(desk)["enabled"]  # no capture can start under the message
    desk.answer(box, IDOK)
    desk.wait_for(lambda: not desk.windows(cls="VorikViewer", visible_only=False),
                  what="the viewer destroyed")
    desk.wait_for(lambda: frame_has_foreground(desk), what="the frame in front")
    assert frame(desk)["enabled"]

    # The option is ticked now: the next capture leaves the viewer closed.
    desk.key("c", "Right")
    desk.caption_becomes("640x480   (9,39)")  # both keys have been handled
    assert not desk.windows(cls="VorikViewer", visible_only=False)
    assert not desk.windows(cls="#32770")


@pytest.mark.parametrize("frame_left,viewer_rect", [
    (500, [7, 7, 263, 263]),         # reaches past the corner's left and top: 100,100 twips
    (368, [1024, 698, 1280, 954]),   # right edge exactly at the corner's left edge: stays
])
def test_a_frame_in_the_corner_moves_the_viewer_out_of_it(desk, frame_left, viewer_rect):
    start(desk, frame_left, 400)  # before the viewer opens: it is placed only then
    desk.key("c")
    desk.wait_for(lambda: viewer(desk)["rect"] == viewer_rect,
                  what=lambda: f"viewer at {viewer_rect}, have {viewer(desk)['rect']}")
    desk.wait_for(lambda: frame_has_foreground(desk), what="the frame in front")


def test_viewer_opens_on_the_screen_at_150_percent(desk):
    desk.set_dpi(144)
    desk.start()
    desk.caption_becomes("960x720   (12,58)")
    desk.key("c")
    # One fifth of the screen width, against the right edge, 1050 twips (105 pixels) above the
    # bottom: on the screen at every scale.
    desk.wait_for(lambda: viewer(desk)["rect"] == [1024, 663, 1280, 919],
                  what=lambda: f"the viewer in the corner, have {viewer(desk)['rect']}")


def test_a_change_of_scale_takes_the_suggested_place_and_refits_the_picture(desk):
    start(desk, 100, 50)
    desk.key("c")
    v = viewer(desk)
    desk.wait_for(lambda: frame_has_foreground(desk), what="the frame in front after C")
    # The new scale, the rectangle the system suggests, and the picture that fits it: the outer
    # window's smaller side across, in the capture's shape.
    changes = [(144, [700, 400, 1084, 784], (384, 288)),
               (192, [100, 80, 620, 480], (400, 300)),
               (96, [900, 600, 1156, 856], (256, 192))]
    for dpi, suggested, size in changes:
        desk.dpi_changed(v, dpi, suggested)
        v = viewer(desk)
        assert v["rect"] == suggested, dpi
        image = desk.child(v, id=PICTURE)["rect"]
        l, t, r, b = v["client"]
        assert size_of(image) == size, (dpi, image)
        assert abs((image[0] - l) - (r - image[2])) <= 1, (dpi, image, v["client"])
        assert abs((image[1] - t) - (b - image[3])) <= 1, (dpi, image, v["client"])
    assert_shows_capture(desk, image, v["client"], (108, 89))  # the same picture


def test_a_covered_viewer_comes_to_the_front_with_the_next_capture(desk):
    start(desk)
    l, t, r, b = viewer(desk)["rect"]
    desk.backdrop(l - 10, t - 10, r - l + 20, b - t + 20, 0x102030)

    def above_viewer():
        """Which of the two stands higher in the system's order of windows (the probe lists
        them top first); the window manager here may keep its own picture of the stack."""
        order = [w["class"] for w in desk.windows() if w["class"] in
                 ("VorikViewer", "VorikTestBackdrop")]
        return order[0] if len(order) == 2 else None
    desk.wait_for(lambda: above_viewer() == "VorikTestBackdrop", what="the viewer covered")
    desk.xdotool("search", "--name", "^Vorik$", "windowactivate")
    desk.wait_for(lambda: frame_has_foreground(desk), what="the frame in front")
    desk.key("c")
    # Shown again, the viewer stands over the window that covered it, and the keys stay with
    # the frame.
    desk.wait_for(lambda: above_viewer() == "VorikViewer",
                  what="the viewer over the window that covered it")
    assert frame_has_foreground(desk)


def test_a_viewer_left_off_every_monitor_comes_back(desk):
    start(desk)
    size = size_of(viewer(desk)["rect"])
    desk.set_pos(viewer(desk), 3000, 2500, *size)
    desk.wait_for(lambda: viewer(desk)["rect"][:2] == [3000, 2500],
                  what=lambda: f"the viewer off the screen, have {viewer(desk)['rect']}")
    desk.display_changed(viewer(desk))
    width, height = desk.screen
    desk.wait_for(lambda: (lambda v: 0 <= v[0] and v[2] <= width and 0 <= v[1] and v[3] <= height)(
        viewer(desk)["rect"]), what=lambda: f"the viewer back, have {viewer(desk)['rect']}")
    assert size_of(viewer(desk)["rect"]) == size


def test_a_viewer_whose_caption_is_above_the_screen_comes_back_at_a_display_change(desk):
    """A viewer whose caption is on no monitor cannot be grabbed: a display change brings it
    down where it can be, its size kept."""
    start(desk)
    v = viewer(desk)
    size = size_of(v["rect"])
    top = v["rect"][1] - v["client"][1] - 2  # its caption two pixels above the screen
    desk.set_pos(v, 300, top, *size)
    placed = [300, top, 300 + size[0], top + size[1]]
    desk.wait_for(lambda: viewer(desk)["rect"] == placed,
                  what=lambda: f"the viewer at {placed}, have {viewer(desk)['rect']}")
    desk.display_changed(viewer(desk))  # handled when it returns
    assert viewer(desk)["rect"] == [300, 0, 300 + size[0], size[1]]
