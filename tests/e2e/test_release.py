"""The release: the installer installs per user, the installed program runs and captures, and
the uninstaller removes what it installed and leaves the user's settings."""
import getpass
import os
import zipfile
from pathlib import Path

from vorik_e2e.harness import dist_dir, expected_pattern
from vorik_e2e.peres import RT_GROUP_ICON, Resources

RELEASE = Path(os.environ.get("VORIK_RELEASE")
               or Path(__file__).resolve().parents[2] / "build" / "release")
FILES = ["vorik.exe", "tlenlist.exe", "TransG32.dll", "help.htm", "capt.wav"]


def test_the_zip_holds_the_programs_and_a_read_me():
    with zipfile.ZipFile(RELEASE / "vorik-8.00-win64.zip") as z:
        names = sorted(Path(n).name for n in z.namelist() if not n.endswith("/"))
    assert names == sorted(FILES + ["readme.txt"])


def icon_images(path):
    """The images of a file's first icon group, as (width, bytes) in the group's order."""
    res = Resources(path)
    groups = res.ids(RT_GROUP_ICON)
    return [(i.width, i.data) for i in res.icon_group(groups[0])] if groups else []


def shortcut_icon(path):
    """The icon location and index a shell link (.lnk) names, or None when it names none."""
    data = Path(path).read_bytes()
    flags = int.from_bytes(data[0x14:0x18], "little")
    index = int.from_bytes(data[0x38:0x3C], "little", signed=True)
    at = 0x4C
    if flags & 0x01:  # an item id list
        at += 2 + int.from_bytes(data[at:at + 2], "little")
    if flags & 0x02:  # link info
        at += int.from_bytes(data[at:at + 4], "little")
    unicode = bool(flags & 0x80)
    # The strings follow in a fixed order, each only when its flag is set.
    for flag in (0x04, 0x08, 0x10, 0x20, 0x40):
        if not flags & flag:
            continue
        count = int.from_bytes(data[at:at + 2], "little")
        size = count * 2 if unicode else count
        text = data[at + 2:at + 2 + size].decode("utf-16-le" if unicode else "latin-1")
        at += 2 + size
        if flag == 0x40:
            return text.rstrip("\0"), index
    return None


def test_installer_carries_the_program_icon():
    assert icon_images(RELEASE / "vorik-8.00-setup.exe") == icon_images(dist_dir() / "vorik.exe")


def test_installer_installs_runs_and_uninstalls_keeping_the_settings(desk):
    user = desk.prefix / "drive_c/users" / getpass.getuser()
    installed = user / "AppData/Local/Programs/Vorik"
    menu = user / "AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Vorik"
    desk.wine(str(RELEASE / "vorik-8.00-setup.exe"), "/S", timeout=120)
    desk.wait_for(lambda: all((installed / f).exists() for f in FILES + ["uninstall.exe"]),
                  what="the programs installed")
    assert (menu / "Vorik.lnk").exists()
    location = shortcut_icon(menu / "Vorik.lnk")
    assert location is not None and location[0].lower().endswith("\\vorik.exe"), location
    assert location[1] == 0
    assert icon_images(installed / "uninstall.exe") == icon_images(dist_dir() / "vorik.exe")

    windows_path = "C:\\users\\" + getpass.getuser() + "\\AppData\\Local\\Programs\\Vorik\\vorik.exe"
    desk.start(windows_path, wait_class=None)
    desk.answer(desk.message_box(title="Vorik", timeout=20), 1)  # its first run
    desk.caption_becomes("640x480   (8,39)")
    desk.mouse_move(1200, 1000)
    desk.key("c")
    image = desk.wait_for(lambda: desk.clipboard_image(), what="a capture on the clipboard")
    assert image.size == (640, 480)
    assert all(image.getpixel((x, y)) == expected_pattern(8 + x, 39 + y)
               for x in range(0, 640, 13) for y in range(0, 480, 11))
    desk.close_window(desk.window(cls="VorikFrame"))
    desk.wait_for(lambda: desk.programs[-1].poll() is not None, what="the program ended")
    settings = user / "AppData/Roaming/Vorik/Vorik7.ini"
    assert settings.exists()

    desk.wine(str(installed / "uninstall.exe").replace(str(desk.prefix / "drive_c"), "C:"), "/S",
              timeout=120)
    desk.wait_for(lambda: not installed.exists() and not menu.exists(), timeout=30,
                  what="the programs and the menu entry removed")
    assert settings.exists()  # the user's settings stay
