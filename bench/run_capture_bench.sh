#!/usr/bin/env bash
# Capture costs under Wine on a private 1920 x 1080 display: C's capture and clipboard hand-off,
# step by step, 100 ms apart and as a held key (no pause), against a bare screen copy, with the CPU
# time of the hand-off's thread and of the pool thread beside it; the memory held after C at
# 640x480, 1920x1080 and 7680x4320 and over a held key's presses; then what an X program pays to
# read the picture off the clipboard.
#
#   bench/run_capture_bench.sh [RUNS] [PRESSES]   (defaults 25 and 300; 1 1 is the quickest run)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
scripts/build.sh
exec /usr/bin/python3 - "$@" <<'PY'
import json, os, statistics, subprocess, sys, time
from pathlib import Path
sys.path.insert(0, "tests/e2e")
from vorik_e2e.harness import Desktop, boot_template, work_root
template = work_root() / "bench-prefix"
if not (template / "system.reg").exists():
    boot_template(template)
runs = sys.argv[1] if len(sys.argv) > 1 else "25"
presses = sys.argv[2] if len(sys.argv) > 2 else "300"
bench = str(Path("build/win/bench/capture_bench.exe").resolve())
with open("/proc/loadavg") as f:
    print(f"load average before: {' '.join(f.read().split()[:3])}; {os.cpu_count()} CPUs")
with Desktop("capture-bench", template, screen=(1920, 1080)) as desk:
    out = desk.wine(bench, "time", runs, timeout=1200).stdout
    print(out.strip())
    figures = json.loads(out[out.index("{"):])
    memory_out = desk.wine(bench, "memory", presses, timeout=1200).stdout
    print(memory_out.strip())
    memory = json.loads(memory_out[memory_out.index("{"):])
    mb = lambda b: f"{b / 1e6:8.1f} MB"
    print("\nMemory held after C (private bytes against before the first capture; then the parts "
          "the program keeps: image, spare surface, block made ahead):")
    for held in memory["held"]:
        print(f"  {held['width']}x{held['height']}: {mb(held['held_bytes'])} measured, "
              f"{mb(held['held_parts_bytes'])} kept, of which the image {mb(held['image_bytes'])}; "
              f"{mb(held['held_bytes_clipboard_emptied']).strip()} once the clipboard is emptied")
    print(f"A held key, {memory['presses']} presses with no pause, private bytes every 50:")
    for held in memory["held_key"]:
        print(f"  {held['width']}x{held['height']}: "
              + ", ".join(mb(b).strip() for b in held["held_bytes_every_50"])
              + f"; settled {mb(held['settled_bytes']).strip()}; {held['failures']} failed")
    for size in figures["sizes"]:
        w, h = size["width"], size["height"]
        cpu = size["cpu_ms_per_c"]
        print(f"\n{w}x{h}: C's hand-off {size['capture_ms']:.2f} ms, bare copy "
              f"{size['bare_copy_ms']:.2f} ms (medians), ratio {size['ratio']:.2f}")
        print(f"  held key: {size['held_ms']:.2f} ms, held_ratio {size['held_ratio']:.2f}, "
              f"{size['held_ready_blocks']} of {figures['runs']} blocks made ahead in time; "
              f"held after C {mb(size['held_bytes']).strip()}")
        print(f"  CPU ms per C, 100 ms apart: hand-off {cpu['paused']['hand_off']:.3f}, "
              f"pool thread {cpu['paused']['pool']:.3f}; held: hand-off "
              f"{cpu['held']['hand_off']:.3f}, pool thread {cpu['held']['pool']:.3f}")
        print(f"  means of the steps:")
        for step, ms in size["step_means"].items():
            print(f"  {step:<14} {ms:8.3f}")
        print(f"  {'(sum)':<14} {size['step_means_sum_ms']:8.3f}  "
              f"(mean of the whole {size['capture_mean_ms']:.3f})")
        # Wine exports the picture to X in its clipboard manager's thread, in another process,
        # when an X program asks: after C has returned. Timed here from the reader's side.
        desk.wine(bench, "once", str(w), str(h), timeout=60)
        desk.clipboard_has()
        reads, stalled, size = [], 0, 0
        for _ in range(5):
            start = time.perf_counter()
            try:
                r = subprocess.run(["xclip", "-selection", "clipboard", "-t", "image/bmp", "-o"],
                                   env=desk._x_env(), capture_output=True, timeout=10)
            except subprocess.TimeoutExpired:
                # Wine's manager can leave its answer unflushed (see the harness): no figure.
                stalled += 1
                continue
            reads.append((time.perf_counter() - start) * 1000)
            assert r.returncode == 0 and len(r.stdout) > w * h * 3, (r.returncode, len(r.stdout))
            size = len(r.stdout)
        median = f"{statistics.median(reads):8.3f}" if reads else "       -"
        print(f"  X reader (xclip image/bmp, {size} bytes) {median}  (after C, in Wine's "
              f"clipboard manager{f'; {stalled} of 5 got no answer' if stalled else ''})")
PY
