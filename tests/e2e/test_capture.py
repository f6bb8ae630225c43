"""Capture to the clipboard (C) and the timed capture (T), checked pixel for pixel."""
import pytest

from vorik_e2e.harness import expected_pattern


def wait_clipboard_image(desk, timeout=10):
    # The key is taken after xdotool returns, and the capture follows: poll.
    return desk.wait_for(lambda: desk.clipboard_image(), timeout=timeout, what="a clipboard bitmap")


def mismatches(image, left, top):
    """Pixels of a capture that differ from the background picture at screen (left, top)."""
    return [(x, y) for y in range(image.height) for x in range(image.width)
            if image.getpixel((x, y)) != expected_pattern(left + x, top + y)]


def test_c_copies_exactly_the_pixels_under_the_hole(vorik):
    desk = vorik
    assert desk.clipboard_image() is None
    desk.key("c")
    image = wait_clipboard_image(desk)
    assert image.size == (640, 480)
    assert mismatches(image, 8, 39) == []

    # Moved to 100,50 and one pixel narrower: the same frame copies from 108,89.
    frame = desk.window(cls="VorikFrame")
    desk.set_pos(frame, 100, 50, 655, 527)
    desk.wait_for(lambda: desk.caption() == "639x480   (108,89)", what="the frame moved")
    for i, keys in enumerate(["ctrl+c", "shift+ctrl+c", "alt+c"]):  # modified C copies the same
        left = 108 + i
        desk.key(keys)
        desk.wait_for(lambda: (i := desk.clipboard_image()) and i.size == (639, 480)
                      and not mismatches(i, left, 89), what=f"the {keys} capture at {left},89")
        desk.key("Right")  # the next capture must differ, so a stale clipboard cannot pass
        desk.wait_for(lambda: desk.caption() == f"639x480   ({left + 1},89)", what="moved")


CF_BITMAP, CF_DIB, CF_DIBV5 = 2, 8, 17


@pytest.mark.parametrize("width,height", [(640, 480), (641, 479), (637, 480)])
def test_c_puts_one_24_bit_dib_and_every_bitmap_format_reads_the_pixels_under_the_hole(
        vorik, width, height):
    desk = vorik
    # 641 and 637 pixels a row leave one byte of padding at the end of each 24-bit row.
    frame = desk.window(cls="VorikFrame")
    desk.set_pos(frame, 100, 50, width + 16, height + 47)
    desk.key("Right")  # a move by key refreshes the caption
    desk.caption_becomes(f"{width}x{height}   (109,89)")
    desk.key("c")
    clip = desk.wait_for(lambda: (c := desk.clipboard_as_read())["dib"] and c,
                         what="the capture on the clipboard")
    # The DIB is what we put; the system offers the bitmap and the version-5 DIB made from it.
    assert clip["formats"][0] == CF_DIB, clip["formats"]
    assert {CF_BITMAP, CF_DIBV5} <= set(clip["formats"]), clip["formats"]

    # Ours: 24 bits, bottom-up, no compression, rows padded to 4 bytes with zeros. The system's
    # own, made from a bitmap, would have 32.
    stride = (width * 3 + 3) // 4 * 4
    dib = clip["dib"]
    assert (dib["size"], dib["width"], dib["height"], dib["planes"], dib["bitcount"],
            dib["compression"], dib["clrused"]) == (40, width, height, 1, 24, 0, 0)
    assert dib["sizeimage"] == stride * height
    assert len(dib["bytes"]) >= 40 + stride * height
    pixels = dib["bytes"][40:40 + stride * height]
    assert all(pixels[row * stride + width * 3:(row + 1) * stride] == bytes(stride - width * 3)
               for row in range(height))
    # The pixels start right after the header: the first stored row is the bottom one.
    assert pixels[:3] == bytes(reversed(expected_pattern(109, 89 + height - 1)))

    dibv5, bitmap = clip["dibv5"], clip["bitmap"]
    assert (dibv5["size"], dibv5["width"], abs(dibv5["height"])) == (124, width, height)
    assert (bitmap["width"], bitmap["height"]) == (width, height)
    for name, image in (("CF_DIB", dib["image"]), ("CF_DIBV5", dibv5["image"]),
                        ("CF_BITMAP", bitmap["image"])):
        assert image is not None, name
        assert mismatches(image, 109, 89) == [], name


def cursor_pixels(image, colour):
    """Where a capture of a plain backdrop is not the backdrop's colour: the drawn cursor."""
    return [(x, y) for y in range(image.height) for x in range(image.width)
            if image.getpixel((x, y)) != colour]


