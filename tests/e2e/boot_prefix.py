#!/usr/bin/env python3
"""Boots the Wine prefix template that every end-to-end test copies.

    python3 boot_prefix.py DIR

Creates DIR (an old one is deleted first) as a 64-bit Wine prefix with a
Japanese locale, without the Mono/Gecko install prompts, and with the crash
dialog turned off, then waits until its wineserver has ended so the registry
files are complete and the folder can be copied. Booting needs no display;
when wineboot fails without one, it is retried on a private Xvfb.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from vorik_e2e.address_layout import fix_address_layout  # noqa: E402

# Before the first Wine command: see address_layout.py.
fix_address_layout()

BOOT_TIMEOUT = 300


# The design faces mapped to metric-compatible fonts, as scripts/run.sh does too.
FONTS_SCRIPT = Path(__file__).resolve().parents[2] / "scripts" / "wine_fonts.sh"


def fail(msg):
    print(f"boot_prefix: {msg}", file=sys.stderr)
    sys.exit(1)


def prefix_env(prefix, display=None):
    env = dict(os.environ)
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "WINESERVER", "WINELOADER"):
        env.pop(name, None)
    env.update(
        WINEPREFIX=str(prefix),
        WINEARCH="win64",
        WINEDEBUG="-all",
        # No Mono/Gecko prompts; no menu entries written into $HOME.
        WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d",
        LANG="ja_JP.UTF-8",
        LC_ALL="ja_JP.UTF-8",
    )
    if display:
        env["DISPLAY"] = display
    return env


def run(cmd, env, timeout=BOOT_TIMEOUT):
    """Runs cmd; its output goes through temporary files, not pipes, because
    Wine's background processes inherit them and would hold a pipe open."""
    with tempfile.TemporaryFile() as out:
        try:
            proc = subprocess.Popen(cmd, env=env, stdin=subprocess.DEVNULL, stdout=out,
                                    stderr=subprocess.STDOUT)
        except FileNotFoundError:
            fail(f"{cmd[0]} not found: install wine (wine, wine64)")
        try:
            proc.wait(timeout)
        except subprocess.TimeoutExpired:
            proc.kill()
            subprocess.run(["wineserver", "-k"], env=env, stdin=subprocess.DEVNULL,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
            fail(f"{' '.join(cmd)} did not finish in {timeout} s")
        out.seek(0)
        return subprocess.CompletedProcess(cmd, proc.returncode,
                                           out.read().decode(errors="replace"), "")


def start_xvfb():
    """A private X server for a wineboot that insists on a display."""
    for n in range(150, 250):
        if os.path.exists(f"/tmp/.X{n}-lock") or os.path.exists(f"/tmp/.X11-unix/X{n}"):
            continue
        proc = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline and proc.poll() is None:
            if subprocess.run(["xdpyinfo", "-display", f":{n}"], capture_output=True).returncode == 0:
                return proc, f":{n}"
            time.sleep(0.1)
        proc.kill()
        proc.wait()
    fail("no X display could be started for wineboot")


def boot(prefix, display=None):
    env = prefix_env(prefix, display)
    if prefix.exists():
        run(["wineserver", "-k"], env, timeout=60)  # an old server may still hold it
        shutil.rmtree(prefix)
    prefix.parent.mkdir(parents=True, exist_ok=True)
    r = run(["wineboot", "-i"], env)
    run(["wineserver", "-w"], env)
    if r.returncode != 0 or not (prefix / "system.reg").is_file():
        return f"wineboot -i exited {r.returncode}: {r.stdout.strip()[-2000:]}"
    r = run(["wine", "reg", "add", r"HKCU\Software\Wine\WineDbg", "/v", "ShowCrashDialog",
             "/t", "REG_DWORD", "/d", "0", "/f"], env)
    fonts = run(["bash", str(FONTS_SCRIPT)], env)
    # The registry reaches user.reg only when the wineserver ends.
    run(["wineserver", "-w"], env)
    if r.returncode != 0:
        return f"reg add exited {r.returncode}: {r.stdout.strip()[-2000:]}"
    if fonts.returncode != 0:
        return f"{FONTS_SCRIPT.name} exited {fonts.returncode}: {fonts.stdout.strip()[-2000:]}"
    user_reg = (prefix / "user.reg").read_text(errors="replace")
    if "ShowCrashDialog" not in user_reg:
        return "the crash dialog setting did not reach user.reg"
    if "IPAPGothic" not in user_reg:
        return "the font replacements did not reach user.reg"
    return None


def main(argv):
    if len(argv) != 2:
        print("usage: boot_prefix.py DIR", file=sys.stderr)
        return 2
    prefix = Path(argv[1]).resolve()
    started = time.monotonic()
    error = boot(prefix)
    if error:
        print(f"boot_prefix: without a display: {error}; retrying on a private Xvfb",
              file=sys.stderr)
        xvfb, display = start_xvfb()
        try:
            error = boot(prefix, display)
        finally:
            xvfb.terminate()
            xvfb.wait(timeout=10)
    if error:
        fail(error)
    print(f"boot_prefix: {prefix} ready in {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
