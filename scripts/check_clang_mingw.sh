#!/usr/bin/env bash
# Builds every Windows program with clang targeting mingw-w64 (--target=x86_64-w64-windows-gnu)
# into build/clang-mingw, as a check that the code does not lean on GCC. The programs are not
# run: the mingw-w64 build in build/dist is the one that is tested and shipped.
set -euo pipefail
cd "$(dirname "$0")/.."

for tool in clang++ ld.lld x86_64-w64-mingw32-windres x86_64-w64-mingw32-g++-posix; do
  command -v "$tool" >/dev/null || { echo "missing: $tool (Debian: clang, lld, g++-mingw-w64-x86-64-posix)" >&2; exit 1; }
done
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)

out=build/clang-mingw
cmake -S . -B "$out" "${generator[@]}" -DCMAKE_TOOLCHAIN_FILE=cmake/clang-mingw-x86_64.cmake \
      -DCMAKE_BUILD_TYPE=Release -DVORIK_DIST_DIR="$(pwd)/$out/dist" >/dev/null
cmake --build "$out" -j "$(nproc 2>/dev/null || echo 2)"
echo "clang-mingw build: every program built in $out"