def test_only_shift_c_draws_the_cursor_over_the_hole(desk):
    # A window of the test's own behind the frame, under the hole: the pointer is over a window,
    # and the capture a plain colour in which a cursor shows. Wine reports the cursor the
    # foreground thread set last (none over the bare X root), so before each capture the
    # pointer crosses the frame's title strip, and the cursor is seen reported before and
    # after the capture: each capture is taken while there is a cursor to draw.
    colour = (0x30, 0x90, 0x60)
    desk.backdrop(0, 0, 700, 600, 0x309060)
    desk.start()
    desk.caption_becomes("640x480   (8,39)")
    frame = desk.window(cls="VorikFrame")
    pointer = (300, 250)  # over the hole: 292,211 in the capture

    def reported():
        return desk.probe("cursor")["handle"]

    def capture(keys, check, what):
        desk.wait_for(lambda: desk.focus()["focus"] == frame["hwnd"], what="the keys on the frame")
        desk.mouse_move(300, 20)
        desk.wait_for(reported, what="a cursor the system reports")
        desk.mouse_move(*pointer)
        desk.wait_for(lambda: desk.cursor() == pointer, what="the pointer over the hole")
        assert reported()
        desk.key(keys)
        image = desk.wait_for(lambda: (i := desk.clipboard_image()) and i.size == (640, 480)
                              and check(cursor_pixels(i, colour)) and i, what=what)
        assert reported(), f"the cursor went away during the {keys} capture"
        return cursor_pixels(image, colour)

    # With Shift the cursor is drawn in, its hot spot on the pointer: its pixels lie at and
    # below-right of 292,211 and nowhere else.
    drawn = capture("shift+c", bool, "a capture with the cursor in it")
    # Every format a program may ask for holds the same picture, cursor and all.
    clip = desk.clipboard_as_read()
    images = {name: got and got["image"] for name, got in
              (("CF_DIB", clip["dib"]), ("CF_DIBV5", clip["dibv5"]), ("CF_BITMAP", clip["bitmap"]))}
    assert all(images.values()), images
    assert cursor_pixels(images["CF_DIB"], colour) == drawn
    assert images["CF_DIBV5"].tobytes() == images["CF_DIB"].tobytes()
    assert images["CF_BITMAP"].tobytes() == images["CF_DIB"].tobytes()
    xs, ys = [x for x, _ in drawn], [y for _, y in drawn]
    assert 280 <= min(xs) and max(xs) < 292 + 48 and 200 <= min(ys) and max(ys) < 211 + 48, \
        (min(xs), min(ys), max(xs), max(ys))
    assert any(abs(x - 292) <= 2 and abs(y - 211) <= 2 for x, y in drawn)

    # Without it, and with Ctrl or Alt, the same place captures as the backdrop alone. Between
    # two of them a capture with the cursor, so a stale picture cannot pass.
    for keys in ["c", "ctrl+c", "shift+ctrl+c", "alt+c"]:
        capture(keys, lambda pixels: not pixels, f"the {keys} capture without the cursor")
        capture("shift+c", bool, f"the cursor drawn again after {keys}")


def test_locked_frame_still_captures_through_its_hole(vorik):
    desk = vorik
    desk.key("shift+f")
    desk.wait_for(lambda: desk.caption().startswith("638x478"), what="locked")
    desk.key("c")
    image = wait_clipboard_image(desk)
    # The hole keeps its window-relative place, so the capture is what shows through it.
    assert image.size == (638, 478)
    assert mismatches(image, 8, 39) == []


def caption_label(desk):
    return desk.child(desk.window(cls="VorikFrame"), id=101)


def texts(watched):
    return [text for _, text in watched]


def test_timed_capture_counts_down_then_copies(vorik):
    desk = vorik
    watch = desk.watch_text(caption_label(desk), 9)
    desk.key("t")
    image = wait_clipboard_image(desk, timeout=15)
    assert mismatches(image, 8, 39) == []
    watched = watch.result()
    # Every second's text, the first second keeping the geometry; the geometry back at the end.
    assert texts(watched) == ["640x480   (8,39)", "4 秒前", "3 秒前", "2 秒前", "1 秒前",
                              "640x480   (8,39)"], watched
    # A timer may come late, never early: the counts are at least a second apart.
    times = [ms for ms, _ in watched[1:]]
    assert all(b - a >= 900 for a, b in zip(times, times[1:])), watched


def test_a_resize_cancels_the_countdown_and_a_move_does_not(vorik):
    desk = vorik
    watch = desk.watch_text(caption_label(desk), 8)
    desk.key("t")
    watch.wait_text("4 秒前")
    desk.key("shift+Right")
    # Cancelled: the geometry stays for longer than the countdown had left, and nothing is taken.
    watched = watch.result()
    assert texts(watched) == ["640x480   (8,39)", "4 秒前", "641x480   (8,39)"], watched
    assert desk.clipboard_image() is None

    watch = desk.watch_text(caption_label(desk), 9)
    desk.key("t")
    watch.wait_text("4 秒前")
    desk.key("Down")  # moves: the caption shows the geometry until the next tick
    image = wait_clipboard_image(desk, timeout=15)
    assert image.size == (641, 480)
    assert mismatches(image, 8, 40) == []  # taken where the frame stood at the end
    watched = watch.result()
    assert texts(watched) == ["641x480   (8,39)", "4 秒前", "641x480   (8,40)", "3 秒前",
                              "2 秒前", "1 秒前", "641x480   (8,40)"], watched


