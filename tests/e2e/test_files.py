"""Image files through the save dialog, and log mode's folder and names."""
import getpass
import re
import time

import pytest
from PIL import Image

from vorik_e2e.harness import descendants, expected_pattern, summary

FILE_NAME, FILE_TYPE = 1148, 1136  # the save dialog's name box and type list
IDOK, IDCANCEL, IDYES, IDNO = 1, 2, 6, 7
CB_GETCURSEL = 0x147
PNG, JPG, BMP = 0, 1, 2
VK_UP, VK_DOWN = 0x26, 0x28


def save_dialog(desk):
    return desk.wait_for(lambda: next((w for w in desk.windows("#32770")
                                       if any(c["id"] == FILE_TYPE for c in descendants(w))), None),
                         what="the save dialog")


def control(dialog, id, cls):
    return next(c for c in descendants(dialog) if c["id"] == id and c["class"] == cls)


def save_as(desk, windows_path, filter_index):
    """S, then the file type chosen and the name typed as a user would, then Enter."""
    desk.key("s")
    dialog = save_dialog(desk)
    desk.key("alt+t", "Home", *["Down"] * filter_index)
    desk.probe("settext", control(dialog, FILE_NAME, "Edit")["hwnd"], windows_path)
    desk.key("Return")
    return dialog


def host_path(desk, windows_path):
    assert windows_path.startswith("C:\\")
    return desk.prefix / "drive_c" / windows_path[3:].replace("\\", "/")


def capture_matches(path, lossy=False):
    """Exact for lossless files; for JPEG the mean difference stays small."""
    image = Image.open(path).convert("RGB")
    assert image.size == (640, 480)
    total = worst = count = 0
    for y in range(0, 480, 3):
        for x in range(0, 640, 3):
            got, want = image.getpixel((x, y)), expected_pattern(8 + x, 39 + y)
            diffs = [abs(a - b) for a, b in zip(got, want)]
            total, worst, count = total + sum(diffs), max(worst, *diffs), count + 3
    return total / count < 6 if lossy else worst == 0


def test_save_dialog_fixes_extensions_and_remembers_the_type(vorik):
    desk = vorik
    (desk.appdir / "out dir 保存").mkdir()
    desk.key("c")
    desk.clipboard_has()

    desk.key("s")
    dialog = save_dialog(desk)
    assert desk.text(control(dialog, FILE_NAME, "Edit")) == "無題"
    desk.probe("command", dialog["hwnd"], IDCANCEL)  # Cancel: nothing written, nothing shown
    desk.wait_for(lambda: not desk.windows("#32770"), what="the dialog closed")
    desk.key("Right")  # handled after the cancelled save: whatever it showed is up by now
    desk.caption_becomes("640x480   (9,39)")
    assert not desk.windows("#32770")
    desk.clipboard_has(present=False)  # every capture empties the clipboard
    desk.key("Left")
    desk.caption_becomes("640x480   (8,39)")

    cases = [("shot", PNG, "shot.png"), ("shot.Png", PNG, "shot.Png.png"),
             ("a.jpeg", JPG, "a.jpeg.jpg"), ("b.BMP", BMP, "b.BMP")]
    for typed, kind, saved in cases:
        save_as(desk, f"C:\\vorik\\out dir 保存\\{typed}", kind)
        target = desk.appdir / "out dir 保存" / saved
        desk.wait_for(target.exists, what=f"{saved} written")
        desk.wait_for(lambda: capture_matches(target, lossy=kind == JPG),
                      what=f"{saved} holding the capture")
    assert Image.open(desk.appdir / "out dir 保存" / "a.jpeg.jpg").format == "JPEG"
    assert Image.open(desk.appdir / "out dir 保存" / "shot.Png.png").format == "PNG"

    desk.key("s")  # the dialog opens on the type chosen last
    dialog = save_dialog(desk)
    assert desk.probe("send", control(dialog, FILE_TYPE, "ComboBox")["hwnd"], CB_GETCURSEL, 0, 0) \
        == {"result": BMP}
    desk.probe("command", dialog["hwnd"], IDCANCEL)


