"""Printing: the P command, the print dialog and the pages a PDF queue receives."""
import getpass
import os
import shutil
import subprocess
import tempfile
import time
from pathlib import Path

import pytest
from PIL import Image, ImageChops

from vorik_e2e import harness
from vorik_e2e.harness import expected_pattern, hwnd_of, stop_process, wait_until

QUEUE, SECOND_QUEUE = "PDF", "PDF2"  # queues of this run's own print server
NO_PRINTER = "プリンタが接続されていないか、プリンタドライバがインストールされていません"
IDOK, IDCANCEL = 1, 2
COMBO, PROPERTIES, TEXT, UP, DOWN, ANSWER_LABEL = 303, 305, 306, 307, 308, 309
CB_GETCURSEL, CB_SETCURSEL, CB_GETCOUNT, WM_COMMAND, CBN_SELENDOK = 0x147, 0x14E, 0x146, 0x111, 9
CAPTURE = (640, 480)
HOLE = (8, 39)
# The dialog's controls by id and class (the red hint and the properties button share 305), and
# their places in the client area at 100 % (left, top, width, height); the list's closed height
# follows its font.
CONTROLS = [(COMBO, "ComboBox", (64, 48, 233)), (305, "Static", (24, 80, 230, 28)),
            (PROPERTIES, "Button", (256, 80, 81, 25)), (TEXT, "Edit", (120, 128, 41, 28)),
            (UP, "Button", (160, 128, 33, 14)), (DOWN, "Button", (160, 142, 33, 14)),
            (IDOK, "Button", (176, 168, 81, 33)), (IDCANCEL, "Button", (264, 168, 81, 33))]
# The labels size themselves to their text in the 9-point font: only their corner is fixed.
LABELS = [(301, "プリンタ名", (64, 32)), (302, "印刷部数", (64, 128)),
          (ANSWER_LABEL, "*", (136, 176))]
LABEL_FONT_TWIPS = 180
# WM_DPICHANGED carries a pointer, so only a sender inside the program's process can deliver it.
RENDER_DPI = 72  # pdftoppm pixels per inch: one pixel per point
PDF_BACKEND_CONFIGS = Path("/etc/cups")  # where the PDF backend looks for a queue's own settings


