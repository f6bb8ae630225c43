"""End-to-end harness: runs the Windows build under Wine on a private X display.

Every test gets a `Desktop`: its own Xvfb display with openbox and a known
background picture, its own copy of the booted Wine prefix with the program
files at C:\\vorik, and helpers to look at windows (through winprobe.exe,
which runs inside the same prefix), to type and click (xdotool) and to take
screenshots (ImageMagick). A program of the desk's own keeps the prefix's
Wine server running for the desk's life. `Desktop.close()` ends everything
it started.

Environment:
  VORIK_DIST             folder with vorik.exe and its files (default build/dist)
  VORIK_PROBE            winprobe.exe (default build/win/e2e/winprobe.exe)
  VORIK_PREFIX_TEMPLATE  booted prefix from boot_prefix.py (else one is booted)
  VORIK_E2E_WORK         scratch folder (default <tmp>/vorik-e2e)
"""

import getpass
import io
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from PIL import Image

from vorik_e2e.address_layout import fix_address_layout

# Before the first Wine command: see address_layout.py.
fix_address_layout()

# ------------------------------------------------------------ configuration

E2E_DIR = Path(__file__).resolve().parent.parent          # tests/e2e
REPO = E2E_DIR.parent.parent
SCREEN_SIZE = (1280, 1024)
PATTERN_BLUE = 0x5A
# Two monitors side by side on one X screen: Desktop(monitors=PRIMARY_LEFT or PRIMARY_RIGHT), or
# UNEQUAL: the primary on the left, a larger monitor right of it.
MONITOR_SIZE = (1024, 768)
LARGER_MONITOR_SIZE = (1280, 1024)
PRIMARY_LEFT, PRIMARY_RIGHT, UNEQUAL = "primary-left", "primary-right", "unequal"
# Each layout's primary and other monitor sizes, and the side the primary stands on.
LAYOUT_SIZES = {PRIMARY_LEFT: (MONITOR_SIZE, MONITOR_SIZE, "left"),
                PRIMARY_RIGHT: (MONITOR_SIZE, MONITOR_SIZE, "right"),
                UNEQUAL: (MONITOR_SIZE, LARGER_MONITOR_SIZE, "left")}
# No Mono/Gecko install prompts, no menu entries written into $HOME.
DLL_OVERRIDES = "mscoree,mshtml=;winemenubuilder.exe=d"
LOCALE = "ja_JP.UTF-8"
FIRST_DISPLAY = 100
CF_DIB = 8  # the clipboard format of a packed device-independent bitmap


def dist_dir() -> Path:
    return Path(os.environ.get("VORIK_DIST") or REPO / "build" / "dist")


def probe_exe() -> Path:
    return Path(os.environ.get("VORIK_PROBE") or REPO / "build" / "win" / "e2e" / "winprobe.exe")


def work_root() -> Path:
    root = Path(os.environ.get("VORIK_E2E_WORK") or Path(tempfile.gettempdir()) / "vorik-e2e")
    root.mkdir(parents=True, exist_ok=True)
    return root.resolve()


def template_from_env():
    value = os.environ.get("VORIK_PREFIX_TEMPLATE")
    return Path(value).resolve() if value else None


# ------------------------------------------------------------------ helpers

WM_APP_LIVE_GDI_COUNT = 0x8000 + 0x47


class ProbeError(RuntimeError):
    """winprobe failed (bad arguments, unknown window, message not delivered)."""


class ProgramExited(RuntimeError):
    """A started program ended while the harness was waiting for it."""


def expected_pattern(x, y):
    """The colour of the background picture at X screen pixel (x, y). Red and green count the
    pixels, blue the 256-pixel tiles, so that no two places within 4096 x 2048 pixels share a
    colour: a picture taken 256 or 1024 pixels off (another monitor) cannot pass for the right one."""
    return (x & 255, y & 255, pattern_blue(x, y))


def pattern_blue(x, y):
    return PATTERN_BLUE ^ ((x >> 8) & 15) ^ (((y >> 8) & 7) << 4)


def pattern_image(size=SCREEN_SIZE) -> Image.Image:
    w, h = size
    red = Image.frombytes("L", size, bytes(x & 255 for x in range(w)) * h)
    green = Image.frombytes("L", size, b"".join(bytes([y & 255]) * w for y in range(h)))
    blue = Image.frombytes("L", size, b"".join(bytes(pattern_blue(x, y) for x in range(w))
                                               for y in range(h)))
    return Image.merge("RGB", (red, green, blue))


def wait_until(fn, timeout=10, interval=0.1, what="condition"):
    """Polls fn() until it returns something truthy and returns that.

    An AssertionError or ProbeError from fn counts as "not yet" (so fn may
    use asserts and look up windows that do not exist yet); on timeout an
    AssertionError names `what` (a string, or a callable giving one) and the
    last value or error.
    """
    deadline = time.monotonic() + timeout
    last = None
    while True:
        try:
            value = fn()
            if value:
                return value
            last = value
        except (AssertionError, ProbeError) as e:
            last = e
        if time.monotonic() >= deadline:
            label = what() if callable(what) else what
            raise AssertionError(f"timed out after {timeout} s waiting for {label}; last: {last!r}")
        time.sleep(interval)


def shape_mismatches(region, width, height, hole):
    """Pixels of a width x height window where its region disagrees with "the whole window less
    the hole" (hole: left, top, right, bottom in window pixels); every pixel is checked."""
    if region is None:
        return ["no region"]
    inside = [[False] * width for _ in range(height)]
    for l, t, r, b in region:
        for y in range(max(t, 0), min(b, height)):
            row = inside[y]
            for x in range(max(l, 0), min(r, width)):
                row[x] = True
    hl, ht, hr, hb = hole
    wrong = []
    for y in range(height):
        row = inside[y]
        for x in range(width):
            if row[x] == (hl <= x < hr and ht <= y < hb):
                wrong.append((x, y))
    outside = [r for r in region if r[0] < 0 or r[1] < 0 or r[2] > width or r[3] > height]
    return wrong + [("beyond the window", r) for r in outside]


