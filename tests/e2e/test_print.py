"""Printing: the P command, the print dialog and the pages a PDF queue receives."""
import getpass
import os
import shutil
import subprocess
import time
from pathlib import Path

import pytest
from PIL import Image

from vorik_e2e.harness import expected_pattern, hwnd_of

QUEUE = "PDF"
PDF_DIR = Path(os.path.expanduser("~")) / "PDF"  # cups-pdf's "Out ${HOME}/PDF" for the job's user
NO_PRINTER = "プリンタが接続されていないか、プリンタドライバがインストールされていません"
IDOK, IDCANCEL = 1, 2
COMBO, PROPERTIES, TEXT, UP, DOWN, LABEL_BOOL = 303, 305, 306, 307, 308, 309
CB_GETCURSEL, CB_SETCURSEL, CB_GETCOUNT, WM_COMMAND, CBN_SELENDOK = 0x147, 0x14E, 0x146, 0x111, 9
CAPTURE = (640, 480)
HOLE = (8, 39)
RENDER_DPI = 72  # pdftoppm pixels per inch: one pixel per point


def _lpstat(*args):
    return subprocess.run(["lpstat", *args], capture_output=True, text=True, timeout=10)


@pytest.fixture(scope="session")
def pdf_queue():
    """CUPS with the PDF queue as the default printer. cupsd is a shared system service: it is
    started only when not running and never stopped here."""
    for tool in ("cupsd", "lpadmin", "lpstat", "pdftoppm"):
        if not shutil.which(tool) and not Path("/usr/sbin", tool).exists():
            pytest.fail(f"{tool} is missing: install cups, cups-client, cups-bsd, "
                        "printer-driver-cups-pdf and poppler-utils")
    if _lpstat("-r").stdout.strip() != "scheduler is running":
        subprocess.run(["/usr/sbin/cupsd"], check=False, timeout=30)
        deadline = time.monotonic() + 20
        while _lpstat("-r").stdout.strip() != "scheduler is running":
            if time.monotonic() > deadline:
                pytest.fail("cupsd did not start: " + _lpstat("-r").stdout + _lpstat("-r").stderr)
            time.sleep(0.2)
    if _lpstat("-p", QUEUE).returncode != 0:
        subprocess.run(["lpadmin", "-p", QUEUE, "-v", "cups-pdf:/", "-E", "-m",
                        "lsb/usr/cups-pdf/CUPS-PDF_opt.ppd"], check=True, timeout=30)
    subprocess.run(["lpadmin", "-d", QUEUE], check=True, timeout=30)
    return QUEUE


def pdf_state():
    return {p: (p.stat().st_mtime_ns, p.stat().st_size) for p in PDF_DIR.glob("*.pdf")}


