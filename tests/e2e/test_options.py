"""The options window: its controls, the size and position changes, centring, the prefix filter,
the close box and a change of display scale, under Wine."""
import pytest

from vorik_e2e import harness

DPI_REPORT_LABEL, SIZE_AND_PLACE_GROUP, LOG_GROUP, OTHER_GROUP = 201, 202, 203, 204
FIRST_LABEL, WIDTH_BOX, SIZE_BUTTON = 210, 220, 230
PREFIX_BOX, BY_DATE_OPTION, FORMAT_LIST = 240, 241, 243
CHECK_VIEWER, CHECK_KEY_PAD, CHECK_SOUND, GRID_SPACING_BOX = 244, 245, 246, 247
IDOK = 1
BM_CLICK, BM_GETCHECK, CB_GETCOUNT, CB_SETCURSEL = 0xF5, 0xF0, 0x146, 0x14E
WM_COMMAND, CBN_SELCHANGE = 0x111, 1
WS_CAPTION, WS_SYSMENU, WS_THICKFRAME = 0xC00000, 0x80000, 0x40000
WS_MINIMIZEBOX, WS_MAXIMIZEBOX = 0x20000, 0x10000
MOVE_HINT = "ウィンドウはキーボードのカーソルキーで移動できます"
VIEWER_CLOSED = ("再度ビューアを起動するには[O](オー)キーまたは[W]キーを押して\r\n"
                 "オプションウインドウで「起動しない」をOFFにして下さい")

# Control, class, text, and place in the client area in pixels at 15 twips per pixel (left, top,
# width, height): the design twips of each control plus those of its frame, divided by 15.
CONTROLS = [
    (SIZE_AND_PLACE_GROUP, "button", "ウィンドウサイズ・位置変更", (8, 8, 281, 369)),
    (WIDTH_BOX + 0, "edit", None, (96, 40, 73, 29)),
    (WIDTH_BOX + 1, "edit", None, (96, 80, 73, 29)),
    (WIDTH_BOX + 2, "edit", None, (96, 128, 73, 29)),
    (WIDTH_BOX + 3, "edit", None, (96, 168, 73, 29)),
    (SIZE_BUTTON + 0, "button", "変更", (200, 80, 73, 33)),
    (SIZE_BUTTON + 1, "button", "変更", (200, 168, 73, 33)),
    (SIZE_BUTTON + 2, "button", "中央", (200, 208, 73, 33)),
    (LOG_GROUP, "button", "ログモード", (296, 8, 281, 185)),
    (PREFIX_BOX, "edit", None, (400, 40, 129, 29)),
    (BY_DATE_OPTION + 0, "button", "年月日_時間", (312, 80, 161, 17)),
    (BY_DATE_OPTION + 1, "button", "連番（000）", (312, 112, 161, 17)),
    (OTHER_GROUP, "button", "その他", (296, 200, 281, 177)),
    (CHECK_VIEWER, "button", "ビューアを起動しない", (312, 232, 257, 17)),
    (CHECK_KEY_PAD, "button", "キーパッドを起動しない", (312, 264, 241, 17)),
    (CHECK_SOUND, "button", "コピー時に音を鳴らさない", (312, 296, 257, 17)),
    (GRID_SPACING_BOX, "edit", None, (512, 328, 49, 29)),
    (DPI_REPORT_LABEL, "static", None, (8, 384, 569, 65)),
]
# The labels size themselves to their text: only their text and top-left corner are fixed.
LABELS = [(0, "横幅", (16, 40)), (1, "高さ", (16, 80)), (4, "横位置", (16, 128)),
          (5, "縦位置", (16, 168)), (2, "頭文字", (312, 40)), (3, "形式", (312, 144)),
          (6, "グリッド表示時の間隔", (312, 328))]
COMBO_PLACE = (400, 144, 129)  # left, top and width: its closed height follows its font
FONT_TWIPS = 315
DPI_REPORT = "SetProcessDPIAware：True\r\nDPI：{}%"

# WM_DPICHANGED carries a pointer, so only a sender inside the program's process can deliver it.


def frame(desk):
    return desk.window(cls="VorikFrame")


def open_options(desk):
    desk.xdotool("search", "--name", "^Vorik$", "windowactivate")
    desk.key("w")
    return desk.window(cls="VorikOptions")


def control(desk, options, id):
    return desk.child(options, id=id)


