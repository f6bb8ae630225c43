"""What the built files carry besides code: the icon, the version information and the manifest,
read from the files themselves; and the icon the frame's window class really has, under Wine."""
import io
import os
import re
import xml.etree.ElementTree as ET
from pathlib import Path

import pytest
from PIL import Image

from vorik_e2e.harness import dist_dir, hwnd_of
from vorik_e2e.peres import RT_GROUP_ICON, RT_MANIFEST, Resources

REPO = Path(__file__).resolve().parents[2]
RELEASE = Path(os.environ.get("VORIK_RELEASE") or REPO / "build" / "release")
ICON_SIZES = [16, 20, 24, 32, 40, 48, 64, 256]
WINDOWS_SETTINGS_2016 = "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}"
WINDOWS_SETTINGS_2005 = "{http://schemas.microsoft.com/SMI/2005/WindowsSettings}"
ASM_V3 = "{urn:schemas-microsoft-com:asm.v3}"
VFT_APP, VFT_DLL = 1, 2


def version_header():
    """The numbers and the text of the one version header everything is made from."""
    text = (REPO / "src" / "version.h").read_text()
    value = lambda name: re.search(rf"#define {name} (\S+)", text).group(1).strip('"')
    return int(value("VORIK_VERSION_MAJOR")), int(value("VORIK_VERSION_MINOR")), \
        value("VORIK_VERSION_TEXT")


def rgba_rows(image):
    """An icon image (PNG, or a 32-bit DIB of doubled height) as rows of (r, g, b, a)."""
    if image.is_png:
        png = Image.open(io.BytesIO(image.data)).convert("RGBA")
        return [[png.getpixel((x, y)) for x in range(png.width)] for y in range(png.height)]
    header = image.data[:40]
    width = int.from_bytes(header[4:8], "little", signed=True)
    bits = int.from_bytes(header[14:16], "little")
    assert bits == 32, f"a {bits}-bit image"
    pixels = image.data[40:40 + width * width * 4]
    rows = [[(pixels[i + 2], pixels[i + 1], pixels[i], pixels[i + 3])
             for i in range(y * width * 4, (y + 1) * width * 4, 4)] for y in range(width)]
    return rows[::-1]  # stored bottom up


# ------------------------------------------------------------- the files


