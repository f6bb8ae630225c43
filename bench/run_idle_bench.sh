#!/usr/bin/env bash
# vorik at rest against Wine's notepad: CPU, messages and wake-ups over 60 s with nothing happening.
# Arguments go to bench/idle_bench.py (--seconds N, --runs N, --pointer away|over).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
scripts/build.sh
exec /usr/bin/python3 bench/idle_bench.py "$@"