def set_text(desk, options, id, text):
    desk.probe("settext", control(desk, options, id)["hwnd"], text)


def checked(desk, options, id):
    return desk.probe("send", control(desk, options, id)["hwnd"], BM_GETCHECK, 0, 0)["result"]


def options_hidden(desk):
    return desk.wait_for(lambda: not desk.windows(cls="VorikOptions"), what="options hidden")


def frame_back(desk):
    desk.wait_for(lambda: not frame(desk)["minimized"] and frame(desk)["enabled"],
                  what="the frame restored")


def test_w_opens_every_control_with_its_text_and_place(vorik):
    desk = vorik
    options = open_options(desk)
    assert options["text"] == "オプション"
    assert options["style"] & (WS_CAPTION | WS_SYSMENU) == WS_CAPTION | WS_SYSMENU
    assert options["style"] & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX) == 0
    cl, ct, cr, cb = options["client"]
    assert (cr - cl, cb - ct) == (585, 457)

    for id, cls, text, (left, top, width, height) in CONTROLS:
        c = control(desk, options, id)
        l, t, r, b = c["rect"]
        got = (c["class"].lower(), l - cl, t - ct, r - l, b - t)
        assert got == (cls, left, top, width, height), id
        if text is not None:
            assert c["text"] == text
    for index, text, (left, top) in LABELS:
        c = control(desk, options, FIRST_LABEL + index)
        assert (c["text"], c["rect"][0] - cl, c["rect"][1] - ct) == (text, left, top)

    # The boxes show the frame's numbers and the starting values.
    boxes = {WIDTH_BOX: "640", WIDTH_BOX + 1: "480", WIDTH_BOX + 2: "8", WIDTH_BOX + 3: "39",
             PREFIX_BOX: "", GRID_SPACING_BOX: "30"}
    assert {id: desk.text(control(desk, options, id)) for id in boxes} == boxes
    ticks = {BY_DATE_OPTION: 1, BY_DATE_OPTION + 1: 0, CHECK_VIEWER: 0, CHECK_KEY_PAD: 0,
             CHECK_SOUND: 0}
    assert {id: checked(desk, options, id) for id in ticks} == ticks
    combo = control(desk, options, FORMAT_LIST)
    assert desk.text(combo) == ".png"
    assert desk.probe("send", combo["hwnd"], CB_GETCOUNT, 0, 0)["result"] == 3
    entries = []
    for i in range(3):
        desk.probe("send", combo["hwnd"], CB_SETCURSEL, i, 0)
        entries.append(desk.text(combo))
    assert entries == [".png", ".jpg", ".bmp"]
    assert control(desk, options, DPI_REPORT_LABEL)["text"] == DPI_REPORT.format(100)


def test_log_format_is_the_one_picked_and_stays_when_none_is(vorik):
    desk = vorik
    options = open_options(desk)
    combo = control(desk, options, FORMAT_LIST)
    for index in (2, -1):  # .bmp, then nothing picked (the list answers CB_ERR)
        desk.probe("send", combo["hwnd"], CB_SETCURSEL, index, 0)
        desk.probe("send", options["hwnd"], WM_COMMAND, CBN_SELCHANGE << 16 | FORMAT_LIST,
                   combo["hwnd"])
    desk.close_window(options)
    options_hidden(desk)
    frame_back(desk)
    desk.key("l")
    box = desk.message_box(title="Vorik")
    assert "(.bmp形式)" in desk.message_text(box)
    desk.answer(box, IDOK)


def test_size_change_gives_the_capture_area_and_refuses_overflow(vorik):
    desk = vorik
    options = open_options(desk)
    # Beyond 32 bits: refused; the window stays, the box keeps its text, the frame its size.
    set_text(desk, options, WIDTH_BOX, "99999999999")
    set_text(desk, options, WIDTH_BOX + 1, "240")
    # Sent: handled when the probe returns.
    desk.probe("send", control(desk, options, SIZE_BUTTON)["hwnd"], BM_CLICK, 0, 0)
    assert desk.windows(cls="VorikOptions")
    assert desk.text(control(desk, options, WIDTH_BOX)) == "99999999999"
    assert frame(desk)["minimized"]
    # The frame kept its size and place: closed now, it comes back exactly as it was.
    desk.close_window(options)
    options_hidden(desk)
    frame_back(desk)
    assert frame(desk)["rect"] == [0, 0, 656, 527]
    desk.caption_becomes("640x480   (8,39)")
    assert desk.window(cls="VorikKeyPad")["rect"] == [135, 577, 520, 627]

    options = open_options(desk)
    assert desk.text(control(desk, options, WIDTH_BOX)) == "640"  # the frame's numbers again
    set_text(desk, options, WIDTH_BOX, "320")
    set_text(desk, options, WIDTH_BOX + 1, "240")
    desk.click_button(control(desk, options, SIZE_BUTTON))
    options_hidden(desk)
    frame_back(desk)
    desk.caption_becomes("320x240   (8,39)")
    assert frame(desk)["rect"] == [0, 0, 336, 287]


