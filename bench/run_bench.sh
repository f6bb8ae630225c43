#!/bin/bash
# Times TransG32.dll's PNG and JPEG saves (and a plain BMP writer) under Wine on a 1920 x 1080
# screenshot-like picture, then ImageMagick's convert on the same picture, and prints a table.
#
#   bench/run_bench.sh [RUNS]          (default 7; medians of RUNS saves each)
#
# Environment:
#   TRANSG32_DLL, SAVE_BENCH   prebuilt TransG32.dll and save_bench.exe (else the build's own:
#                              scripts/build.sh makes both through CMake, as for the release)
#   VORIK_PREFIX_TEMPLATE      a booted prefix (tests/e2e/boot_prefix.py) to copy; else one is booted
#   CONVERT                    ImageMagick's convert (default /usr/bin/convert, else the one on PATH)
#
# Our times are taken inside the Windows process around each call (reading the DC, encoding,
# writing the file); convert's are whole runs of the command, start-up and reading the BMP
# included.
set -euo pipefail

runs=${1:-7}
repo=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/vorik-bench.XXXXXX")
prefix="$work/prefix"

export WINEPREFIX="$prefix" WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
unset DISPLAY WAYLAND_DISPLAY

cleanup() {
    if [ -e "$prefix/system.reg" ]; then wineserver -k >/dev/null 2>&1 || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

# ------------------------------------------------------------------ build ---
dll=${TRANSG32_DLL:-}
bench=${SAVE_BENCH:-}
if [ -z "$dll" ] || [ -z "$bench" ]; then
    # The DLL and the bench from the CMake targets: the same sources and flags as what ships.
    "$repo/scripts/deps.sh" test >&2
    "$repo/scripts/build.sh" >&2
    dll=${dll:-$repo/build/dist/TransG32.dll}
    bench=${bench:-$repo/build/win/bench/save_bench.exe}
fi

# ----------------------------------------------------------------- prefix ---
if [ -n "${VORIK_PREFIX_TEMPLATE:-}" ]; then
    cp -a "$VORIK_PREFIX_TEMPLATE" "$prefix"
else
    echo "booting a Wine prefix" >&2
    /usr/bin/python3 "$repo/tests/e2e/boot_prefix.py" "$prefix" >&2
fi

# Linux paths reach Wine through drive Z:.
winpath() { printf 'Z:%s' "${1//\//\\}"; }

out="$work/out"
mkdir -p "$out"
# Output goes to files: Wine's background processes would hold a pipe open.
wine "$bench" "$(winpath "$(realpath "$dll")")" "$(winpath "$out")" "$runs" \
    >"$work/bench.json" 2>"$work/bench.err" || {
    echo "save_bench failed:" >&2
    cat "$work/bench.json" "$work/bench.err" >&2
    exit 1
}

# -------------------------------------------------------------- reference ---
convert=${CONVERT:-}
if [ -z "$convert" ]; then
    if [ -x /usr/bin/convert ]; then convert=/usr/bin/convert; else convert=$(command -v convert); fi
fi

# time_convert NAME OUTPUT ARGS...: median ms of RUNS runs and the output's size.
time_convert() {
    local name=$1 output=$2
    shift 2
    local times=() i start end
    for ((i = 0; i < runs; i++)); do
        start=$(date +%s%N)
        "$convert" "$out/picture.bmp" "$@" "$output"
        end=$(date +%s%N)
        times+=("$(( (end - start) / 1000 ))")
    done
    local median
    median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$((runs / 2 + 1))p")
    printf '%s %s %s\n' "$name" "$median" "$(stat -c %s "$output")"
}
{
    time_convert png "$out/ref.png"
    time_convert jpeg "$out/ref-default.jpg"
    time_convert jpeg-q50 "$out/ref-q50.jpg" -quality 50
    time_convert jpeg-q75 "$out/ref-q75.jpg" -quality 75
} >"$work/reference.txt"

# ------------------------------------------------------------------ table ---
/usr/bin/python3 - "$work/bench.json" "$work/reference.txt" "$convert" <<'PY'
import json
import sys

bench = json.load(open(sys.argv[1]))
ours = {f["format"]: f for f in bench["formats"]}
ref = {}
for line in open(sys.argv[2]):
    name, micros, size = line.split()
    ref[name] = (int(micros) / 1000, int(size))

print(f"{bench['width']} x {bench['height']}, medians of {bench['runs']} runs; "
      f"reference: {sys.argv[3]}")
head = ("format", "our ms", "our bytes", "ref", "ref ms", "ref bytes", "ms ratio", "bytes ratio")
rows = []
for fmt, refs in (("png", ["png"]), ("jpeg", ["jpeg", "jpeg-q50", "jpeg-q75"]), ("bmp", [None])):
    o = ours[fmt]
    for r in refs:
        if r is None:
            rows.append((fmt, f"{o['median_ms']:.1f}", str(o["bytes"]), "-", "-", "-", "-", "-"))
            continue
        ms, size = ref[r]
        label = {"png": "convert", "jpeg": "convert (default)",
                 "jpeg-q50": "convert -quality 50", "jpeg-q75": "convert -quality 75"}[r]
        rows.append((fmt if r == refs[0] else "", f"{o['median_ms']:.1f}", str(o["bytes"]),
                     label, f"{ms:.1f}", str(size), f"{o['median_ms'] / ms:.2f}",
                     f"{o['bytes'] / size:.2f}"))
widths = [max(len(h), *(len(r[i]) for r in rows)) for i, h in enumerate(head)]
line = lambda cells: "| " + " | ".join(c.ljust(w) for c, w in zip(cells, widths)) + " |"
print(line(head))
print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
for r in rows:
    print(line(r))
PY