def test_a_countdown_holds_while_the_save_dialog_is_up(vorik):
    """T, then S at once: the save dialog's own message loop dispatches the countdown's timer, and
    a capture there would replace the picture being saved. The count holds while the dialog is
    up and goes on after it."""
    desk = vorik
    desk.key("t", "s")
    dialog = save_dialog(desk)
    # The screen under the hole changes after S: a capture taken now would show it.
    desk.backdrop(0, 0, 700, 600, 0x309060)
    time.sleep(7)  # past the end of the count
    assert desk.clipboard_image() is None, "the countdown captured inside the dialog"
    desk.probe("settext", control(dialog, FILE_NAME, "Edit")["hwnd"], "C:\\vorik\\held")
    desk.key("Return")
    target = desk.appdir / "held.png"
    desk.wait_for(target.exists, what="held.png written")
    desk.wait_for(lambda: capture_matches(target), what="held.png holding the screen of S")
    # The count goes on from where it stood and takes what is under the hole at its end.
    image = desk.wait_for(desk.clipboard_image, timeout=10, what="the timed capture")
    assert image.size == (640, 480)
    assert set(image.getdata()) == {(0x30, 0x90, 0x60)}


def set_attributes(desk, windows_path, flags):
    """attrib's flags (+h hidden, +s system) on a file of the prefix; none for an ordinary one."""
    if flags:
        desk.wine("attrib", flags, windows_path)
        assert flags[1].upper() in desk.wine("attrib", windows_path).stdout.split(windows_path)[0]


@pytest.mark.parametrize("flags", ["", "+h", "+s"], ids=["ordinary", "hidden", "system"])
def test_overwrite_is_asked_and_no_keeps_the_old_file(vorik, flags):
    desk = vorik
    old = desk.appdir / "old.bmp"
    old.write_bytes(b"not a picture")
    set_attributes(desk, "C:\\vorik\\old.bmp", flags)
    save_as(desk, "C:\\vorik\\old", BMP)
    box = desk.message_box(title="保存")
    assert desk.message_text(box) == "C:\\vorik\\old.bmp は既に存在します。上書き保存しますか？"
    desk.answer(box, IDNO)
    desk.wait_for(lambda: not desk.windows("#32770"), what="the question closed")
    desk.key("Right")  # handled after the answer: a write would have happened by now
    desk.caption_becomes("640x480   (9,39)")
    assert old.read_bytes() == b"not a picture"
    desk.key("Left")
    desk.caption_becomes("640x480   (8,39)")

    save_as(desk, "C:\\vorik\\old", BMP)
    desk.answer(desk.message_box(title="保存"), IDYES)
    desk.wait_for(lambda: old.read_bytes() != b"not a picture", what="the file replaced")
    assert capture_matches(old)


def test_without_the_image_writer_only_bmp_is_written(desk):
    # A copy on the system's search path is never loaded: only the program's own folder counts.
    (desk.appdir / "TransG32.dll").rename(desk.prefix / "drive_c/windows/system32/TransG32.dll")
    desk.start()
    desk.wait_for(lambda: desk.caption() == "640x480   (8,39)", what="the frame laid out")
    desk.wait_for(lambda: desk.focus()["focus"] == desk.window(cls="VorikFrame")["hwnd"],
                  what="the keys on the frame")  # else the first S is lost
    save_as(desk, "C:\\vorik\\lost", PNG)
    box = desk.message_box(title="png保存")  # the PNG fails, and says so
    assert desk.message_text(box) == "正しく保存できていない可能性があります"
    desk.answer(box, IDOK)
    desk.wait_for(lambda: not desk.windows("#32770"), what="the dialog closed")
    save_as(desk, "C:\\vorik\\kept", BMP)
    desk.wait_for((desk.appdir / "kept.bmp").exists, what="the BMP written")
    assert not (desk.appdir / "lost.png").exists()
    assert not desk.windows("#32770")  # and the BMP needed no message


def frame_takes_the_keys_back(desk):
    """After L's folder window has appeared: the frame is in front again and has the keyboard,
    as a key that moves it shows (and one that moves it back). The keys go as Windows routes
    typed ones: the window manager here keeps its own keyboard focus on the folder window, which
    no Windows call of another program moves."""
    frame = desk.window(cls="VorikFrame")
    desk.wait_for(lambda: (f := desk.focus())["foreground"] == frame["hwnd"]
                  and f["active"] == frame["hwnd"] and f["focus"] == frame["hwnd"],
                  what=lambda: f"the frame active again, have {desk.focus()} "
                               f"(frame {frame['hwnd']}; windows "
                               f"{[summary(w) for w in desk.windows(visible_only=False)]})")
    caption = desk.caption()
    desk.send_keys(VK_DOWN)
    desk.wait_for(lambda: desk.caption() != caption, what="the frame moved by the key")
    desk.send_keys(VK_UP)
    desk.caption_becomes(caption)