WM_SYSCOMMAND, SC_MINIMIZE = 0x0112, 0xF020


def test_minimising_ends_a_countdown_and_takes_nothing(vorik):
    desk = vorik
    frame = desk.window(cls="VorikFrame")
    watch = desk.watch_text(caption_label(desk), 8)
    desk.key("t")
    watch.wait_text("4 秒前")
    desk.probe("post", frame["hwnd"], WM_SYSCOMMAND, SC_MINIMIZE, 0)
    # Minimised, the copy would come from far off the screen: the count ends at once and the
    # strip shows the geometry again; nothing reaches the clipboard after the five seconds.
    watched = watch.result()
    assert desk.window(cls="VorikFrame")["minimized"]
    assert texts(watched) == ["640x480   (8,39)", "4 秒前", "640x480   (8,39)"], watched
    assert desk.clipboard_image() is None


def test_captures_partly_off_the_screen_are_black_there(vorik):
    desk = vorik
    frame = desk.window(cls="VorikFrame")
    # Two captures on the screen first: a capture of the same size is taken on the surface of the
    # one before last, which then holds the screen where this one has nothing to copy.
    desk.key("c")
    desk.key("c")
    desk.key("Right")  # handled after both captures
    desk.caption_becomes("640x480   (9,39)")
    # The hole's left 100 columns off the screen; a move by key refreshes the caption.
    desk.set_pos(frame, -107, -39, 656, 527)
    desk.key("Left")
    desk.wait_for(lambda: desk.caption() == "640x480   (-100,0)",
                  what=lambda: f"the frame moved, have {desk.caption()} {desk.window(cls='VorikFrame')['rect']}")
    desk.key("c")
    image = wait_clipboard_image(desk)
    assert all(image.getpixel((x, y)) == (0, 0, 0) for x in range(0, 100, 7) for y in range(0, 480, 7))
    assert [(x, y) for x, y in mismatches(image.crop((100, 0, 640, 480)), 0, 0)] == []


def test_no_gdi_object_is_left_behind_by_many_captures(desk):
    """Hundreds of C presses in the real program, with the viewer and the log on, leave the
    program's GDI objects and device contexts as they were.

    The count is the program's own (its owners count what they hold; the frame answers a message
    with it), because under Wine GetGuiResources returns 0. A unit test holds every creation
    call in the sources to the owners, so the count covers every handle the program makes
    itself. It cannot see handles the system makes on the program's behalf (the clipboard's
    conversions, Wine's own), nor those of TransG32.dll, whose owners keep no shared count: only
    Windows, through GetGuiResources, can confirm those."""
    desk.start()
    desk.caption_becomes("640x480   (8,39)")
    frame = desk.window(cls="VorikFrame")
    desk.key("l")  # log mode: every C also saves a PNG
    desk.answer(desk.message_box(title="Vorik"), 1)
    desk.close_window(desk.window(cls="ExplorerWClass", title="Vorik_Data"))
    desk.wait_for(lambda: not desk.windows(cls="ExplorerWClass"), what="the folder window closed")
    desk.wait_for(lambda: desk.focus()["foreground"] == frame["hwnd"], what="the frame in front")
    log_folder = desk.prefix / "drive_c" / "Vorik_Data"

    # The first two captures make what later ones reuse: the viewer, its picture, and the
    # surface the capture before last was taken on.
    desk.key("c")
    desk.window(cls="VorikViewer", timeout=15)
    desk.key("c")
    desk.wait_for(lambda: len(list(log_folder.glob("*.png"))) == 2, what="the first log files")
    desk.wait_for(lambda: desk.focus()["foreground"] == frame["hwnd"], what="the frame in front")
    before = desk.gdi_count(frame)
    assert before > 0  # the frame's own brushes and fonts at least: the count is live

    presses = 300
    for _ in range(presses // 50):
        desk.xdotool("key", "--delay", 30, *["c"] * 50)
    desk.wait_for(lambda: len(list(log_folder.glob("*.png"))) == 2 + presses, timeout=120,
                  what=lambda: f"{2 + presses} log files, have "
                               f"{len(list(log_folder.glob('*.png')))}")
    desk.key("Right")  # handled after the last C: every capture is done
    desk.caption_becomes("640x480   (9,39)")
    assert desk.gdi_count(frame) == before