def hwnd_of(win) -> int:
    return int(win["hwnd"]) if isinstance(win, dict) else int(win)


def descendants(win):
    """All windows below win, depth first in z-order."""
    for c in win.get("children", []):
        yield c
        yield from descendants(c)


def summary(win) -> str:
    return f"{win['class']}#{win['id']} {win['text']!r} {win['rect']}"


def processes_with_prefix(prefix) -> list:
    """Linux pids whose environment has WINEPREFIX=prefix: every process of
    that prefix, the wineserver and Wine's services included."""
    needle = b"\0WINEPREFIX=" + os.fsencode(str(prefix)) + b"\0"
    pids = []
    for entry in os.scandir("/proc"):
        if not entry.name.isdigit():
            continue
        try:
            with open(f"/proc/{entry.name}/environ", "rb") as f:
                if needle in b"\0" + f.read():
                    pids.append(int(entry.name))
        except OSError:
            pass  # gone, or not ours to read
    return pids


def boot_template(dest: Path) -> Path:
    """Boots a prefix template with boot_prefix.py (when no CTest fixture did)."""
    r = run_captured([sys.executable, str(E2E_DIR / "boot_prefix.py"), str(dest)], None, 600)
    if r.returncode != 0:
        raise RuntimeError(f"boot_prefix.py failed ({r.returncode}): "
                           f"{r.stderr.decode(errors='replace').strip()}")
    return dest


def run_captured(cmd, env, timeout=30, cwd=None):
    """subprocess.run with output captured through temporary files.

    Pipes do not work for Wine commands: the first Wine process of a prefix
    starts Wine's background processes (the desktop process, services), which
    inherit its stdout and stderr and keep a pipe open long after the command
    ended. Files are read as soon as the command itself has exited."""
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        proc = subprocess.Popen(cmd, env=env, cwd=cwd, stdin=subprocess.DEVNULL,
                                stdout=out, stderr=err)
        try:
            proc.wait(timeout)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
            raise
        out.seek(0)
        err.seek(0)
        return subprocess.CompletedProcess(cmd, proc.returncode, out.read(), err.read())


def stop_process(proc, timeout=5):
    if proc is None or proc.poll() is not None:
        return
    proc.terminate()
    try:
        proc.wait(timeout)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait(timeout)


# An openbox configuration without key bindings (so no key a test sends is
# taken by the window manager) and without menus on the background.
OPENBOX_RC = """<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy></placement>
  <desktops><number>1</number></desktops>
  <keyboard></keyboard>
  <mouse></mouse>
</openbox_config>
"""

# ------------------------------------------------------------------ desktop


