"""What screen readers are told after a command: the live region's name and its event, read from
inside vorik's process (Wine marshals no accessible object across processes), with the system's
screen reader flag set as a screen reader sets it. The notices never take the focus, never show
on the screen or in a capture, and without a screen reader nothing of them is made."""
from test_accessibility import AREA, accessible
from test_files import IDOK, close_the_log_folder, host_path, save_as
from vorik_e2e.harness import descendants, expected_pattern

LIVE_REGION, CAPTURE_AREA = 120, 104
EVENT_OBJECT_LIVEREGIONCHANGED, OBJID_CLIENT = 0x8019, -4


def frame(desk):
    return desk.window(cls="VorikFrame")


def screen_reader(desk, on):
    """The flag a screen reader sets while it runs (SPI_SETSCREENREADER)."""
    assert desk.probe("screenreader", int(on))["running"] == int(on)


def watch_notices(desk):
    """From now on, every live region event of vorik is recorded inside its process, with the
    name of the event's object at that moment."""
    assert desk.probe("liveregion", frame(desk)["hwnd"], "watch")["watching"]


def events(desk):
    return desk.probe("liveregion", frame(desk)["hwnd"], "read")["events"]


def told(desk, *texts):
    """Waits until the notices so far are exactly `texts`, each raised on the live region as its
    name, and the region's name is the last one."""
    def exactly():
        got = events(desk)
        return got if [e["name"] for e in got] == list(texts) else None

    got = desk.wait_for(exactly, timeout=15, what=lambda: f"notices {list(texts)}, have "
                                                          f"{[e['name'] for e in events(desk)]}")
    region = desk.child(frame(desk), id=LIVE_REGION)
    assert {(e["event"], e["hwnd"], e["object"], e["child"]) for e in got} == {
        (EVENT_OBJECT_LIVEREGIONCHANGED, region["hwnd"], OBJID_CLIENT, 0)}
    assert accessible(desk, region)["self"]["name"] == texts[-1]
    return region


def keys_on_the_frame(desk):
    hwnd = frame(desk)["hwnd"]
    focus = desk.focus()
    assert (focus["foreground"], focus["focus"]) == (hwnd, hwnd), (focus, hwnd)


def test_c_t_and_the_grid_are_told_without_the_focus_or_a_trace_on_screen(vorik):
    desk = vorik
    screen_reader(desk, True)
    watch_notices(desk)

    desk.key("c")
    region = told(desk, "コピーしました 640x480")
    keys_on_the_frame(desk)
    # One pixel in the middle of the capture area, a child of the area's window: the frame's
    # shape cuts it out of the screen, so a capture never copies it.
    area = desk.child(frame(desk), id=CAPTURE_AREA)
    assert region["visible"] and region["hwnd"] in [c["hwnd"] for c in area["children"]], region
    left, top, right, bottom = region["rect"]
    assert right - left == 1 and bottom - top == 1, region
    desk.key("c")
    told(desk, "コピーしました 640x480", "コピーしました 640x480")
    image = desk.clipboard_image()
    for x in range(left - 2, right + 2):
        for y in range(top - 2, bottom + 2):
            assert image.getpixel((x - AREA[0], y - AREA[1])) == expected_pattern(x, y), (x, y)

    # Another size is told as it is.
    desk.key("shift+Left", "shift+Up")
    desk.caption_becomes("639x479   (8,39)")
    desk.key("c")
    told(desk, *["コピーしました 640x480"] * 2, "コピーしました 639x479")
    desk.key("shift+Right", "shift+Down")
    desk.caption_becomes("640x480   (8,39)")

    # T: the start, each second left, and the capture at the end.
    desk.key("t")
    told(desk, *["コピーしました 640x480"] * 2, "コピーしました 639x479",
         "5 秒後にコピーします", "4 秒前", "3 秒前", "2 秒前", "1 秒前", "コピーしました 640x480")
    keys_on_the_frame(desk)

    # G: the overlay shows while the key is held and goes with its release.
    before = [e["name"] for e in events(desk)]
    desk.key("g")
    told(desk, *before, "グリッド表示", "グリッド非表示")
    desk.wait_for(lambda: not desk.windows(cls="VorikGrid"), what="the overlay hidden")


def test_l_the_log_saves_and_a_save_are_told(vorik):
    desk = vorik
    screen_reader(desk, True)
    watch_notices(desk)

    desk.key("l")
    desk.answer(desk.message_box(title="Vorik"), IDOK)
    log_folder = close_the_log_folder(desk)
    told(desk, "ログモード開始")

    # A log save: the copy and the file's name in one notice.
    desk.key("c")
    desk.wait_for(lambda: list(log_folder.glob("*.png")), what="the log file")
    (written,) = [p.name for p in log_folder.glob("*.png")]
    told(desk, "ログモード開始", f"コピーしました 640x480、ログに保存しました {written}")

    desk.key("l")
    desk.answer(desk.message_box(title="Vorik"), IDOK)
    told(desk, "ログモード開始", f"コピーしました 640x480、ログに保存しました {written}",
         "ログモード終了")

    # A save through the dialog: the file's name; Cancel tells nothing.
    save_as(desk, "C:\\users\\shot", 2)
    desk.wait_for(lambda: host_path(desk, "C:\\users\\shot.bmp").is_file(), what="shot.bmp")
    told(desk, "ログモード開始", f"コピーしました 640x480、ログに保存しました {written}",
         "ログモード終了", "保存しました shot.bmp")
    keys_on_the_frame(desk)


def test_without_a_screen_reader_nothing_is_made(vorik):
    desk = vorik
    screen_reader(desk, False)
    watch_notices(desk)
    desk.key("c", "t")
    desk.caption_becomes("4 秒前")
    desk.wait_for(lambda: desk.caption() == "640x480   (8,39)", timeout=10, what="the count's end")
    desk.key("g")
    desk.wait_for(lambda: not desk.windows(cls="VorikGrid"), what="the overlay hidden")
    assert events(desk) == []
    assert not [c for c in descendants(frame(desk)) if c["id"] == LIVE_REGION]
