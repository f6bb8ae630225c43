"""What vorik costs while nothing happens, against Wine's notepad: both started on private
displays of their own (run_idle_bench.sh), left alone, and watched over the same interval.

Per program, over the interval:
- CPU of the whole Wine process tree of its prefix (the program, the wineserver and Wine's own
  services), from the kernel's run time of every thread; the harness's helpers are left out;
- the messages the program's thread takes from its queue, counted inside it by a
  WH_GETMESSAGE hook (idle_bench.exe and idle_hook.dll), WM_TIMER and the system's timers apart;
- its wake-ups: the voluntary context switches of the program's threads (each is a sleep that
  something ended), and of the whole tree.

Usage: idle_bench.py [--seconds 60] [--runs 1] [--pointer away|over]
  away: the pointer rests off every window; over: on the frame's left edge and on notepad's text.
Prints figures; asserts nothing."""
import argparse
import json
import os
import statistics
import subprocess
import sys
import time
from pathlib import Path

REPO = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(REPO / "tests" / "e2e"))
from vorik_e2e.harness import Desktop, boot_template, processes_with_prefix, work_root  # noqa: E402

WATCHER = REPO / "build" / "win" / "bench" / "idle_bench.exe"
HELPERS = ("winprobe.exe", "idle_bench.exe")  # the harness's and the bench's own processes


def cmdline(pid):
    try:
        return Path(f"/proc/{pid}/cmdline").read_bytes().replace(b"\0", b" ").decode(errors="replace")
    except OSError:
        return ""


def tasks(pid):
    try:
        return [int(t) for t in os.listdir(f"/proc/{pid}/task")]
    except OSError:
        return []


def run_ns(pid, tid):
    """Nanoseconds the thread has run on a CPU."""
    try:
        return int(Path(f"/proc/{pid}/task/{tid}/schedstat").read_text().split()[0])
    except (OSError, ValueError, IndexError):
        return 0


def switches(pid, tid):
    """Voluntary context switches of the thread: the times it slept and was woken."""
    try:
        for line in Path(f"/proc/{pid}/task/{tid}/status").read_text().splitlines():
            if line.startswith("voluntary_ctxt_switches:"):
                return int(line.split()[1])
    except OSError:
        pass
    return 0


def comm(pid, tid):
    try:
        return Path(f"/proc/{pid}/task/{tid}/comm").read_text().strip()
    except OSError:
        return "?"


class Program:
    """One program on its own desktop, and the processes of its prefix."""

    def __init__(self, desk, name, window):
        self.desk, self.name, self.window = desk, name, window
        pids = processes_with_prefix(desk.prefix)
        self.tree = [p for p in pids if not any(h in cmdline(p).lower() for h in HELPERS)]
        own = [p for p in self.tree if cmdline(p).lower().rstrip().endswith(name)]
        if len(own) != 1:
            raise RuntimeError(f"{name}: not one process among {[cmdline(p) for p in self.tree]}")
        self.pid = own[0]
        self.server = [p for p in self.tree if "wineserver" in cmdline(p)]

    def sample(self):
        """{(pid, tid): (run ns, voluntary switches)} of every thread of the tree now."""
        return {(p, t): (run_ns(p, t), switches(p, t)) for p in self.tree for t in tasks(p)}


def delta(before, after, keys):
    run = sum(after[k][0] - before[k][0] for k in keys if k in before and k in after)
    woken = sum(after[k][1] - before[k][1] for k in keys if k in before and k in after)
    return run, woken