def test_log_mode_saves_every_c_into_the_log_folder(vorik):
    desk = vorik
    log_folder = desk.prefix / "drive_c" / "Vorik_Data"
    assert not log_folder.exists()
    desk.key("l")
    box = desk.message_box(title="Vorik")
    assert desk.message_text(box) == (
        "ログモードを開始します\r\n\r\n"
        "以降、[C]キーを押す度に、C:\\Vorik_Data フォルダにキャプチャが保存されます\r\n"
        "(.png形式)※形式は設定ウィンドウ([O]キー)で変更できます\r\n"
        "もう一度[L]キーを押すとログモードは解除されます")
    assert log_folder.is_dir()
    desk.answer(box, IDOK)
    # The folder window opens on the log folder. It comes to the front, whatever start it is
    # asked for (Wine's file window, like the shell's, ignores the minimised, not-activated one),
    # and the frame takes the activation back by itself: the next key is the frame's.
    close_the_log_folder(desk)

    # Every dated name of the minutes around now is taken already, so each capture must take
    # the next free "_2", "_3" name and leave the taken files alone.
    now = time.time()
    taken = {time.strftime("%y%m%d_%H%M%S", time.localtime(now + d)) + ".png"
             for d in range(-60, 240)}
    for name in taken:
        (log_folder / name).write_bytes(b"taken")

    def new_files():
        return sorted(p.name for p in log_folder.glob("*.png") if p.name not in taken)
    desk.key("c", "c")  # two captures within a second or two: never overwritten
    desk.wait_for(lambda: len(new_files()) == 2, what=lambda: f"two log files, have {new_files()}")
    for name in new_files():
        stem, suffix = re.fullmatch(r"(\d{6}_\d{6})_(\d+)\.png", name).groups()
        assert stem + ".png" in taken and int(suffix) >= 2, name
        assert capture_matches(log_folder / name)
    assert len({re.sub(r"_\d+\.png$", "", n) for n in new_files()}) <= 2
    assert all((log_folder / name).read_bytes() == b"taken" for name in taken)
    logged = set(new_files())

    # The timed capture, S and P save nothing to the log. The timed capture is seen to happen:
    # moved by a pixel first, the clipboard then holds the picture from the new place.
    desk.key("Right")
    desk.caption_becomes("640x480   (9,39)")
    desk.key("t")
    desk.wait_for(lambda: (i := desk.clipboard_image()) is not None and i.size == (640, 480)
                  and i.getpixel((0, 0)) == expected_pattern(9, 39)
                  and i.getpixel((639, 479)) == expected_pattern(648, 518), timeout=15,
                  what="the timed capture on the clipboard")
    desk.key("s")
    desk.probe("command", save_dialog(desk)["hwnd"], IDCANCEL)
    desk.wait_for(lambda: not desk.windows("#32770"), what="the dialog closed")
    desk.key("p")
    printing = desk.wait_for(lambda: desk.windows(cls="VorikPrint") or desk.windows(title="印刷"),
                             what="the print dialog")
    if printing[0]["class"] == "#32770":  # no printer on this machine: its message first
        desk.answer(printing[0], IDOK)
    desk.probe("command", desk.window(cls="VorikPrint")["hwnd"], IDCANCEL)
    desk.wait_for(lambda: not desk.windows(cls="VorikPrint"), what="the print dialog closed")
    desk.key("Left")  # the keys are the frame's again, after all of them
    desk.caption_becomes("640x480   (8,39)")
    assert set(new_files()) == logged

    desk.key("l")
    box = desk.message_box(title="Vorik")
    assert desk.message_text(box) == "ログモードを終了します"
    desk.answer(box, IDOK)
    desk.wait_for(lambda: not desk.windows("#32770"), what="the message closed")
    desk.wait_for(lambda: desk.focus()["focus"] == desk.window(cls="VorikFrame")["hwnd"],
                  what="the keys back with the frame")
    desk.key("c", "Right")  # the capture's handler has run once the move shows
    desk.caption_becomes("640x480   (9,39)")
    desk.clipboard_has()
    assert set(new_files()) == logged


def test_a_png_that_cannot_be_written_says_so(vorik):
    desk = vorik
    (desk.appdir / "taken.png").mkdir()  # a folder where the file should go
    save_as(desk, "C:\\vorik\\taken", PNG)
    box = desk.message_box(title="png保存")
    assert desk.message_text(box) == "正しく保存できていない可能性があります"
    desk.answer(box, IDOK)
    assert (desk.appdir / "taken.png").is_dir()