def test_vorik_exe_icon_holds_every_size_in_32_bit_colour_with_a_see_through_middle():
    res = Resources(dist_dir() / "vorik.exe")
    groups = res.ids(RT_GROUP_ICON)
    assert groups and groups[0] == 1, groups  # the first group is the one the shell shows
    images = res.icon_group(1)
    assert [(i.width, i.height) for i in images] == [(s, s) for s in ICON_SIZES]
    for image in images:
        assert image.bit_count == 32, image.width
        # PNG where the size allows it, plain bitmaps below (older readers of small icons).
        assert image.is_png == (image.width == 256), image.width
        rows = rgba_rows(image)
        size = image.width
        assert len(rows) == size and all(len(r) == size for r in rows)
        centre = rows[size * 5 // 8][size // 2]
        assert centre[3] == 0, f"{size}: the middle is not see-through: {centre}"
        # The frame itself is opaque: the middle of each side, and the title strip.
        for x, y in [(size // 2, 1), (1, size * 5 // 8), (size - 2, size * 5 // 8),
                     (size // 2, size - 2)]:
            assert rows[y][x][3] == 255, (size, x, y, rows[y][x])


def test_tlenlist_has_the_grey_variant_and_the_dll_no_icon():
    res = Resources(dist_dir() / "tlenlist.exe")
    images = res.icon_group(res.ids(RT_GROUP_ICON)[0])
    assert [i.width for i in images] == [16, 24, 32, 48, 256]
    program = {i.width: rgba_rows(i) for i in Resources(dist_dir() / "vorik.exe").icon_group(1)}
    for image in images:
        rows = rgba_rows(image)
        r, g, b, a = rows[1][image.width // 2]
        assert a == 255 and max(r, g, b) - min(r, g, b) < 32, "the title strip is grey"
        # The same shape as the program's icon: alpha for alpha.
        assert [[p[3] for p in row] for row in rows] == \
            [[p[3] for p in row] for row in program[image.width]]
    assert Resources(dist_dir() / "TransG32.dll").ids(RT_GROUP_ICON) == []


@pytest.mark.parametrize("name, file_type, english", [
    ("vorik.exe", VFT_APP, "Vorik screen-area capture"),
    ("tlenlist.exe", VFT_APP, "Vorik component registration"),
    ("TransG32.dll", VFT_DLL, "Vorik image writer (PNG and JPEG)"),
])
def test_version_information_agrees_with_the_version_header(name, file_type, english):
    major, minor, text = version_header()
    info = Resources(dist_dir() / name).version_info()
    assert info is not None, f"{name} has no version resource"
    assert info.file_version == info.product_version == (major, minor, 0, 0)
    assert info.file_type == file_type
    assert info.translations == [(0x0411, 1200), (0x0409, 1200)]
    assert set(info.strings) == {"041104B0", "040904B0"}
    for table in info.strings.values():
        assert table["FileVersion"] == table["ProductVersion"] == text
        assert table["ProductName"] == "Vorik"
        assert table["OriginalFilename"] == name
    japanese = info.strings["041104B0"]["FileDescription"]
    assert info.strings["040904B0"]["FileDescription"] == english
    # The Japanese description is Japanese, not a copy of the English one.
    assert japanese.startswith("Vorik ") and any(ord(c) > 0x3000 for c in japanese), japanese


def test_the_release_files_are_named_after_the_version_text():
    text = version_header()[2]
    for name in (f"vorik-{text}-win64.zip", f"vorik-{text}-setup.exe"):
        assert (RELEASE / name).is_file(), name


def test_vorik_manifest_declares_per_monitor_dpi_awareness():
    manifest = Resources(dist_dir() / "vorik.exe").get(RT_MANIFEST, 1)
    assert manifest is not None, "no manifest at the id the loader reads"
    root = ET.fromstring(manifest)
    # Windows 10 1607 and later read the list, the first form they know winning; older systems
    # read true/pm (per monitor on 8.1, system-aware before it).
    awareness = [e.text.strip() for e in root.iter(WINDOWS_SETTINGS_2016 + "dpiAwareness")]
    assert [[t.strip() for t in a.split(",")] for a in awareness] == [["PerMonitorV2", "PerMonitor"]]
    assert [e.text.strip() for e in root.iter(WINDOWS_SETTINGS_2005 + "dpiAware")] == ["true/pm"]


@pytest.mark.parametrize("name,level", [("vorik.exe", "asInvoker"),
                                        ("tlenlist.exe", "requireAdministrator")])
def test_each_program_asks_for_the_rights_it_needs(name, level):
    # tlenlist writes under HKLM; vorik needs nothing beyond the user's rights.
    manifest = Resources(dist_dir() / name).get(RT_MANIFEST, 1)
    assert manifest is not None, f"{name}: no manifest at the id the loader reads"
    levels = [e.get("level") for e in ET.fromstring(manifest).iter(ASM_V3 + "requestedExecutionLevel")]
    assert levels == [level]


def test_the_readme_shows_the_built_icon():
    readme = (REPO / "README.md").read_text()
    first = readme.splitlines()[0]
    picture = re.search(r'src="([^"]+\.png)"', first)
    assert picture, f"the README's first line shows no picture: {first!r}"
    shown = Image.open(REPO / picture.group(1)).convert("RGBA")
    built = rgba_rows(Resources(dist_dir() / "vorik.exe").icon_group(1)[-1])
    assert shown.size == (256, 256)
    assert [[shown.getpixel((x, y)) for x in range(256)] for y in range(256)] == built, \
        "docs/icon.png differs from the built icon: python3 assets/make_icon.py --png docs/icon.png"


# ------------------------------------------------------------- the window


def class_icon_pixels(desk, window, kinds=("big", "small")):
    """A window's icons as its own process sees them, each as (size, rows): by default the class
    icons (large, small); "window_big" and "window_small" are the window's own (WM_SETICON)."""
    answer = desk.probe("classicon", hwnd_of(window))
    icons = []
    for which in kinds:
        icon = answer[which]
        assert icon is not None, f"the class has no {which} icon"
        w, h, raw = icon["width"], icon["height"], bytes.fromhex(icon["bgra"])
        rows = [[(raw[i + 2], raw[i + 1], raw[i], raw[i + 3])
                 for i in range(y * w * 4, (y + 1) * w * 4, 4)] for y in range(h)]
        icons.append(((w, h), rows))
    return icons


@pytest.mark.parametrize("dpi, large, small", [(96, 32, 16), (144, 48, 24)])
def test_frame_window_class_has_our_icon_at_the_system_sizes(desk, dpi, large, small):
    # At 144 dpi the system's icon sizes are 48 and 24: the class takes those images from the
    # icon, not a stretched 32 and 16.
    if dpi != 96:
        desk.set_dpi(dpi)
    desk.start()
    frame = desk.window(cls="VorikFrame")
    ours = {i.width: rgba_rows(i) for i in Resources(dist_dir() / "vorik.exe").icon_group(1)}
    (big_size, big), (small_size, small_rows) = class_icon_pixels(desk, frame)
    assert big_size == (large, large)
    assert small_size == (small, small)
    assert big == ours[large]
    assert small_rows == ours[small]


def test_viewer_and_options_window_show_our_icon(desk):
    desk.start()
    ours = {i.width: rgba_rows(i) for i in Resources(dist_dir() / "vorik.exe").icon_group(1)}
    # Both are made at start (the options window hidden); each takes the frame's icons.
    for cls in ("VorikViewer", "VorikOptions"):
        window = desk.wait_for(lambda: desk.windows(cls=cls, visible_only=False),
                               what=f"a {cls} window")[0]
        (big_size, big), (small_size, small) = class_icon_pixels(
            desk, window, ("window_big", "window_small"))
        assert (big_size, small_size) == ((32, 32), (16, 16)), cls
        assert big == ours[32] and small == ours[16], cls