@pytest.mark.parametrize("left,top,hint,corner,place", [
    ("0", "0", True, [-8, -39], "(0,0)"),
    ("-50", "100", False, [-8, 61], "(0,100)"),
])
def test_position_change_puts_the_capture_area_there(vorik, left, top, hint, corner, place):
    desk = vorik
    options = open_options(desk)
    set_text(desk, options, WIDTH_BOX + 2, left)
    set_text(desk, options, WIDTH_BOX + 3, top)
    desk.click_button(control(desk, options, SIZE_BUTTON + 1))
    if hint:
        box = desk.message_box(title="Vorik")
        assert desk.message_text(box) == MOVE_HINT
        assert desk.windows(cls="VorikOptions")  # the handler waits for the message
        desk.answer(box, IDOK)
    options_hidden(desk)
    frame_back(desk)
    desk.caption_becomes("640x480   " + place)
    assert frame(desk)["rect"][:2] == corner
    assert not desk.windows(cls="#32770")


def test_centring_centres_the_capture_area(vorik):
    desk = vorik
    options = open_options(desk)
    desk.click_button(control(desk, options, SIZE_BUTTON + 2))
    options_hidden(desk)
    frame_back(desk)
    # 1280 x 1024 screen, 640 x 480 capture area.
    desk.caption_becomes("640x480   (320,272)")
    assert frame(desk)["rect"] == [312, 233, 968, 760]


