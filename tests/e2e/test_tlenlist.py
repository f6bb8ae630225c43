"""tlenlist under Wine: the shared-use count it writes and the registration it starts.

regcheck.dll (VORIK_REGCHECK, default build/win/e2e/regcheck.dll) is the component registered:
its DllRegisterServer writes HKCU\\Software\\VorikTest "Registered" (its own path), "Host" (the
program that called it) and "Command" (that program's command line), so a test sees which
registration tool really ran and what it was given. Wine's registration tool writes its result to
the standard output instead of a message box, so its command line shows whether it ran silently.
"""
import os
import re
import shutil
import time
from pathlib import Path

import pytest

from vorik_e2e import harness

TLENLIST = r"C:\vorik\tlenlist.exe"
SHARED = r"HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\SharedDLLs"
MARK = r"HKCU\Software\VorikTest"
SYSTEM_TOOL = r"C:\windows\system32\regsvr32.exe"
# tlenlist does not wait for the tool; a registration that was started shows within this.
SETTLE = 5


def regcheck() -> Path:
    return Path(os.environ.get("VORIK_REGCHECK")
                or harness.REPO / "build" / "win" / "e2e" / "regcheck.dll")


@pytest.fixture
def app(desk):
    """The desk with a decoy regsvr32.exe beside tlenlist (also the current folder): a tool
    found by name instead of by its system path would be this one, and regcheck would say so."""
    if not regcheck().is_file():
        pytest.fail(f"VORIK_REGCHECK: {regcheck()} does not exist (build regcheck first)")
    shutil.copy(desk.prefix / "drive_c/windows/system32/regsvr32.exe", desk.appdir)
    return desk


def component(desk, relative) -> str:
    """A copy of regcheck.dll at C:\\vorik\\<relative>; returns its Windows path."""
    target = desk.appdir / relative
    target.parent.mkdir(parents=True, exist_ok=True)
    shutil.copy(regcheck(), target)
    return "C:\\vorik\\" + relative.replace("/", "\\")


def run(desk, *args):
    """tlenlist with args; its exit code (0, or the system's error for a count not written)."""
    return desk.wine(TLENLIST, *args, check=False).returncode


def count(desk, path):
    """The path's shared-use count, None when it has none (the name may hold blanks)."""
    out = desk.wine("reg", "query", SHARED, "/v", path, check=False).stdout
    m = re.search(r"^\s*" + re.escape(path) + r"\s+REG_DWORD\s+0x([0-9a-f]+)\s*$", out,
                  re.I | re.M)
    return int(m.group(1), 16) if m else None


def registered(desk, path):
    """Waits until regcheck at path was registered; returns the command line that did it."""
    desk.wait_for(lambda: (desk.reg_query(MARK, "Registered") or "").lower() == path.lower(),
                  timeout=15, what=lambda: f"registration of {path}, have "
                                           f"{desk.reg_query(MARK, 'Registered')!r}")
    assert desk.reg_query(MARK, "Host").lower() == SYSTEM_TOOL.lower()
    return desk.reg_query(MARK, "Command")


def silent_command(path):
    """The system tool, silent, with the path as one quoted argument."""
    return f'"{SYSTEM_TOOL}" /s "{path}"'.lower()


def shared_listing(desk):
    return desk.wine("reg", "query", SHARED, check=False).stdout


def test_new_dll_is_registered_silently_by_the_system_tool_and_counted(app):
    path = component(app, "comp.dll")
    run(app, path)
    assert count(app, path) == 2
    assert registered(app, path).lower() == silent_command(path)
    run(app, path)
    assert count(app, path) == 3


@pytest.mark.parametrize("relative,args", [
    ("COMP.DLL", ["C:\\vorik\\COMP.DLL"]),
    ("Comp.Ocx", ["C:\\vorik\\Comp.Ocx"]),
    # Separate arguments: the command line holds the blanks unquoted.
    ("a b/c d.dll", ["C:\\vorik\\a", "b\\c", "d.dll"]),
    # One argument with blanks: Wine puts it in double quotes on the command line.
    ("a b/c d.dll", ["C:\\vorik\\a b\\c d.dll"]),
], ids=["capitals", "ocx", "blanks", "quoted"])
def test_path_forms_are_registered_and_counted(app, relative, args):
    path = component(app, relative)
    run(app, *args)
    assert count(app, path) == 2
    assert registered(app, path).lower() == silent_command(path)


def test_quoted_path_without_blanks_is_registered(app):
    # A batch line hands the quotes to tlenlist as written.
    path = component(app, "q.dll")
    (app.appdir / "q.bat").write_bytes(f'@{TLENLIST} "{path}"\r\n'.encode())
    app.wine("cmd", "/c", r"C:\vorik\q.bat", check=False)
    assert count(app, path) == 2
    assert registered(app, path).lower() == silent_command(path)


