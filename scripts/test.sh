#!/usr/bin/env bash
# Builds everything and runs every test: unit tests natively, end-to-end tests under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh test
scripts/build.sh test
scripts/release.sh >/dev/null
ctest --test-dir build/native --output-on-failure -j 2 "$@"