class Desktop:
    """A private X display with a window manager and a Wine prefix copy.

    Use as a context manager, or call open() and close().

    With monitors=PRIMARY_LEFT or PRIMARY_RIGHT the X screen is two MONITOR_SIZE monitors side by
    side, the primary one on that side; with UNEQUAL a MONITOR_SIZE primary on the left and a
    LARGER_MONITOR_SIZE monitor right of it, both at the top. Windows counts from the primary monitor's top-left, X
    from the screen's: with the primary on the right the left monitor lies at x = -1024 for
    Windows and at 0 for X. The mouse helpers take Windows screen points; screenshots are of the
    X screen (to_x, to_windows and expected convert).
    """

    def __init__(self, name, template, dist=None, probe=None, work=None, screen=None,
                 monitors=None):
        self.name = re.sub(r"[^A-Za-z0-9_.-]+", "_", name)[:80] or "test"
        if monitors is not None and monitors not in LAYOUT_SIZES:
            raise ValueError(f"monitors: {monitors!r}")
        if monitors and screen:
            raise ValueError("two monitors have their own screen size")
        self.monitors = monitors
        # Windows x + x_offset = X x.
        self.x_offset = 0
        if monitors:
            (pw, ph), (sw, sh), side = LAYOUT_SIZES[monitors]
            self.x_offset = sw if side == "right" else 0
            self.screen = (pw + sw, max(ph, sh))  # X pixels
        else:
            self.screen = tuple(screen or SCREEN_SIZE)
        self.template = Path(template)
        self.dist = Path(dist) if dist else dist_dir()
        self.probe_path = Path(probe) if probe else probe_exe()
        self.work = Path(work) if work else work_root()
        self.dir = None              # this desktop's scratch folder
        self.display = None
        self.prefix = None
        self.appdir = None
        self.env = None
        self.programs = []           # Popen of each started program
        self._holder = None          # Popen of the program that keeps Wine's server (_hold)
        self.timings = {}
        self._xvfb = None
        self._wm = None
        self._logs = []
        self._closed = False

    # ---- set-up / tear-down

    def __enter__(self):
        return self.open()

    def __exit__(self, *exc):
        self.close()

    def open(self):
        for what, path in (("VORIK_DIST", self.dist / "vorik.exe"),
                           ("VORIK_PROBE", self.probe_path),
                           ("VORIK_PREFIX_TEMPLATE", self.template / "system.reg")):
            if not path.is_file():
                raise FileNotFoundError(f"{what}: {path} does not exist (build / boot first)")
        started = time.monotonic()
        self.dir = Path(tempfile.mkdtemp(prefix=self.name + "-", dir=self.work))
        self.prefix = self.dir / "prefix"
        self.appdir = self.prefix / "drive_c" / "vorik"
        copy = None
        try:
            # The prefix copy takes the longest; the X server starts meanwhile.
            copy = subprocess.Popen(["cp", "-a", str(self.template), str(self.prefix)],
                                    stdin=subprocess.DEVNULL, stderr=subprocess.PIPE)
            self._start_x()
            self.timings["x"] = time.monotonic() - started
            _, err = copy.communicate(timeout=120)
            if copy.returncode != 0:
                raise RuntimeError(f"copying the prefix failed: {err.decode(errors='replace')}")
            shutil.copytree(self.dist, self.appdir, dirs_exist_ok=True)
            self.env = self._wine_env()
            self._hold()
            if self.monitors:
                self._use_monitors()
        except BaseException:
            if copy is not None and copy.poll() is None:
                copy.kill()
                copy.wait()
            self.close()
            raise
        self.timings["open"] = time.monotonic() - started
        return self

    def _wine_env(self):
        env = {k: v for k, v in os.environ.items()
               if not k.startswith("WINE") and k not in ("DISPLAY", "WAYLAND_DISPLAY", "LANGUAGE")}
        # Wine's own error reports stay on: a Windows process that Wine ends early says why, in
        # the command's output or the program's log.
        env.update(WINEPREFIX=str(self.prefix), WINEARCH="win64", WINEDEBUG="-all,err+all",
                   WINEDLLOVERRIDES=DLL_OVERRIDES, LANG=LOCALE, LC_ALL=LOCALE,
                   DISPLAY=self.display)
        return env

    def _x_env(self):
        env = dict(os.environ, DISPLAY=self.display)
        env.pop("WAYLAND_DISPLAY", None)
        return env

    def _start_x(self):
        log = open(self.dir / "x.log", "wb")
        self._logs.append(log)
        for n in range(FIRST_DISPLAY, FIRST_DISPLAY + 200):
            if os.path.exists(f"/tmp/.X{n}-lock") or os.path.exists(f"/tmp/.X11-unix/X{n}"):
                continue
            # -noreset: a server reset (when its last client leaves) would drop the monitors.
            proc = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "%dx%dx24" % self.screen,
                                     "-nolisten", "tcp", "-noreset"],
                                    stdin=subprocess.DEVNULL, stdout=log, stderr=log)
            if self._wait_x(proc, n):
                self._xvfb, self.display = proc, f":{n}"
                break
            stop_process(proc)  # lost a race for this number: try the next one
        else:
            raise RuntimeError("no free X display number")
        if self.monitors:
            self._split_screen()
        rc = self.dir / "openbox-rc.xml"
        rc.write_text(OPENBOX_RC)
        # Ahead of the load: a window manager that falls behind the programs' moves reports them
        # late, and Wine then applies the earlier sizes to the later places (see settled). The
        # bench runs as root, which may raise a priority; elsewhere nice warns and goes on.
        self._wm = subprocess.Popen(["nice", "-n", "-10", "openbox", "--sm-disable",
                                     "--config-file", str(rc)],
                                    env=self._x_env(), stdin=subprocess.DEVNULL,
                                    stdout=log, stderr=log)
        wait_until(self._wm_ready, timeout=10, interval=0.05, what="openbox to manage the display")
        self.paint_background()

    def paint_background(self):
        """Sets the known picture (expected_pattern) on the root window and checks it shows."""
        w, h = self.screen
        pattern = self.work / f"pattern-tiled-{w}x{h}.png"
        if not pattern.exists():
            tmp = self.work / f"pattern-tiled-{w}x{h}-{os.getpid()}.png"
            pattern_image(self.screen).save(tmp)
            os.replace(tmp, pattern)
        # `display` exits 1 here although it sets the background: check pixels.
        subprocess.run(["display", "-window", "root", str(pattern)], env=self._x_env(),
                       stdin=subprocess.DEVNULL, capture_output=True, timeout=30)
        corners = [(0, 0), (w - 1, h - 1), (777, 555)]
        shot = self.screenshot()
        wrong = [(p, shot.getpixel(p)) for p in corners if shot.getpixel(p) != expected_pattern(*p)]
        if wrong:
            raise RuntimeError(f"background picture not set on {self.display}: {wrong}")

    def _split_screen(self):
        """Two RandR monitors on the X screen, set before the window manager starts so that it
        sees them from its start."""
        primary, second, side = LAYOUT_SIZES[self.monitors]
        left, right = (primary, second) if side == "left" else (second, primary)
        # Physical sizes of a 96 dpi screen (1024 pixels, 270 mm).
        for name, (w, h), x, owns_screen in (("LEFT", left, 0, "screen"),
                                             ("RIGHT", right, left[0], "none")):
            mm = (round(w * 270 / 1024), round(h * 203 / 768))
            subprocess.run(["xrandr", "--setmonitor", name, f"{w}/{mm[0]}x{h}/{mm[1]}+{x}+0",
                            owns_screen], env=self._x_env(), stdin=subprocess.DEVNULL,
                           check=True, capture_output=True, timeout=30)
        r = subprocess.run(["xrandr", "--listmonitors"], env=self._x_env(), check=True,
                           stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=30)
        if not r.stdout.startswith("Monitors: 2"):
            raise RuntimeError(f"the X screen was not split into two monitors: {r.stdout}")

    def _use_monitors(self):
        """Makes Wine read the monitors (through Xinerama; its RandR path sees one screen) with
        the primary one on the chosen side, and checks that programs see them so."""
        key = r"HKCU\Software\Wine\X11 Driver"
        self.wine("reg", "add", key, "/v", "UseXRandR", "/t", "REG_SZ", "/d", "N", "/f")
        if self.monitors == PRIMARY_RIGHT:
            self.wine("reg", "add", key, "/v", "PrimaryMonitor", "/t", "REG_SZ", "/d", "1", "/f")
        # A running server never sees the setting or the layout: restart it, as set_dpi does.
        self.kill_wine()
        self._hold()
        self.paint_background()
        seen = self.monitors_seen()
        want = {"count": 2, "monitors": sorted([self.primary_monitor, self.second_monitor])}
        have = {"count": seen["count"], "monitors": sorted(tuple(m["rect"]) for m in seen["monitors"])}
        primary = [tuple(m["rect"]) for m in seen["monitors"] if m["primary"]]
        if have != want or primary != [self.primary_monitor]:
            raise RuntimeError(f"Wine sees the monitors as {seen}, want {want} with "
                               f"{self.primary_monitor} primary")

    # ---- monitors and coordinates

    @property
    def primary_monitor(self):
        """The primary monitor's rectangle (left, top, right, bottom) in Windows coordinates."""
        return (0, 0, *LAYOUT_SIZES[self.monitors][0]) if self.monitors else (0, 0, *self.screen)

    @property
    def second_monitor(self):
        """The other monitor's rectangle in Windows coordinates (None on a one-monitor desk)."""
        if not self.monitors:
            return None
        (pw, _), (sw, sh), side = LAYOUT_SIZES[self.monitors]
        return (pw, 0, pw + sw, sh) if side == "left" else (-sw, 0, 0, sh)

    def monitors_seen(self) -> dict:
        """The monitors as a program sees them (winprobe monitors): "count", "virtual" and
        "monitors", each with "rect", "work" and "primary"."""
        return self.probe("monitors")

    def to_x(self, x, y):
        """A Windows screen point as an X screen point (screenshots, xdotool)."""
        return x + self.x_offset, y

    def to_windows(self, x, y):
        """An X screen point as a Windows screen point."""
        return x - self.x_offset, y

    def expected(self, x, y):
        """The background picture's colour at the Windows screen point (x, y)."""
        return expected_pattern(*self.to_x(x, y))

    def screen_area(self, left, top, right, bottom) -> Image.Image:
        """A screenshot of the Windows screen rectangle (left, top, right, bottom)."""
        l, t = self.to_x(left, top)
        return self.screenshot().crop((l, t, l + right - left, t + bottom - top))

    def _wait_x(self, proc, n):
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline and proc.poll() is None:
            try:
                owner = int(Path(f"/tmp/.X{n}-lock").read_text().strip())
            except (OSError, ValueError):
                owner = None
            if owner == proc.pid and subprocess.run(
                    ["xdpyinfo", "-display", f":{n}"], stdin=subprocess.DEVNULL,
                    capture_output=True).returncode == 0:
                return True
            time.sleep(0.05)
        return False

    def _wm_ready(self):
        if self._wm.poll() is not None:
            raise RuntimeError(f"openbox exited with {self._wm.returncode}")
        r = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self._x_env(),
                           stdin=subprocess.DEVNULL, capture_output=True, text=True)
        return "window id" in r.stdout

    def _remove_display_files(self):
        """An X server that had to be killed leaves its lock and socket behind; they are ours."""
        if self.display is None or self._xvfb is None or self._xvfb.poll() is None:
            return
        n = self.display.lstrip(":")
        lock = Path(f"/tmp/.X{n}-lock")
        try:
            owner = int(lock.read_text().strip())
        except (OSError, ValueError):
            return
        if owner == self._xvfb.pid:
            lock.unlink(missing_ok=True)
            Path(f"/tmp/.X11-unix/X{n}").unlink(missing_ok=True)

    def close(self, screenshot_to=None):
        """Ends every process this desktop started and deletes its folder.

        With screenshot_to, a last screenshot is saved there first and the
        logs beside it (same stem). Every step runs even when one fails; the
        first failure is raised at the end."""
        if self._closed:
            return
        self._closed = True
        started = time.monotonic()
        errors = []

        def step(fn, *args):
            try:
                fn(*args)
            except Exception as e:  # noqa: BLE001 - reported below, after the other steps
                errors.append(e)

        if screenshot_to and self._xvfb is not None and self._xvfb.poll() is None:
            step(lambda: self.screenshot().save(screenshot_to))
        if self.prefix is not None and self.env is not None:
            step(self.kill_wine)
        for proc in [*self.programs, self._holder, self._wm, self._xvfb]:
            step(stop_process, proc)
        step(self._remove_display_files)
        for log in self._logs:
            log.close()
        if screenshot_to and self.dir is not None:
            for log in self.dir.glob("*.log"):
                stem = Path(screenshot_to).stem
                step(shutil.copy, log, Path(screenshot_to).with_name(f"{stem}-{log.name}"))
        if self.dir is not None:
            shutil.rmtree(self.dir, ignore_errors=True)
        self.timings["close"] = time.monotonic() - started
        if errors:
            raise errors[0]

    def server_dir(self):
        """The wineserver's socket folder for this prefix: Debian's Wine keeps
        the name of its folder in $TMPDIR (or /tmp) in <prefix>/wineserver,
        with one server-<device>-<inode> folder per prefix inside."""
        try:
            base = (self.prefix / "wineserver").read_text().strip()
            st = os.stat(self.prefix)
        except OSError:
            return None
        if not re.fullmatch(r"wine-\w+", base):
            return None
        return Path(self.env.get("TMPDIR") or "/tmp") / base / f"server-{st.st_dev:x}-{st.st_ino:x}"

    def _hold(self):
        """Keeps a program of the desk's own running until Wine is ended. Debian starts Wine's
        server with -p0: it begins to end as soon as the prefix's last program has ended, and a
        command that comes in meanwhile can be cut off, with a "wine client error" or with nothing
        done and exit code 0. Between two short commands of a test no other program runs."""
        proc, out_path = self._start_probe("hold")
        self._holder = proc

        def running():
            if proc.poll() is not None:
                raise ProgramExited(f"the holding program exited with {proc.returncode}")
            return out_path.read_bytes().strip()
        self.wait_for(running, 60, what="the holding program")

    def _start_probe(self, *args):
        """Starts winprobe ARGS, which runs until Wine is ended; its Popen and output file.
        Wine's reports go to a log, kept with the screenshot of a failed test."""
        stem = self.dir / f"{args[0]}-{len(self.programs)}"
        log = open(stem.with_suffix(".log"), "wb")
        self._logs.append(log)
        with open(stem.with_suffix(".out"), "wb") as out:
            proc = subprocess.Popen(["wine", str(self.probe_path), *map(str, args)], env=self.env,
                                    cwd=self.appdir, stdin=subprocess.DEVNULL, stdout=out,
                                    stderr=log)
        return proc, stem.with_suffix(".out")

    def kill_wine(self):
        """Kills this prefix's wineserver and so every Windows process in it."""
        server_dir = self.server_dir()
        self.wineserver("-k", timeout=30)
        # Whatever of this prefix outlives the server (it should not) is killed by pid.
        deadline = time.monotonic() + 5
        while (left := processes_with_prefix(self.prefix)) and time.monotonic() < deadline:
            time.sleep(0.05)
        for pid in left:
            try:
                os.kill(pid, 9)
            except OSError:
                pass
        for proc in filter(None, [*self.programs, self._holder]):
            try:
                proc.wait(5)
            except subprocess.TimeoutExpired:
                proc.kill()
        if server_dir is not None:  # only a stale lock file is left in it
            shutil.rmtree(server_dir, ignore_errors=True)

    # ---- Wine

    def wine(self, *args, check=True, timeout=30):
        """Runs `wine ARGS` in this prefix; output decoded as text."""
        r = run_captured(["wine", *map(str, args)], self.env, timeout, cwd=self.appdir)
        r.stdout, r.stderr = self._decode(r.stdout), self._decode(r.stderr)
        # Cut off from the server: its work is not done, whatever its exit code says.
        if "wine client error" in r.stderr:
            raise RuntimeError(f"wine {' '.join(map(str, args))}: {r.stderr.strip()}")
        if check and r.returncode != 0:
            raise subprocess.CalledProcessError(r.returncode, r.args, r.stdout, r.stderr)
        return r

    @staticmethod
    def _decode(data: bytes) -> str:
        # Wine's console tools (reg, cmd) write the ANSI code page, 932 in
        # this locale, to a pipe or file.
        try:
            return data.decode("cp932")
        except UnicodeDecodeError:
            return data.decode("utf-8", errors="replace")

    def wineserver(self, *args, timeout=60):
        return run_captured(["wineserver", *map(str, args)], self.env, timeout)

    def reg_query(self, key, name):
        """A registry value: int for REG_DWORD/QWORD, str otherwise, None if absent."""
        r = self.wine("reg", "query", key, "/v", name, check=False)
        for line in r.stdout.splitlines():
            parts = line.strip().split(None, 2)
            if len(parts) >= 2 and parts[0] == name and parts[1].startswith("REG_"):
                data = parts[2] if len(parts) == 3 else ""
                return int(data, 16) if parts[1] in ("REG_DWORD", "REG_QWORD") else data
        return None

    def set_dpi(self, dpi: int) -> None:
        """The display scale programs started from now on see (96 = 100 %).
        Ends the prefix's running processes."""
        self.wine("reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels",
                  "/t", "REG_DWORD", "/d", str(int(dpi)), "/f")
        # Ending the server writes the registry and makes every later process
        # (Wine's own desktop process too) read the new value.
        self.kill_wine()
        self._hold()
        self.paint_background()  # Wine may have painted the root over meanwhile

    def record_opened_pages(self) -> Path:
        """Web pages opened by programs started from now on are recorded, not shown: the
        prefix's .htm handler passes them to xdg-open, which is replaced by a recorder. Returns
        the file that receives one URL a line."""
        opened = self.dir / "opened.txt"
        fake = self.dir / "bin"
        fake.mkdir(exist_ok=True)
        # Written beside it and renamed over it: a test that sees the file sees it whole (an
        # append could be seen created and still empty under load).
        (fake / "xdg-open").write_text(
            f'#!/bin/sh\n{{ cat "{opened}" 2>/dev/null; echo "$@"; }} > "{opened}.$$" '
            f'&& mv -f "{opened}.$$" "{opened}"\n')
        (fake / "xdg-open").chmod(0o755)
        self.env["PATH"] = f"{fake}:{self.env['PATH']}"
        self.wine("reg", "add", "HKCR\\.htm", "/ve", "/d", "htmlfile", "/f")
        return opened

    # The clipboard is read as Windows programs read it, through Wine's own clipboard, not from
    # X with xclip. Wine's clipboard manager answers an X request with a SelectionNotify that it
    # does not flush: when the request was the last X event it handled before waiting, the answer
    # stays in Xlib's buffer until the next X traffic to the manager. Right after a capture the
    # manager has just taken the X selection for both clipboard changes, nothing more comes, and
    # the reader waits for good.

    def clipboard_formats(self) -> list:
        """The format numbers the clipboard offers, in EnumClipboardFormats' order."""
        return self.probe("clipboard", "dib")["formats"]

    def clipboard_has(self, fmt=CF_DIB, present=True, timeout=10):
        """Waits until the clipboard offers the format (or, with present=False, no longer does)."""
        return self.wait_for(lambda: (fmt in self.clipboard_formats()) == present, timeout,
                             what=lambda: f"format {fmt} {'on' if present else 'off'} the "
                                          f"clipboard, have {self.clipboard_formats()}")

    def clipboard_image(self):
        """The clipboard's picture as an RGB picture (its CF_DIB as a program reads it), or
        None when it holds none."""
        got = self.clipboard_as_read(dib_only=True)
        return got["dib"]["image"] if got["dib"] else None

    def clipboard_as_read(self, dib_only=False) -> dict:
        """The clipboard as a Windows program reads it (winprobe clipboard): "formats", the
        format numbers offered; "dib" and "dibv5", CF_DIB's and CF_DIBV5's header fields with
        "bytes" (the whole block) and "image" (an RGB picture, for a block of 24 or 32 bits
        without compression, or of 32 under the usual bit fields) or None; "bitmap", CF_BITMAP's
        size with "image" (its pixels read back at 24 bits) or None. With dib_only, "dibv5" and
        "bitmap" are left out."""
        got = self.probe("clipboard", *(["dib"] if dib_only else []))

        def rgb(data, width, height, bits=24, bottom_up=True):
            stride = (width * bits // 8 + 3) // 4 * 4
            assert len(data) >= stride * height, (len(data), stride, height)
            return Image.frombuffer("RGB", (width, height), data[:stride * height], "raw",
                                    "BGR" if bits == 24 else "BGRX", stride,
                                    -1 if bottom_up else 1)

        for name in ("dib", "dibv5"):
            dib = got.get(name)
            if dib is None:
                continue
            dib["bytes"] = bytes.fromhex(dib["bytes"])
            dib["image"] = None
            data, start = dib["bytes"], dib["size"]
            # BI_BITFIELDS: 32 bits under three masks, inside a header of version 4 or 5, after
            # one of 40 bytes. Only the usual masks (red, green, blue from the top) are decoded.
            bitfields = dib["compression"] == 3 and dib["bitcount"] == 32
            if bitfields:
                at = 40 if dib["size"] >= 52 else start
                masks = [int.from_bytes(data[at + 4 * i:at + 4 * i + 4], "little")
                         for i in range(3)]
                start += 12 if dib["size"] == 40 else 0
                bitfields = masks == [0xFF0000, 0xFF00, 0xFF]
            if dib["clrused"] == 0 and (bitfields or (dib["compression"] == 0
                                                      and dib["bitcount"] in (24, 32))):
                # No colour table at these depths: the pixels follow the header (and masks).
                dib["image"] = rgb(data[start:], dib["width"], abs(dib["height"]),
                                   dib["bitcount"], dib["height"] > 0)
        bitmap = got.get("bitmap")
        if bitmap is not None:
            rows = bitmap.pop("rows")
            bitmap["image"] = rgb(bytes.fromhex(rows), bitmap["width"], bitmap["height"]) \
                if rows is not None else None
        return got

    @property
    def settings_file(self) -> Path:
        """Where vorik keeps its settings in this prefix (named after its folder, C:\\vorik)."""
        return self.prefix / "drive_c/users" / getpass.getuser() / "AppData/Roaming/vorik/Vorik7.ini"

    def start(self, exe="vorik.exe", wait_class="VorikFrame", timeout=20, args=(), first_run=False):
        """Starts C:\\vorik\\<exe> (or a full Windows path) and, with
        wait_class, waits until a visible top-level window of that class
        exists. Returns the Popen; its returncode is the program's exit code.

        Unless first_run, vorik finds a settings file (an empty one when the
        test wrote none), so it starts without its first-run welcome."""
        if exe == "vorik.exe" and not first_run and not self.settings_file.exists():
            self.settings_file.parent.mkdir(parents=True, exist_ok=True)
            self.settings_file.write_bytes(b"")
        path = exe if (":" in exe or "\\" in exe) else "C:\\vorik\\" + exe
        log = open(self.dir / f"{len(self.programs)}-{Path(exe.replace(chr(92), '/')).stem}.log", "wb")
        self._logs.append(log)
        proc = subprocess.Popen(["wine", path, *map(str, args)], env=self.env, cwd=self.appdir,
                                stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
        self.programs.append(proc)
        if wait_class:
            def shown():
                if proc.poll() is not None:
                    raise ProgramExited(f"{exe} exited with {proc.returncode} "
                                        f"before showing a {wait_class} window")
                return self.windows(cls=wait_class)
            self.wait_for(shown, timeout, what=f"a visible {wait_class} window of {exe}")
        return proc

    # ---- looking at windows

    def probe(self, *args, check=True):
        """Runs winprobe ARGS in this prefix and returns its JSON."""
        r = run_captured(["wine", str(self.probe_path), *map(str, args)], self.env)
        out = r.stdout.decode("utf-8", errors="replace")
        starts = [i for i in (out.find("["), out.find("{")) if i >= 0]
        if (check and r.returncode != 0) or not starts:
            raise ProbeError(f"winprobe {' '.join(map(str, args))} exited {r.returncode}: "
                             f"{out.strip()} {r.stderr.decode(errors='replace').strip()}")
        value, _ = json.JSONDecoder().raw_decode(out[min(starts):])
        return value

    def watch_text(self, win, seconds):
        """Starts watching the window's text inside one probe process for `seconds` (see
        TextWatch); returns once the watcher has read the text the first time."""
        return TextWatch(self, hwnd_of(win), seconds)

    def backdrop(self, x, y, width, height, rgb):
        """A window of the test's own at (x, y), of one colour, behind the program's topmost
        windows, with the arrow cursor; it never takes the focus. Ends with the desktop."""
        before = {w["hwnd"] for w in self.windows(cls="VorikTestBackdrop")}
        proc, _ = self._start_probe("backdrop", x, y, width, height, "%06X" % rgb)
        self.programs.append(proc)

        def shown():
            if proc.poll() is not None:
                raise ProgramExited(f"the backdrop exited with {proc.returncode}")
            # This one, not one started before it.
            return [w for w in self.windows(cls="VorikTestBackdrop") if w["hwnd"] not in before]
        return self.wait_for(shown, 20, what="the backdrop window")[0]

    def ask_on_destroy(self, win):
        """From now on until the desktop ends, each picture window of `win`'s thread is asked for
        its accessible object just after it has handled WM_DESTROY, as a screen reader answering
        the destroy event may."""
        proc, out_path = self._start_probe("askondestroy", hwnd_of(win))
        self.programs.append(proc)

        def hooked():
            if proc.poll() is not None:
                raise ProgramExited(f"askondestroy exited with {proc.returncode}: "
                                    f"{out_path.read_text(errors='replace')}")
            return b"held" in out_path.read_bytes()
        self.wait_for(hooked, 20, what="the destroy hook")

    def gdi_count(self, win) -> int:
        """The GDI objects and device contexts the program's owners hold now (it answers a
        message for that, WM_APP + 0x47)."""
        return self.probe("send", hwnd_of(win), WM_APP_LIVE_GDI_COUNT, 0, 0)["result"]

    def windows(self, cls=None, title=None, visible_only=True):
        """Top-level windows in z-order (top first), optionally filtered by
        exact class and title."""
        args = ["windows"]
        if cls is not None:
            args += ["--class", cls]
        if title is not None:
            args += ["--title", title]
        return [w for w in self.probe(*args) if w["visible"] or not visible_only]

    def window(self, cls=None, title=None, timeout=10):
        """Waits until exactly one visible top-level window matches; returns it."""
        found = []

        def one():
            found[:] = self.windows(cls, title)
            return found[0] if len(found) == 1 else None
        return self.wait_for(one, timeout, what=lambda: (
            f"exactly one visible window class={cls!r} title={title!r}, found "
            f"{[summary(w) for w in found]}"))

    def caption(self) -> str:
        """The frame's title strip: its geometry caption or countdown."""
        return self.child(self.window(cls="VorikFrame"), id=101)["text"]

    def caption_becomes(self, text, timeout=10):
        return self.wait_for(lambda: self.caption() == text, timeout,
                             what=lambda: f"caption {text!r}, have {self.caption()!r}")

    def child(self, win, id=None, cls=None, text=None):
        """The first descendant of win (depth first, z-order) with that
        control id, class and/or text."""
        for c in descendants(win):
            if ((id is None or c["id"] == id) and (cls is None or c["class"] == cls)
                    and (text is None or c["text"] == text)):
                return c
        raise AssertionError(f"no child id={id!r} class={cls!r} text={text!r} in {summary(win)}: "
                             f"{[summary(c) for c in descendants(win)]}")

    def wait_for(self, fn, timeout=10, interval=0.1, what="condition"):
        return wait_until(fn, timeout, interval, what)

    def text(self, win) -> str:
        """The window's text asked by WM_GETTEXT (an edit box's contents too)."""
        return self.probe("gettext", hwnd_of(win))["text"]

    def cursor(self):
        return tuple(self.probe("cursor")["pos"])

    def focus(self) -> dict:
        """hwnds of the foreground, active, focused and capturing windows."""
        return self.probe("focus")

    def dpi(self) -> int:
        """The system DPI programs in this prefix see."""
        return self.probe("dpi")["dpi"]

    def syscolor(self, index: int) -> tuple:
        """GetSysColor(index) as an RGB tuple, comparable with screenshot pixels."""
        return tuple(self.probe("syscolor", index)["rgb"])

    def set_pos(self, win, x, y, width, height) -> None:
        """Moves and sizes a window (SetWindowPos, synchronous)."""
        self.probe("setpos", hwnd_of(win), x, y, width, height)

    def x_rect(self, xid):
        """An X window's place on the screen as (left, top, right, bottom) in Windows points."""
        r = subprocess.run(["xwininfo", "-id", str(xid)], env=self._x_env(), check=True,
                           stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=30)
        field = {k.strip(): v.strip() for k, _, v in
                 (line.partition(":") for line in r.stdout.splitlines()) if v}
        left, top = self.to_windows(int(field["Absolute upper-left X"]),
                                    int(field["Absolute upper-left Y"]))
        return [left, top, left + int(field["Width"]), top + int(field["Height"])]

    def settled(self, win, timeout=20):
        """For a window without a caption or border, whose X window Wine makes the size of its
        window rectangle: waits until the X server shows it where Windows has it, and Wine has
        taken what the window manager reported on the way; returns that rectangle.

        The window manager carries out each move of a window late under load, and reports it
        later still; Wine then sets the window to the size of an earlier report at the place X
        has at that moment, a rectangle nobody asked for. A test that moves a window and then
        presses on it, moves it again or reads where it stands waits for this first."""
        hwnd = hwnd_of(win)

        def agree():
            placed = self.probe("placed", hwnd)
            if not placed["xid"]:
                return placed["rect"]  # no X window of its own to wait for
            return placed["rect"] == self.x_rect(placed["xid"]) and placed["rect"]

        self.wait_for(agree, timeout, what=lambda: f"window {hwnd} settled in X")
        # The window's thread takes the reports queued meanwhile before it answers.
        self.probe("send", hwnd, 0, 0, 0)  # WM_NULL
        return self.wait_for(agree, timeout, what=lambda: f"window {hwnd} settled in X")

    def dpi_changed(self, win, dpi, rect) -> dict:
        """Sends the window WM_DPICHANGED from inside its process, as the system does when it
        reaches a monitor of another scale: the new DPI, and the suggested window rectangle
        (left, top, right, bottom). Returns once the window has handled it: {"result", "rect"}."""
        return self.probe("dpichanged", hwnd_of(win), int(dpi), *map(int, rect))

    def dpi_scaled_size(self, win, dpi):
        """Sends the window WM_GETDPISCALEDSIZE from inside its process, as the system does before
        WM_DPICHANGED: the (width, height) it asks for at the new DPI, None when it leaves the size
        to the system's linear scaling."""
        got = self.probe("dpiscaledsize", hwnd_of(win), int(dpi))
        return (got["rect"][0], got["rect"][1]) if got["result"] else None

    def suggested_rect(self, win, dpi, left, top):
        """The rectangle the system suggests with WM_DPICHANGED for the window at (left, top): the
        size it asked for with WM_GETDPISCALEDSIZE, which the program's forms always answer."""
        size = self.dpi_scaled_size(win, dpi)
        assert size, f"window {hwnd_of(win)} left its size at {dpi} dpi to the system"
        return [left, top, left + size[0], top + size[1]]

    def display_changed(self, win) -> dict:
        """Sends the window WM_DISPLAYCHANGE from inside its process, as the system does after
        the monitors changed (Wine sends none itself); returns once it has been handled."""
        return self.probe("displaychange", hwnd_of(win))

    # ---- message boxes

    def message_box(self, title=None, timeout=10) -> dict:
        """Waits for a visible message box (#32770 dialog), the top one."""
        return self.wait_for(lambda: (self.windows("#32770", title) or [None])[0], timeout,
                             what=f"a message box titled {title!r}")

    def message_text(self, box) -> str:
        statics = [c for c in descendants(box) if c["class"].lower() == "static"]
        marked = [c for c in statics if c["id"] & 0xFFFF == 0xFFFF and c["text"]]
        if marked:
            return marked[0]["text"]
        if not statics:
            raise AssertionError(f"no text in message box {summary(box)}")
        return max(statics, key=lambda c: len(c["text"]))["text"]

    def answer(self, box, button_id: int) -> None:
        self.probe("command", hwnd_of(box), button_id)

    def click_button(self, win) -> None:
        self.probe("click", hwnd_of(win))

    def close_window(self, win) -> None:
        self.probe("close", hwnd_of(win))

    # ---- keyboard and mouse (xdotool)

    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self._x_env(), stdin=subprocess.DEVNULL,
                       check=True, capture_output=True, timeout=30)

    def key(self, *keys) -> None:
        """Presses keys one after the other, e.g. key("shift+Right", "Return")."""
        self.xdotool("key", "--delay", 50, *keys)

    def send_keys(self, *virtual_keys) -> None:
        """Presses and releases Windows virtual keys through SendInput. They go where Windows
        sends typed keys, to the focus window of the foreground thread, even when the X keyboard
        focus is on another window (the window manager may keep it where a program put it)."""
        self.probe("sendkeys", *virtual_keys)

    def type_text(self, text) -> None:
        self.xdotool("type", "--delay", 50, text)

    # The points are Windows screen points.

    def mouse_move(self, x, y) -> None:
        self.xdotool("mousemove", *self.to_x(x, y))

    def click(self, x, y, button=1) -> None:
        self.xdotool("mousemove", *self.to_x(x, y), "click", button)

    def double_click(self, x, y, button=1) -> None:
        """Two clicks from one xdotool run, so they arrive within the double-click time."""
        self.xdotool("mousemove", *self.to_x(x, y), "click", "--repeat", 2, "--delay", 80, button)

    def mouse_down(self, x=None, y=None, button=1) -> None:
        self.xdotool(*(["mousemove", *self.to_x(x, y)] if x is not None else []), "mousedown",
                     button)

    def mouse_up(self, x=None, y=None, button=1) -> None:
        self.xdotool(*(["mousemove", *self.to_x(x, y)] if x is not None else []), "mouseup",
                     button)

    def drag(self, x1, y1, x2, y2, button=1, steps=10) -> None:
        """Presses at (x1, y1), moves in steps to (x2, y2), releases."""
        args = ["mousemove", *self.to_x(x1, y1), "mousedown", button]
        for i in range(1, steps + 1):
            args += ["sleep", 0.02, "mousemove",
                     *self.to_x(x1 + (x2 - x1) * i // steps, y1 + (y2 - y1) * i // steps)]
        self.xdotool(*args, "mouseup", button)

    # ---- pictures

    def screenshot(self) -> Image.Image:
        r = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=self._x_env(),
                           stdin=subprocess.DEVNULL, capture_output=True, timeout=30)
        if r.returncode != 0:
            raise RuntimeError(f"import failed: {r.stderr.decode(errors='replace')}")
        return Image.open(io.BytesIO(r.stdout)).convert("RGB")

    def active_title_colour(self, point, text=(255, 255, 255)) -> tuple:
        """The frame's title colour at screen point once the frame is in front and the strip is
        painted in it (its activation sets the colour; the paint follows): two reads alike. It
        must read under the caption's text."""
        frame = self.window(cls="VorikFrame")
        self.wait_for(lambda: self.focus()["foreground"] == frame["hwnd"], what="the frame in front")
        seen = []

        def steady():
            seen.append(self.screenshot().getpixel(point))
            return seen[-1] if len(seen) >= 2 and seen[-1] == seen[-2] else None
        colour = self.wait_for(steady, what=lambda: f"a steady title colour, saw {seen}")
        assert contrast_ratio(colour, text) >= 4.5, (colour, text)
        return colour


def scaled_mismatches(desk, window, dpi, boxes, labels, font_twips):
    """The window's controls that are not their 100 % place times the scale, to the nearest pixel,
    and the labels that are not the size of their text in the font made at that scale. boxes:
    (how to find the child, its 100 % box in pixels; a shorter box checks only its first
    measures); labels: (how to find it, its text, its 100 % top-left corner)."""
    s = dpi / 96
    cl, ct = window["client"][:2]
    wrong = []

    def near(got, design):
        return all(abs(g - d * s) <= 0.5 for g, d in zip(got, design))

    for find, design in boxes:
        l, t, r, b = desk.child(window, **find)["rect"]
        if not near((l - cl, t - ct, r - l, b - t), design):
            wrong.append((find, [l - cl, t - ct, r - l, b - t], [round(v * s, 1) for v in design]))
    font = round(font_twips * dpi / 1440)  # the nearest pixel, a half to even
    for find, text, corner in labels:
        l, t, r, b = desk.child(window, **find)["rect"]
        size = desk.probe("textsize", "MS PGothic", font, text)
        if not near((l - cl, t - ct), corner) or (r - l, b - t) != (size["width"], size["height"]):
            wrong.append((text, [l - cl, t - ct, r - l, b - t], corner, size))
    return wrong


def contrast_ratio(a, b) -> float:
    """WCAG contrast of two RGB colours, 1 to 21."""
    def luminance(c):
        linear = [v / 255 / 12.92 if v / 255 <= 0.03928 else ((v / 255 + 0.055) / 1.055) ** 2.4
                  for v in c]
        return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


class TextWatch:
    """A window's text as one probe process sees it change: [(ms, text), ...] with ms counted
    from when the watcher started. Samples every few milliseconds in one process, so a slow
    start of another probe process cannot make it miss a state."""

    def __init__(self, desk, hwnd, seconds):
        self.path = desk.dir / f"watch-{hwnd}-{time.monotonic_ns()}.jsonl"
        self._out = open(self.path, "wb")
        self.proc = subprocess.Popen(["wine", str(desk.probe_path), "watchtext", str(hwnd),
                                      str(int(seconds * 1000))], env=desk.env, cwd=desk.appdir,
                                     stdin=subprocess.DEVNULL, stdout=self._out,
                                     stderr=subprocess.DEVNULL)
        desk.programs.append(self.proc)
        self.seconds = seconds
        wait_until(lambda: self._lines() or self.proc.poll() is not None, 30,
                   what="the text watcher to start")
        if not self._lines():
            raise ProbeError(f"winprobe watchtext exited {self.proc.returncode} without output")

    def _lines(self):
        # Only whole lines: the watcher may be writing the last one.
        return [json.loads(l) for l in self.path.read_bytes().decode("utf-8").split("\n")[:-1]
                if l.strip()]

    def wait_text(self, text, timeout=10):
        """Waits until the watcher has seen the text (read from its output, no new process)."""
        wait_until(lambda: any(e.get("text") == text for e in self._lines()), timeout,
                   interval=0.02, what=lambda: f"the text {text!r}, seen "
                                               f"{[e.get('text') for e in self._lines()]}")

    def result(self):
        """Waits for the watcher to end; returns [(ms, text)], ("gone" for a destroyed window)."""
        self.proc.wait(self.seconds + 30)
        self._out.close()
        return [(e["ms"], "gone" if e.get("gone") else e["text"]) for e in self._lines()]