def wait_new_pdf(before, timeout=60):
    """The PDF a job wrote after the snapshot, once cups-pdf has finished writing it."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        fresh = [p for p, s in pdf_state().items() if before.get(p) != s]
        if fresh:
            path = fresh[0]
            size = -1
            while size != path.stat().st_size:  # complete when the size holds still
                size = path.stat().st_size
                time.sleep(1)
            return path
        time.sleep(0.5)
    raise AssertionError(f"no new PDF in {PDF_DIR} within {timeout} s")


def pages_of(pdf, out_dir):
    subprocess.run(["pdftoppm", "-r", str(RENDER_DPI), "-png", str(pdf), str(out_dir / "page")],
                   check=True, timeout=60)
    return [Image.open(p).convert("RGB") for p in sorted(out_dir.glob("page*.png"))]


def image_box(page):
    """The bounding box of what is not white on the page."""
    mask = page.point(lambda v: 255 if v < 240 else 0).convert("L")
    return mask.getbbox()


@pytest.fixture
def printing(pdf_queue, desk):
    """vorik started after CUPS has the queue, so Wine lists the printer."""
    desk.start()
    desk.caption_becomes("640x480   (8,39)")
    desk.mouse_move(1200, 1000)
    return desk


def open_dialog(desk, key="p"):
    desk.key(key)
    return desk.window(cls="VorikPrint", timeout=20)


def choice_file(desk):
    return (desk.prefix / "drive_c/users" / getpass.getuser() / "AppData/Roaming/vorik"
            / "tlprtvorik")


def test_dialog_lists_the_printer_and_the_copies_buttons_follow_the_rules(printing):
    desk = printing
    dialog = open_dialog(desk)
    assert dialog["text"] == "印刷"
    combo = desk.child(dialog, id=COMBO)
    assert desk.probe("send", hwnd_of(combo), CB_GETCURSEL, 0, 0)["result"] == 0
    assert desk.text(combo) == QUEUE
    box = desk.child(dialog, id=TEXT)
    cases = [("1", UP, "2"), ("3", DOWN, "1"), ("2", DOWN, "1"), ("999", UP, "1000"),
             ("2.5", UP, "3.5"), ("abc", UP, "1")]
    for start, button, expected in cases:
        desk.probe("settext", hwnd_of(box), start)
        desk.probe("command", hwnd_of(dialog), button)
        desk.wait_for(lambda: desk.text(box) == expected,
                      what=lambda: f"{start} -> {expected}, have {desk.text(box)!r}")
    desk.probe("settext", hwnd_of(box), "７")
    desk.probe("command", hwnd_of(dialog), IDCANCEL)
    desk.wait_for(lambda: not desk.windows(cls="VorikPrint"), what="the dialog hidden")
    assert desk.text(box) == "7"  # narrowed on closing, cancel too
    assert desk.text(desk.child(dialog, id=LABEL_BOOL)) == "1"


def print_once(desk, tmp_path):
    before = pdf_state()
    dialog = open_dialog(desk)
    desk.probe("command", hwnd_of(dialog), IDOK)
    return pages_of(wait_new_pdf(before), tmp_path)


def check_picture(page, left, top, scale, samples):
    for x, y in samples:
        px = page.getpixel((left + round(x * scale), top + round(y * scale)))
        want = expected_pattern(HOLE[0] + x, HOLE[1] + y)
        assert all(abs(a - b) <= 24 for a, b in zip(px, want)), ((x, y), px, want)


def test_print_puts_a_small_capture_at_natural_size_top_left(printing, tmp_path):
    desk = printing
    # 320 x 240 pixels: below the fit rule's limit on any usual paper.
    desk.set_pos(desk.window(cls="VorikFrame"), 0, 0, 336, 287)
    desk.caption_becomes("320x240   (8,39)")
    pages = print_once(desk, tmp_path)
    assert len(pages) == 1
    left, top, right, bottom = image_box(pages[0])
    # 320 x 240 pixels at 96 dpi are 240 x 180 points; the printable area starts at the corner
    # or within the printer's margin.
    scale = RENDER_DPI / 96
    assert abs((right - left) - 320 * scale) <= 3, (left, top, right, bottom)
    assert abs((bottom - top) - 240 * scale) <= 3, (left, top, right, bottom)
    assert left < 40 and top < 40, (left, top)
    check_picture(pages[0], left, top, scale, ((50, 50), (200, 30), (300, 220)))


def test_print_scales_a_large_capture_to_the_printable_width(printing, tmp_path):
    desk = printing
    # 640 x 480 pixels exceed 57 % of the printable width: scaled to fill it, aspect kept.
    pages = print_once(desk, tmp_path)
    assert len(pages) == 1
    page = pages[0]
    left, top, right, bottom = image_box(page)
    width = right - left
    assert width > 640 * RENDER_DPI / 96 + 20, (left, top, right, bottom)
    assert abs((bottom - top) - width * 3 / 4) <= 3, (left, top, right, bottom)
    assert abs(left - (page.width - right)) <= 40 and top < 40, (left, top, right, bottom)
    check_picture(page, left, top, width / 640, ((100, 100), (300, 50), (500, 400)))


def test_three_copies_give_three_equal_pages(printing, tmp_path):
    desk = printing
    before = pdf_state()
    dialog = open_dialog(desk)
    desk.probe("settext", hwnd_of(desk.child(dialog, id=TEXT)), "３")
    desk.probe("command", hwnd_of(dialog), IDOK)
    pages = pages_of(wait_new_pdf(before), tmp_path)
    assert len(pages) == 3
    boxes = [image_box(p) for p in pages]
    assert boxes[0] is not None and boxes.count(boxes[0]) == 3, boxes


@pytest.mark.parametrize("how", ["cancel", "close box", "escape"])
def test_cancel_prints_nothing(printing, how):
    desk = printing
    before = pdf_state()
    dialog = open_dialog(desk)
    if how == "cancel":
        desk.probe("command", hwnd_of(dialog), IDCANCEL)
    elif how == "close box":
        desk.close_window(dialog)
    else:
        desk.key("Escape")
    desk.wait_for(lambda: not desk.windows(cls="VorikPrint"), what="the dialog hidden")
    assert desk.windows(cls="VorikPrint", visible_only=False), "the dialog was destroyed"
    time.sleep(5)  # a job would reach cups-pdf within this time (the print tests wait less)
    assert pdf_state() == before
    assert _lpstat("-o", QUEUE).stdout.strip() == ""


def test_list_click_writes_the_choice_file_and_a_gone_printer_falls_back(pdf_queue, desk):
    path = choice_file(desk)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(b"Gone, printer\r\n\r\n\r\n\r\n\r\n")
    desk.start()
    desk.caption_becomes("640x480   (8,39)")
    dialog = open_dialog(desk)
    combo = desk.child(dialog, id=COMBO)
    assert desk.text(combo) == QUEUE  # the current (default) printer
    assert path.read_bytes() == b"Gone, printer\r\n\r\n\r\n\r\n\r\n"  # the load does not write
    desk.probe("send", hwnd_of(combo), CB_SETCURSEL, 0, 0)
    desk.probe("post", hwnd_of(dialog), WM_COMMAND, (CBN_SELENDOK << 16) | COMBO, hwnd_of(combo))
    desk.wait_for(lambda: path.read_bytes() == b"PDF\r\n\r\n\r\n\r\n\r\n",
                  what=lambda: f"choice file {path.read_bytes()!r}")
    desk.probe("command", hwnd_of(dialog), IDCANCEL)


def test_no_printer_shows_the_message(desk):
    # A CUPS server that does not exist: Wine finds no printer at all.
    desk.env["CUPS_SERVER"] = str(desk.dir / "no-cups.sock")
    desk.start()
    desk.caption_becomes("640x480   (8,39)")
    desk.key("p")
    box = desk.message_box(title="印刷", timeout=20)
    assert desk.message_text(box) == NO_PRINTER
    desk.answer(box, IDOK)
    dialog = desk.window(cls="VorikPrint", timeout=20)
    assert desk.text(desk.child(dialog, id=COMBO)) == ""
    desk.probe("command", hwnd_of(dialog), IDOK)  # printing to no printer must not crash
    desk.wait_for(lambda: not desk.windows(cls="VorikPrint"), what="the dialog hidden")
    time.sleep(1)
    assert desk.programs[0].poll() is None, "vorik ended"
    assert desk.windows(cls="VorikFrame")


def test_properties_button_returns_to_the_dialog(printing):
    desk = printing
    dialog = open_dialog(desk)
    desk.probe("command", hwnd_of(dialog), PROPERTIES)
    time.sleep(2)
    # Whatever sheet the system shows is closed; the dialog then still answers.
    for sheet in desk.windows(cls="#32770"):
        desk.close_window(sheet)
    desk.probe("command", hwnd_of(dialog), IDCANCEL)
    desk.wait_for(lambda: not desk.windows(cls="VorikPrint"), what="the dialog hidden")
    assert desk.programs[0].poll() is None, "vorik ended"


@pytest.fixture(scope="session")
def second_queue(pdf_queue):
    """A second PDF printer, so that a choice between printers can be seen."""
    if _lpstat("-p", "PDF2").returncode != 0:
        subprocess.run(["lpadmin", "-p", "PDF2", "-v", "cups-pdf:/", "-E", "-m",
                        "lsb/usr/cups-pdf/CUPS-PDF_opt.ppd"], check=True, timeout=30)
    return "PDF2"


def completed_jobs():
    return set(_lpstat("-W", "completed", "-o").stdout.split("\n"))


def print_and_find_queue(desk, dialog):
    """Prints from the open dialog and returns the queue the job went to."""
    before = completed_jobs()
    desk.probe("command", hwnd_of(dialog), IDOK)
    desk.wait_for(lambda: completed_jobs() - before, timeout=60, what="a finished job")
    job = (completed_jobs() - before).pop().split()[0]  # "PDF2-17"
    return job.rsplit("-", 1)[0]


def test_the_chosen_printer_is_remembered_and_sticks_even_after_cancel(second_queue, desk):
    path = choice_file(desk)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(b"PDF2\r\n\r\n\r\n\r\n\r\n")  # chosen in an earlier run
    desk.start()
    desk.caption_becomes("640x480   (8,39)")
    dialog = open_dialog(desk)
    combo = desk.child(dialog, id=COMBO)
    assert desk.text(combo) == "PDF2"
    assert print_and_find_queue(desk, dialog) == "PDF2"

    # Another printer picked, then Cancel: nothing prints, but the choice holds.
    dialog = open_dialog(desk)
    for index in range(desk.probe("send", hwnd_of(combo), CB_GETCOUNT, 0, 0)["result"]):
        desk.probe("send", hwnd_of(combo), CB_SETCURSEL, index, 0)
        if desk.text(combo) == QUEUE:
            break
    assert desk.text(combo) == QUEUE
    desk.probe("post", hwnd_of(dialog), WM_COMMAND, (CBN_SELENDOK << 16) | COMBO, hwnd_of(combo))
    desk.wait_for(lambda: path.read_bytes() == QUEUE.encode() + b"\r\n" * 5, what="the choice file")
    before = completed_jobs()
    desk.probe("command", hwnd_of(dialog), IDCANCEL)
    desk.wait_for(lambda: not desk.windows(cls="VorikPrint"), what="the dialog hidden")
    dialog = open_dialog(desk)
    assert desk.text(desk.child(dialog, id=COMBO)) == QUEUE
    assert completed_jobs() == before
    assert print_and_find_queue(desk, dialog) == QUEUE