def test_folders_from_the_settings_folder_and_tlpath(desk):
    # The first line of tlpath.txt beside the program, in the ANSI code page, names the folder
    # under which the log folder is made; blanks and Japanese characters included.
    base = desk.prefix / "drive_c" / "ログ 保存"
    base.mkdir()
    (desk.appdir / "tlpath.txt").write_bytes("C:\\ログ 保存\\\r\nC:\\ignored\\\r\n".encode("cp932"))
    # Nothing makes the settings folder beforehand: a first run, which finds no settings file.
    settings = desk.prefix / "drive_c/users" / getpass.getuser() / "AppData/Roaming/vorik"
    assert desk.settings_file.parent == settings and not settings.exists()
    desk.record_opened_pages()  # the first run opens the manual
    desk.start(first_run=True, wait_class=None)
    desk.answer(desk.message_box(title="Vorik", timeout=20), IDOK)
    desk.window(cls="VorikFrame")
    desk.wait_for(lambda: desk.caption() == "640x480   (8,39)", what="the frame laid out")
    assert settings.is_dir()  # named after the program's folder, made at start
    desk.xdotool("search", "--name", "^Vorik$", "windowactivate")
    desk.wait_for(lambda: desk.focus()["foreground"] == desk.window(cls="VorikFrame")["hwnd"],
                  what="the frame in front")

    desk.key("l")
    box = desk.message_box(title="Vorik")
    assert "C:\\ログ 保存\\Vorik_Data フォルダにキャプチャが保存されます" in desk.message_text(box)
    assert (base / "Vorik_Data").is_dir()
    desk.answer(box, IDOK)
    # The folder window gets the whole path as one argument.
    desk.window(cls="ExplorerWClass", title="Vorik_Data")


def start_in_log_mode(desk, prefix, by_sequence):
    """Starts with the log naming from the settings file and switches log mode on."""
    lines = ["8.00.0000", "9840", "7905", "0", "0", "0", "", "", "", "0", "640", "480", "0",
             prefix, str(not by_sequence), str(by_sequence), "0", "0", "0", "30"] + [""] * 9
    desk.settings_file.parent.mkdir(parents=True, exist_ok=True)
    desk.settings_file.write_bytes("".join(l + "\r\n" for l in lines).encode("cp932"))
    desk.start()
    desk.wait_for(lambda: desk.caption() == "640x480   (8,39)", what="the frame laid out")
    desk.key("l")
    desk.answer(desk.message_box(title="Vorik"), IDOK)
    return close_the_log_folder(desk)


def close_the_log_folder(desk):
    """After L's start message: the folder window is up, the keys are back on the frame while it
    still is, and it is closed. The log folder."""
    folder = desk.window(cls="ExplorerWClass", title="Vorik_Data")
    frame_takes_the_keys_back(desk)
    desk.close_window(folder)
    desk.wait_for(lambda: not desk.windows(cls="ExplorerWClass"), what="the folder window closed")
    return desk.prefix / "drive_c" / "Vorik_Data"


@pytest.mark.parametrize("flags", [None, "+h", "+s", "folder"],
                         ids=["empty", "hidden", "system", "folder"])
def test_log_sequence_names_continue_after_the_highest(desk, flags):
    log_folder = desk.prefix / "drive_c" / "Vorik_Data"
    first = "000.png"
    if flags == "folder":
        # A folder of the next name is taken too: the captures go to the names after it, and no
        # save fails on it.
        (log_folder / "000.png").mkdir(parents=True)
        first = "001.png"
    elif flags:
        # A hidden or system file is a name taken all the same: it is not written over.
        log_folder.mkdir()
        (log_folder / "004.png").write_bytes(b"kept")
        set_attributes(desk, "C:\\Vorik_Data\\004.png", flags)
        first = "005.png"
    start_in_log_mode(desk, "", by_sequence=True)
    desk.key("c")
    desk.wait_for((log_folder / first).exists, what=first)
    second = f"{int(first[:3]) + 1:03}.png"
    desk.key("c")
    desk.wait_for((log_folder / second).exists, what=second)
    assert capture_matches(log_folder / first) and capture_matches(log_folder / second)
    assert not desk.windows("#32770"), "a message box after the saves"
    if flags == "folder":
        assert (log_folder / "000.png").is_dir()
    elif flags:
        assert (log_folder / "004.png").read_bytes() == b"kept"


def test_log_sequence_used_up_asks_for_another_prefix(desk):
    log_folder = desk.prefix / "drive_c" / "Vorik_Data"
    log_folder.mkdir()
    (log_folder / "cap999.png").write_bytes(b"")
    start_in_log_mode(desk, "cap", by_sequence=True)
    desk.key("c")
    box = desk.message_box(title="Vorik")
    assert desk.message_text(box) == "ログモードのファイル名頭文字を変更して下さい"
    desk.answer(box, IDOK)
    options = desk.window(cls="VorikOptions")  # so the prefix can be changed
    assert desk.window(cls="VorikFrame")["minimized"]
    desk.close_window(options)
    desk.wait_for(lambda: not desk.window(cls="VorikFrame")["minimized"], what="the frame back")
    assert sorted(p.name for p in log_folder.iterdir()) == ["cap999.png"]