def start_watch(program, seconds):
    proc = subprocess.Popen(["wine", str(WATCHER), "watch", str(program.window), str(seconds)],
                            env=program.desk.env, cwd=program.desk.appdir, stdin=subprocess.DEVNULL,
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    line = proc.stdout.readline()
    if '"ready"' not in line:
        raise RuntimeError(f"idle_bench.exe for {program.name}: {line.strip() or proc.wait()}")
    return proc


def measure(programs, seconds):
    watches = [start_watch(p, seconds) for p in programs]
    before = [p.sample() for p in programs]
    started = time.monotonic()
    time.sleep(seconds)
    after = [p.sample() for p in programs]
    elapsed = time.monotonic() - started
    rows = {}
    for p, w, b, a in zip(programs, watches, before, after):
        counts = json.loads(w.stdout.readline())
        w.wait(30)
        every = set(b) & set(a)
        tree_ns, tree_woken = delta(b, a, every)
        own = {k for k in every if k[0] == p.pid}
        own_ns, own_woken = delta(b, a, own)
        server_ns, _ = delta(b, a, {k for k in every if k[0] in p.server})
        threads = sorted(((comm(*k), (a[k][1] - b[k][1]) / elapsed) for k in own),
                         key=lambda t: -t[1])
        rows[p.name] = {
            "tree_cpu": 100 * tree_ns / 1e9 / elapsed,
            "own_cpu": 100 * own_ns / 1e9 / elapsed,
            "server_cpu": 100 * server_ns / 1e9 / elapsed,
            "messages": counts["messages"] / counts["seconds"],
            "timers": counts["timers"],
            "system_timers": counts["system_timers"],
            "kinds": counts["kinds"],
            "own_wakeups": own_woken / elapsed,
            "tree_wakeups": tree_woken / elapsed,
            "threads": threads,
        }
    return rows


def open_vorik(pointer):
    desk = Desktop("idle-bench-vorik", template()).open()
    desk.start()
    desk.caption_becomes("640x480   (8,39)")  # laid out at its design size
    frame = desk.window(cls="VorikFrame")
    desk.mouse_move(*((3, 300) if pointer == "over" else (1200, 1000)))
    desk.wait_for(lambda: desk.focus()["foreground"] == frame["hwnd"], what="the frame in front")
    return desk, frame["hwnd"]


def open_notepad(pointer):
    desk = Desktop("idle-bench-notepad", template()).open()
    desk.start(r"C:\windows\system32\notepad.exe", wait_class="Notepad")
    window = desk.window(cls="Notepad")
    left, top, right, bottom = window["rect"]
    desk.mouse_move(*(((left + right) // 2, (top + bottom) // 2) if pointer == "over"
                      else (1200, 1000)))
    desk.wait_for(lambda: desk.focus()["foreground"] == window["hwnd"], what="notepad in front")
    return desk, window["hwnd"]


def template():
    path = work_root() / "bench-prefix"
    if not (path / "system.reg").exists():
        boot_template(path)
    return path


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seconds", type=int, default=60)
    parser.add_argument("--runs", type=int, default=1)
    parser.add_argument("--pointer", choices=("away", "over"), default="away")
    args = parser.parse_args()
    desks = []
    try:
        vorik, vorik_window = open_vorik(args.pointer)
        desks.append(vorik)
        notepad, notepad_window = open_notepad(args.pointer)
        desks.append(notepad)
        time.sleep(5)  # the start-up of both, and of Wine's services, behind us
        programs = [Program(vorik, "vorik.exe", vorik_window),
                    Program(notepad, "notepad.exe", notepad_window)]
        runs = [measure(programs, args.seconds) for _ in range(args.runs)]
    finally:
        for desk in desks:
            desk.close()
    report(runs, args)


def report(runs, args):
    med = lambda name, key: statistics.median(r[name][key] for r in runs)
    print(f"Idle for {args.seconds} s, {args.runs} run(s), medians; Wine "
          f"{subprocess.run(['wine', '--version'], capture_output=True, text=True).stdout.strip()}, "
          f"each program alone on its own Xvfb display and prefix, pointer {args.pointer}")
    rows = [
        ("CPU of the Wine process tree, % of one core", "tree_cpu", "{:.3f}"),
        ("  of which the program's process", "own_cpu", "{:.3f}"),
        ("  of which the wineserver", "server_cpu", "{:.3f}"),
        ("messages taken from the queue, per second", "messages", "{:.2f}"),
        (f"WM_TIMER messages in {args.seconds} s", "timers", "{:.0f}"),
        (f"system timer messages in {args.seconds} s", "system_timers", "{:.0f}"),
        ("wake-ups of the program's threads, per second", "own_wakeups", "{:.2f}"),
        ("wake-ups of the whole tree, per second", "tree_wakeups", "{:.2f}"),
    ]
    width = max(len(r[0]) for r in rows)
    print(f"| {'':{width}} | {'vorik':>9} | {'notepad':>9} |")
    print(f"|{'-' * (width + 2)}|{'-' * 11}|{'-' * 11}|")
    for label, key, fmt in rows:
        print(f"| {label:{width}} | {fmt.format(med('vorik.exe', key)):>9} | "
              f"{fmt.format(med('notepad.exe', key)):>9} |")
    gap = med("vorik.exe", "tree_cpu") - med("notepad.exe", "tree_cpu")
    print(f"\nvorik - notepad, tree CPU: {gap:+.3f} points (goal: within 0.1)")
    for name in ("vorik.exe", "notepad.exe"):
        last = runs[-1][name]
        print(f"{name} messages by number (last run): {last['kinds'] or 'none'}")
        print(f"{name} wake-ups per second by thread (last run): "
              + ", ".join(f"{t} {w:.2f}" for t, w in last["threads"]))


if __name__ == "__main__":
    main()