def test_other_endings_are_counted_but_not_registered(app):
    path = component(app, "comp.exe")  # a loadable DLL: registering it would leave the mark
    run(app, path)
    assert count(app, path) == 2
    time.sleep(SETTLE)
    assert app.reg_query(MARK, "Registered") is None


@pytest.mark.parametrize("case", ["folder", "hidden", "system", "missing", "empty"])
def test_nothing_happens_without_a_plain_file(app, case):
    path = r"C:\vorik\x.dll"
    if case == "folder":
        (app.appdir / "x.dll").mkdir()
    elif case in ("hidden", "system"):
        component(app, "x.dll")
        app.wine("attrib", "+h" if case == "hidden" else "+s", path)
    before = shared_listing(app)
    run(app, *([] if case == "empty" else [path]))
    assert count(app, path) is None
    assert shared_listing(app) == before
    time.sleep(SETTLE)
    assert app.reg_query(MARK, "Registered") is None


def test_count_is_read_as_the_stored_number(app):
    cases = [(0, 2), (1, 2), (5, 6), (127, 128), (128, 129), (256, 257), (300, 301), (513, 514)]
    for stored, expected in cases:
        path = f"C:\\vorik\\n{stored}.txt"
        (app.appdir / f"n{stored}.txt").write_bytes(b"x")
        app.wine("reg", "add", SHARED, "/v", path, "/t", "REG_DWORD", "/d", str(stored), "/f")
        run(app, path)
        assert count(app, path) == expected, stored


def test_marker_file_drops_the_silent_switch(app):
    (app.prefix / "drive_c/regsvr32.txt").write_bytes(b"")
    path = component(app, "comp.dll")
    run(app, path)
    assert count(app, path) == 2
    assert registered(app, path).lower() == f'"{SYSTEM_TOOL}" "{path}"'.lower()


def count_in_view(desk, path, bits):
    """The count in the 32- or 64-bit registry view, None when it has none."""
    out = desk.wine("reg", "query", SHARED, "/v", path, f"/reg:{bits}", check=False).stdout
    m = re.search(r"^\s*" + re.escape(path) + r"\s+REG_DWORD\s+0x([0-9a-f]+)\s*$", out,
                  re.I | re.M)
    return int(m.group(1), 16) if m else None


def image_start(machine: int) -> bytes:
    """The start of a program image for `machine`: enough of the header to say its bitness."""
    data = bytearray(512)
    data[0:2] = b"MZ"
    data[0x3C:0x40] = (0x80).to_bytes(4, "little")
    data[0x80:0x84] = b"PE\0\0"
    data[0x84:0x86] = machine.to_bytes(2, "little")
    return bytes(data)


def test_each_image_is_counted_in_the_view_of_its_bitness(app):
    # Installers of 32-bit files keep their counts in the 32-bit view; a 64-bit image and any
    # other file belong in the 64-bit one. The .dat ending keeps the made-up images unregistered.
    cases = [("i386.dat", image_start(0x014C), 32), ("amd64.dat", image_start(0x8664), 64),
             ("plain.dat", b"not an image", 64)]
    listing = lambda: {b: app.wine("reg", "query", SHARED, f"/reg:{b}", check=False).stdout
                       for b in (32, 64)}
    for name, data, bits in cases:
        (app.appdir / name).write_bytes(data)
        path = "C:\\vorik\\" + name
        assert [run(app, path), run(app, path)] == [0, 0], name
        assert count_in_view(app, path, bits) == 3, (name, listing())
        assert count_in_view(app, path, 96 - bits) is None, (name, listing())


def test_a_count_that_cannot_be_written_fails_with_the_system_error(app):
    # Wine keeps a key's access rights only while its server runs, which the desk's own program
    # makes last as long as the test.
    app.probe("lockkey", SHARED.split("\\", 1)[1])
    path = r"C:\vorik\locked.txt"
    (app.appdir / "locked.txt").write_bytes(b"x")
    # Silent: nothing shown (a message would hold the program past the timeout), the exit code
    # tells (5: access denied).
    assert app.wine(TLENLIST, path, check=False).returncode == 5
    assert count(app, path) is None
    # Verbose, as with the registration tool's own messages: a message says what failed.
    (app.prefix / "drive_c/regsvr32.txt").write_bytes(b"")
    proc = app.start(TLENLIST, wait_class=None, args=(path,))
    box = app.message_box(title="tlenlist")
    assert app.message_text(box).startswith(path + " の使用数をレジストリに書き込めませんでした。")
    app.answer(box, 1)  # IDOK
    assert proc.wait(timeout=15) == 5
    assert count(app, path) is None