def test_prefix_filter_replaces_refused_characters(vorik):
    desk = vorik
    options = open_options(desk)
    box = control(desk, options, PREFIX_BOX)
    set_text(desk, options, PREFIX_BOX, "a:b")
    assert desk.text(box) == "a□b"
    set_text(desk, options, PREFIX_BOX, 'C:\\x/y"z＂｜')
    assert desk.text(box) == "C□□x□y□z＂□"

    # Typed: the caret stays where typing left it, so the text goes on after the replacement.
    set_text(desk, options, PREFIX_BOX, "a:b")
    l, t, r, b = box["rect"]
    desk.click((l + r) // 2, (t + b) // 2)
    desk.key("End")
    desk.type_text("p:q")
    desk.wait_for(lambda: desk.text(box) == "a□bp□q",
                  what=lambda: f"the typed prefix, have {desk.text(box)!r}")

    desk.close_window(options)
    options_hidden(desk)
    frame_back(desk)
    options = open_options(desk)  # typed text stays between showings
    assert desk.text(control(desk, options, PREFIX_BOX)) == "a□bp□q"


def test_close_box_hides_it_and_applies_the_viewer_switch(vorik):
    desk = vorik
    desk.window(cls="VorikViewer", timeout=15)
    options = open_options(desk)
    desk.click_button(control(desk, options, CHECK_VIEWER))
    desk.wait_for(lambda: checked(desk, options, CHECK_VIEWER) == 1, what="CheckViewer ticked")
    desk.close_window(options)
    # The viewer's own close handling runs: its message, then it is gone.
    box = desk.message_box(title="Vorik")
    assert desk.message_text(box) == VIEWER_CLOSED
    desk.answer(box, IDOK)
    options_hidden(desk)
    frame_back(desk)
    desk.wait_for(lambda: not desk.windows(cls="VorikViewer"), what="the viewer closed")
    desk.caption_becomes("640x480   (8,39)")

    options = open_options(desk)
    assert checked(desk, options, CHECK_VIEWER) == 1
    desk.click_button(control(desk, options, CHECK_VIEWER))
    desk.wait_for(lambda: checked(desk, options, CHECK_VIEWER) == 0, what="CheckViewer unticked")
    desk.close_window(options)
    options_hidden(desk)
    frame_back(desk)
    desk.window(cls="VorikViewer")  # shown again


def test_close_box_applies_the_key_pad_switch_both_ways(vorik):
    desk = vorik
    desk.window(cls="VorikKeyPad")
    options = open_options(desk)
    desk.click_button(control(desk, options, CHECK_KEY_PAD))
    desk.wait_for(lambda: checked(desk, options, CHECK_KEY_PAD) == 1, what="CheckKeyPad ticked")
    desk.close_window(options)
    options_hidden(desk)
    frame_back(desk)
    desk.wait_for(lambda: not desk.windows(cls="VorikKeyPad"), what="the key pad closed")
    desk.key("Right")  # the keys are the frame's, and the pad stays closed after them
    desk.caption_becomes("640x480   (9,39)")
    assert not desk.windows(cls="VorikKeyPad")

    options = open_options(desk)
    assert checked(desk, options, CHECK_KEY_PAD) == 1
    desk.click_button(control(desk, options, CHECK_KEY_PAD))
    desk.wait_for(lambda: checked(desk, options, CHECK_KEY_PAD) == 0, what="CheckKeyPad unticked")
    desk.close_window(options)
    options_hidden(desk)
    frame_back(desk)
    # Shown again, beside the frame where it now stands.
    desk.wait_for(lambda: desk.window(cls="VorikKeyPad")["rect"] == [137, 577, 522, 627],
                  what=lambda: f"the key pad back, have {desk.windows(cls='VorikKeyPad')}")


def scaled_mismatches(desk, options, dpi):
    boxes = [({"id": id}, design) for id, _, _, design in CONTROLS]
    boxes.append(({"id": FORMAT_LIST}, COMBO_PLACE))  # its height follows the font
    labels = [({"id": FIRST_LABEL + index}, text, corner) for index, text, corner in LABELS]
    return harness.scaled_mismatches(desk, options, dpi, boxes, labels, FONT_TWIPS)


@pytest.mark.parametrize("start_dpi,changes", [(96, [144, 96, 192]), (120, [168])])
def test_a_change_of_scale_lays_every_control_out_at_the_new_scale(desk, start_dpi, changes):
    desk.set_dpi(start_dpi)
    desk.start()
    desk.wait_for(lambda: desk.caption().endswith(")"), what="the frame laid out")
    options = open_options(desk)
    assert scaled_mismatches(desk, options, start_dpi) == []
    for new_dpi in changes:
        # The rectangle the system suggests: here moved, and of the size the window asks for at
        # the new scale, which is its design size there, frame and all.
        l, t = options["rect"][:2]
        suggested = desk.suggested_rect(options, new_dpi, l + 17, t + 9)
        desk.dpi_changed(options, new_dpi, suggested)
        options = desk.window(cls="VorikOptions")
        assert options["rect"] == suggested, new_dpi
        assert scaled_mismatches(desk, options, new_dpi) == [], new_dpi

    # Opened again, it is on the primary monitor at that monitor's scale, laid out at it, and
    # centred on its work area rather than where the last change left it.
    desk.close_window(options)
    options_hidden(desk)
    frame_back(desk)
    options = open_options(desk)
    assert scaled_mismatches(desk, options, start_dpi) == []
    work = [m["work"] for m in desk.monitors_seen()["monitors"] if m["primary"]][0]
    l, t, r, b = options["rect"]
    assert abs((l - work[0]) - (work[2] - r)) <= 1 and abs((t - work[1]) - (work[3] - b)) <= 1, \
        (options["rect"], work)


def test_the_dpi_report_shows_the_frames_scale_each_time_the_window_opens(vorik):
    desk = vorik
    options = open_options(desk)
    assert control(desk, options, DPI_REPORT_LABEL)["text"] == DPI_REPORT.format(100)
    desk.close_window(options)
    options_hidden(desk)
    frame_back(desk)
    # The frame moves to a monitor at 150 %: the report follows it, not the options window.
    l, t, r, b = frame(desk)["rect"]
    desk.dpi_changed(frame(desk), 144, [l, t, l + (r - l) * 3 // 2, t + (b - t) * 3 // 2])
    options = open_options(desk)
    assert control(desk, options, DPI_REPORT_LABEL)["text"] == DPI_REPORT.format(150)
