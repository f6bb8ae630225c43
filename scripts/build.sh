#!/usr/bin/env bash
# Builds the Windows programs into build/dist (and, with "test", the native unit tests too).
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build/win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
      -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/win -j "$jobs"

if [ "${1:-}" = test ]; then
  cmake -S . -B build/native -DCMAKE_BUILD_TYPE=Release -DVORIK_E2E=ON >/dev/null
  cmake --build build/native -j "$jobs"
fi
