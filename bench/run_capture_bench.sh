#!/usr/bin/env bash
# Capture costs under Wine on a private display: C's capture and clipboard hand-off, step by step,
# against a bare screen copy; then what an X program pays to read the picture off the clipboard.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
scripts/build.sh
exec /usr/bin/python3 - "$@" <<'PY'
import json, statistics, subprocess, sys, time
from pathlib import Path
sys.path.insert(0, "tests/e2e")
from vorik_e2e.harness import Desktop, boot_template, work_root
template = work_root() / "bench-prefix"
if not (template / "system.reg").exists():
    boot_template(template)
bench = str(Path("build/win/bench/capture_bench.exe").resolve())
with Desktop("capture-bench", template) as desk:
    out = desk.wine(bench, "time", "25", timeout=600).stdout
    print(out.strip())
    figures = json.loads(out[out.index("{"):])
    for size in figures["sizes"]:
        w, h = size["width"], size["height"]
        print(f"\n{w}x{h}: C's hand-off {size['capture_ms']:.2f} ms, bare copy "
              f"{size['bare_copy_ms']:.2f} ms (medians), ratio {size['ratio']:.2f}")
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
