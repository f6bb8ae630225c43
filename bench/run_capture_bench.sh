#!/usr/bin/env bash
# Capture costs under Wine on a private display: capture + clipboard against a bare screen copy.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
scripts/build.sh
exec /usr/bin/python3 - "$@" <<'PY'
import sys
from pathlib import Path
sys.path.insert(0, "tests/e2e")
from vorik_e2e.harness import Desktop, boot_template, work_root
template = work_root() / "bench-prefix"
if not (template / "system.reg").exists():
    boot_template(template)
with Desktop("capture-bench", template) as desk:
    for mode in ("time", "parts"):
        out = desk.wine(str(Path("build/win/bench/capture_bench.exe").resolve()), mode, "25",
                        timeout=600).stdout
        print(out.strip())
PY