class PrintServer:
    """A print server of this run's own: its own configuration, spool, state and socket, its PDF
    queues writing into its own folder. Nothing of the machine's printing changes: not the system
    server, not its queues, not its default printer. Clients reach it through CUPS_SERVER."""

    def __init__(self, root: Path):
        self.root = root
        self.socket = root / "cups.sock"
        self.pdf_dir = root / "pdf"
        self.env = dict(os.environ, CUPS_SERVER=str(self.socket))
        self.proc = None
        self.backend_configs = []

    def start(self):
        for tool in ("cupsd", "lpadmin", "lpstat", "pdftoppm"):
            if not shutil.which(tool) and not Path("/usr/sbin", tool).exists():
                pytest.fail(f"{tool} is missing: install cups, cups-client, cups-bsd, "
                            "printer-driver-cups-pdf and poppler-utils")
        for d in ("etc/ppd", "spool/tmp", "cache", "state/certs", "log", "pdf", "pdf-spool"):
            (self.root / d).mkdir(parents=True, exist_ok=True)
        (self.root / "cupsd.conf").write_text(f"""LogLevel warn
Listen {self.socket}
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
""")
        r = self.root
        (r / "cups-files.conf").write_text(f"""SystemGroup root
ServerRoot {r}/etc
RequestRoot {r}/spool
TempDir {r}/spool/tmp
CacheDir {r}/cache
StateDir {r}/state
AccessLog {r}/log/access_log
ErrorLog {r}/log/error_log
PageLog {r}/log/page_log
""")
        log = open(r / "log" / "cupsd.out", "wb")
        self.proc = subprocess.Popen(["/usr/sbin/cupsd", "-f", "-c", str(r / "cupsd.conf"),
                                      "-s", str(r / "cups-files.conf")],
                                     stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        log.close()
        deadline = time.monotonic() + 30
        while self.lpstat("-r").stdout.strip() != "scheduler is running":
            if self.proc.poll() is not None or time.monotonic() > deadline:
                self.stop()
                pytest.fail("the print server did not start: "
                            + (r / "log" / "cupsd.out").read_text(errors="replace")
                            + self._error_log())
            time.sleep(0.2)
        return self

    def _error_log(self):
        path = self.root / "log" / "error_log"
        return path.read_text(errors="replace")[-3000:] if path.exists() else ""

    def lpstat(self, *args):
        return subprocess.run(["lpstat", *args], env=self.env, capture_output=True, text=True,
                              timeout=10)

    def add_pdf_queue(self, name):
        """A PDF queue whose files land in this server's folder: the backend reads a queue's own
        settings from cups-pdf-<instance>.conf, named after this run so that runs never share one."""
        instance = f"vorik-e2e-{os.getpid()}-{name}"
        config = PDF_BACKEND_CONFIGS / f"cups-pdf-{instance}.conf"
        config.write_text(f"Out {self.pdf_dir}\nAnonDirName {self.pdf_dir}\n"
                          f"Spool {self.root / 'pdf-spool'}\nGrp root\nLog {self.root / 'log'}\n")
        self.backend_configs.append(config)
        subprocess.run(["lpadmin", "-p", name, "-v", f"cups-pdf:/{instance}", "-E", "-m",
                        "lsb/usr/cups-pdf/CUPS-PDF_opt.ppd"], env=self.env, check=True,
                       capture_output=True, timeout=30)
        return name

    def stop(self):
        if self.proc is not None:
            stop_process(self.proc, timeout=10)
        for config in self.backend_configs:
            config.unlink(missing_ok=True)


@pytest.fixture(scope="session")
def print_server():
    """This run's own print server with the PDF queue as its default printer."""
    machine_default = subprocess.run(["lpstat", "-d"], capture_output=True, text=True,
                                     timeout=10).stdout
    # Filters run as the print server's own user: its folders must be open to them.
    root = Path(tempfile.mkdtemp(prefix="vorik-cups-"))
    root.chmod(0o755)
    server = PrintServer(root)
    try:
        server.start()
        server.add_pdf_queue(QUEUE)
        subprocess.run(["lpadmin", "-d", QUEUE], env=server.env, check=True, capture_output=True,
                       timeout=30)
        yield server
    finally:
        server.stop()
        shutil.rmtree(root, ignore_errors=True)
    # The machine's own default printer is not ours to change.
    assert subprocess.run(["lpstat", "-d"], capture_output=True, text=True,
                          timeout=10).stdout == machine_default


def pdf_state(server):
    return {p: (p.stat().st_mtime_ns, p.stat().st_size) for p in server.pdf_dir.glob("*.pdf")}


def wait_new_pdf(server, before, timeout=60):
    """The PDF a job wrote after the snapshot, once its job has completed."""
    fresh = wait_until(lambda: [p for p, s in pdf_state(server).items() if before.get(p) != s],
                       timeout, interval=0.5, what=f"a new PDF in {server.pdf_dir}")
    # The backend writes the file, then the job completes: no job left means the file is whole.
    wait_until(lambda: server.lpstat("-o").stdout.strip() == "", 60, interval=0.5,
               what=lambda: f"the queue empty, have {server.lpstat('-o').stdout!r}")
    return fresh[0]


def pages_of(pdf, out_dir):
    subprocess.run(["pdftoppm", "-r", str(RENDER_DPI), "-png", str(pdf), str(out_dir / "page")],
                   check=True, timeout=60)
    return [Image.open(p).convert("RGB") for p in sorted(out_dir.glob("page*.png"))]


def image_box(page):
    """The bounding box of what is not white on the page."""
    mask = page.point(lambda v: 255 if v < 240 else 0).convert("L")
    return mask.getbbox()


def start_with(server, desk):
    """vorik started against this run's print server (Wine lists its printers at the start)."""
    desk.env["CUPS_SERVER"] = str(server.socket)
    desk.start()
    desk.caption_becomes("640x480   (8,39)")
    desk.mouse_move(1200, 1000)
    return desk


@pytest.fixture
def printing(print_server, desk):
    return start_with(print_server, desk)


def open_dialog(desk, key="p"):
    desk.key(key)
    return desk.window(cls="VorikPrint", timeout=20)


def choice_file(desk):
    return (desk.prefix / "drive_c/users" / getpass.getuser() / "AppData/Roaming/vorik"
            / "tlprtvorik")


def select_printer(desk, dialog, name):
    """Picks the printer by its name in the dialog's list, as a click would."""
    combo = desk.child(dialog, id=COMBO)
    names = []
    for index in range(desk.probe("send", hwnd_of(combo), CB_GETCOUNT, 0, 0)["result"]):
        desk.probe("send", hwnd_of(combo), CB_SETCURSEL, index, 0)
        names.append(desk.text(combo))
        if names[-1] == name:
            desk.probe("post", hwnd_of(dialog), WM_COMMAND, (CBN_SELENDOK << 16) | COMBO,
                       hwnd_of(combo))
            return index
    raise AssertionError(f"no printer {name!r} in the list: {names}")


def test_dialog_lists_the_printer_and_the_copies_buttons_follow_the_rules(printing):
    desk = printing
    dialog = open_dialog(desk)
    assert dialog["text"] == "印刷"
    combo = desk.child(dialog, id=COMBO)
    assert desk.text(combo) == QUEUE  # the default printer is the one shown
    index = desk.probe("send", hwnd_of(combo), CB_GETCURSEL, 0, 0)["result"]
    assert select_printer(desk, dialog, QUEUE) == index
    box = desk.child(dialog, id=TEXT)
    # ▲ stops at 999, the most copies a print takes.
    cases = [("1", UP, "2"), ("3", DOWN, "1"), ("2", DOWN, "1"), ("999", UP, "999"),
             ("998", UP, "999"), ("2.5", UP, "3.5"), ("abc", UP, "1")]
    for start, button, expected in cases:
        desk.probe("settext", hwnd_of(box), start)
        desk.probe("command", hwnd_of(dialog), button)
        desk.wait_for(lambda: desk.text(box) == expected,
                      what=lambda: f"{start} -> {expected}, have {desk.text(box)!r}")
    desk.probe("settext", hwnd_of(box), "７")
    desk.probe("command", hwnd_of(dialog), IDCANCEL)
    desk.wait_for(lambda: not desk.windows(cls="VorikPrint"), what="the dialog hidden")
    assert desk.text(box) == "7"  # narrowed on closing, cancel too
    assert desk.text(desk.child(dialog, id=ANSWER_LABEL)) == "1"


def print_once(server, desk, tmp_path, copies=None):
    before = pdf_state(server)
    dialog = open_dialog(desk)
    select_printer(desk, dialog, QUEUE)
    if copies is not None:
        desk.probe("settext", hwnd_of(desk.child(dialog, id=TEXT)), copies)
    desk.probe("command", hwnd_of(dialog), IDOK)
    return pages_of(wait_new_pdf(server, before), tmp_path)


def check_picture(page, left, top, scale, samples):
    for x, y in samples:
        px = page.getpixel((left + round(x * scale), top + round(y * scale)))
        want = expected_pattern(HOLE[0] + x, HOLE[1] + y)
        assert all(abs(a - b) <= 24 for a, b in zip(px, want)), ((x, y), px, want)


def test_print_puts_a_small_capture_at_natural_size_top_left(print_server, printing, tmp_path):
    desk = printing
    # 320 x 240 pixels: below the fit rule's limit on any usual paper.
    desk.set_pos(desk.window(cls="VorikFrame"), 0, 0, 336, 287)
    desk.caption_becomes("320x240   (8,39)")
    pages = print_once(print_server, desk, tmp_path)
    assert len(pages) == 1
    left, top, right, bottom = image_box(pages[0])
    # 320 x 240 pixels at 96 dpi are 240 x 180 points; the printable area starts at the corner
    # or within the printer's margin.
    scale = RENDER_DPI / 96
    assert abs((right - left) - 320 * scale) <= 3, (left, top, right, bottom)
    assert abs((bottom - top) - 240 * scale) <= 3, (left, top, right, bottom)
    assert left < 40 and top < 40, (left, top)
    check_picture(pages[0], left, top, scale, ((50, 50), (200, 30), (300, 220)))


def test_print_scales_a_large_capture_to_the_printable_width(print_server, printing, tmp_path):
    desk = printing
    # 640 x 480 pixels exceed 57 % of the printable width: scaled to fill it, aspect kept.
    pages = print_once(print_server, desk, tmp_path)
    assert len(pages) == 1
    page = pages[0]
    left, top, right, bottom = image_box(page)
    width = right - left
    assert width > 640 * RENDER_DPI / 96 + 20, (left, top, right, bottom)
    assert abs((bottom - top) - width * 3 / 4) <= 3, (left, top, right, bottom)
    assert abs(left - (page.width - right)) <= 40 and top < 40, (left, top, right, bottom)
    check_picture(page, left, top, width / 640, ((100, 100), (300, 50), (500, 400)))


def test_three_copies_give_three_equal_pages(print_server, printing, tmp_path):
    desk = printing
    pages = print_once(print_server, desk, tmp_path, copies="３")
    assert len(pages) == 3
    box = image_box(pages[0])
    assert box is not None
    width = box[2] - box[0]
    check_picture(pages[0], box[0], box[1], width / 640, ((100, 100), (300, 50), (500, 400)))
    for page in pages[1:]:  # the same page, pixel for pixel
        assert page.size == pages[0].size
        assert ImageChops.difference(page, pages[0]).getbbox() is None


def completed_jobs(server):
    return {line.split()[0] for line in server.lpstat("-W", "completed", "-o").stdout.splitlines()
            if line.strip()}


@pytest.mark.parametrize("how", ["cancel", "close box", "escape"])
def test_cancel_prints_nothing(print_server, printing, tmp_path, how):
    desk = printing
    before = completed_jobs(print_server)
    dialog = open_dialog(desk)
    if how == "cancel":
        desk.probe("command", hwnd_of(dialog), IDCANCEL)
    elif how == "close box":
        desk.close_window(dialog)
    else:
        desk.key("Escape")
    desk.wait_for(lambda: not desk.windows(cls="VorikPrint"), what="the dialog hidden")
    assert desk.windows(cls="VorikPrint", visible_only=False), "the dialog was destroyed"
    # A print after it: a job of the cancelled dialog would have been sent before this one.
    pages = print_once(print_server, desk, tmp_path)
    assert len(pages) == 1
    assert len(completed_jobs(print_server) - before) == 1


RELAY = 107  # the frame's hidden relay button, which the key pad presses
VK_RIGHT = 0x27
PRINTERS = r"HKLM\System\CurrentControlSet\Control\Print\Printers"
FILE_PROMPT, FILE_NAME = "ファイルに出力", 201  # the spooler's file-name prompt and its box


def test_no_command_runs_while_a_job_asks_for_a_file_name(printing):
    """A printer that asks for a file name shows its prompt in the middle of the job, as the
    system's PDF and XPS printers do. Meanwhile the program's windows are disabled and the key
    pad's relay starts nothing: the job ends as asked, with nothing opened or copied inside it."""
    desk = printing
    # Wine's spooler asks for the file name of a printer on the FILE: port.
    desk.wine("reg", "add", PRINTERS + "\\" + QUEUE, "/v", "Port", "/t", "REG_SZ", "/d", "FILE:",
              "/f")
    dialog = open_dialog(desk)
    desk.probe("command", hwnd_of(dialog), IDOK)
    prompt = desk.window(title=FILE_PROMPT, timeout=30)
    frame = desk.window(cls="VorikFrame")
    assert not frame["enabled"]
    assert not desk.window(cls="VorikKeyPad")["enabled"]
    relay_button = desk.child(frame, id=RELAY)
    for tag in ("67,0", "79,0"):  # C, then O, as the key pad relays them
        desk.probe("settext", hwnd_of(relay_button), tag)
        desk.probe("command", hwnd_of(frame), RELAY)
    # With every window of ours disabled, Windows hands the activation to another program's
    # window; here one takes it while the prompt is up.
    desk.start(r"C:\windows\notepad.exe", wait_class="Notepad")
    notepad = desk.window(cls="Notepad")
    desk.wait_for(lambda: desk.focus()["foreground"] == hwnd_of(notepad), what="notepad in front")
    # Posted after the relays to the same thread, so handled after them: whatever they started
    # is there when the job has ended.
    out = desk.dir / "job.prn"
    desk.probe("settext", hwnd_of(desk.child(prompt, id=FILE_NAME)), "Z:" + str(out).replace("/", "\\"))
    desk.answer(prompt, IDOK)
    desk.wait_for(lambda: out.exists() and out.stat().st_size > 0, timeout=30, what="the job's file")
    desk.wait_for(lambda: desk.window(cls="VorikFrame")["enabled"], what="the frame enabled again")
    assert not desk.windows(cls="VorikOptions"), "O opened the options window inside the job"
    assert desk.clipboard_image() is None, "C copied inside the job"
    assert desk.programs[0].poll() is None, "vorik ended"
    # The frame had the keyboard when P was pressed: it has it back, so the next key is its own.
    # Sent as Windows routes typed keys: the window manager may keep the X focus on notepad.
    desk.send_keys(VK_RIGHT)
    desk.caption_becomes("640x480   (9,39)")
    assert desk.focus()["foreground"] == hwnd_of(frame), desk.focus()


def test_list_click_writes_the_choice_file_and_a_gone_printer_falls_back(print_server, desk):
    path = choice_file(desk)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(b"Gone, printer\r\n\r\n\r\n\r\n\r\n")
    start_with(print_server, desk)
    dialog = open_dialog(desk)
    combo = desk.child(dialog, id=COMBO)
    assert desk.text(combo) == QUEUE  # the current (default) printer
    assert path.read_bytes() == b"Gone, printer\r\n\r\n\r\n\r\n\r\n"  # the load does not write
    select_printer(desk, dialog, QUEUE)
    desk.wait_for(lambda: path.read_bytes() == QUEUE.encode() + b"\r\n" * 5,
                  what=lambda: f"choice file {path.read_bytes()!r}")
    desk.probe("command", hwnd_of(dialog), IDCANCEL)


def test_no_printer_shows_the_message(desk):
    # A print server that does not exist: Wine finds no printer at all.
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
    desk.key("Right")  # handled after the print command: the program is still there
    desk.caption_becomes("640x480   (9,39)")
    assert desk.programs[0].poll() is None, "vorik ended"


def test_properties_button_returns_to_the_dialog(printing):
    desk = printing
    dialog = open_dialog(desk)
    box = desk.child(dialog, id=TEXT)
    desk.probe("settext", hwnd_of(box), "1")
    desk.probe("command", hwnd_of(dialog), PROPERTIES)
    # Under Wine the spooler shows no sheet for the printer (Windows shows one, modally, which
    # a test there would close first). The next command is handled once the button's is done:
    # the dialog answers it, and no sheet is left behind.
    desk.probe("command", hwnd_of(dialog), UP)
    desk.wait_for(lambda: desk.text(box) == "2", what="the dialog answering after Properties")
    assert not [w for w in desk.windows(cls="#32770")], "a sheet left open"
    desk.probe("command", hwnd_of(dialog), IDCANCEL)
    desk.wait_for(lambda: not desk.windows(cls="VorikPrint"), what="the dialog hidden")
    assert desk.programs[0].poll() is None, "vorik ended"


@pytest.fixture(scope="session")
def second_queue(print_server):
    """A second PDF printer, so that a choice between printers can be seen."""
    return print_server.add_pdf_queue(SECOND_QUEUE)


def print_and_find_queue(server, desk, dialog):
    """Prints from the open dialog and returns the queue the job went to."""
    before = completed_jobs(server)
    desk.probe("command", hwnd_of(dialog), IDOK)
    desk.wait_for(lambda: completed_jobs(server) - before and not server.lpstat("-o").stdout.strip(),
                  timeout=60, what="a finished job")
    jobs = completed_jobs(server) - before
    assert len(jobs) == 1, jobs  # this one only: a cancelled dialog sent none before it
    return jobs.pop().rsplit("-", 1)[0]  # "PDF2-17"


def test_the_chosen_printer_is_remembered_and_sticks_even_after_cancel(print_server, second_queue,
                                                                       desk):
    path = choice_file(desk)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(SECOND_QUEUE.encode() + b"\r\n" * 5)  # chosen in an earlier run
    start_with(print_server, desk)
    dialog = open_dialog(desk)
    combo = desk.child(dialog, id=COMBO)
    assert desk.text(combo) == SECOND_QUEUE
    assert print_and_find_queue(print_server, desk, dialog) == SECOND_QUEUE

    # Another printer picked, then Cancel: nothing prints, but the choice holds.
    dialog = open_dialog(desk)
    select_printer(desk, dialog, QUEUE)
    desk.wait_for(lambda: path.read_bytes() == QUEUE.encode() + b"\r\n" * 5, what="the choice file")
    before = completed_jobs(print_server)
    desk.probe("command", hwnd_of(dialog), IDCANCEL)
    desk.wait_for(lambda: not desk.windows(cls="VorikPrint"), what="the dialog hidden")
    dialog = open_dialog(desk)
    assert desk.text(desk.child(dialog, id=COMBO)) == QUEUE
    assert completed_jobs(print_server) == before
    assert print_and_find_queue(print_server, desk, dialog) == QUEUE


def scaled_mismatches(desk, dialog, dpi):
    boxes = [({"id": id, "cls": cls}, design) for id, cls, design in CONTROLS]
    labels = [({"id": id}, text, corner) for id, text, corner in LABELS]
    return harness.scaled_mismatches(desk, dialog, dpi, boxes, labels, LABEL_FONT_TWIPS)


def test_a_change_of_scale_lays_every_control_out_at_the_new_scale(printing):
    desk = printing
    dialog = open_dialog(desk)
    assert scaled_mismatches(desk, dialog, 96) == []
    for new_dpi in (144, 96, 168):
        # The rectangle the system suggests: here moved, and of the size the dialog asks for at
        # the new scale, which is its design size there, frame and all.
        l, t = dialog["rect"][:2]
        suggested = desk.suggested_rect(dialog, new_dpi, l + 11, t + 23)
        desk.dpi_changed(dialog, new_dpi, suggested)
        dialog = desk.window(cls="VorikPrint")
        assert dialog["rect"] == suggested, new_dpi
        assert scaled_mismatches(desk, dialog, new_dpi) == [], new_dpi
    desk.probe("command", hwnd_of(dialog), IDCANCEL)
    desk.wait_for(lambda: not desk.windows(cls="VorikPrint"), what="the dialog hidden")
