#!/bin/bash
# Runs every fuzz target for a given number of minutes each and prints, per target, the inputs
# run and the crashes found.
#
#   bench/run_fuzz.sh [MINUTES] [PARALLEL] [TARGET...]   (defaults: 10 minutes, 1 at a time, all)
#
# The targets come from the native build (scripts/build.sh test); each runs under nice -n 19,
# PARALLEL of them at once. New inputs go to the build's corpus for that target (as in the test
# command's short runs), so later runs
# start where this one ended. A crash is kept as build/native/tests/fuzz/<target>-crash-*; the
# target then starts again for the rest of its time, so one run can count several.
set -euo pipefail

minutes=${1:-10}
parallel=${2:-1}
seconds=$(awk -v m="$minutes" 'BEGIN { printf "%d", m * 60 }')  # fractions of a minute too
shift $(( $# > 2 ? 2 : $# ))
repo=$(cd "$(dirname "$0")/.." && pwd)
fuzz="$repo/build/native/tests/fuzz"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for exe in "$fuzz"/*_fuzz; do
        [ -x "$exe" ] && targets+=("$(basename "$exe" _fuzz)")
    done
fi
if [ ${#targets[@]} -eq 0 ]; then
    echo "no fuzz targets in $fuzz: run scripts/build.sh test first" >&2
    exit 1
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/vorik-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT

# One target for the whole time: runs, and after a crash runs again until the time is used.
run_target() {
    local name=$1 exe="$work/${1}_fuzz" seeds="$repo/tests/fuzz/seeds/$1"
    local corpus="$fuzz/corpus-$1" end=$(( $(date +%s) + seconds )) inputs=0 crashes=0 n
    mkdir -p "$corpus"
    local extra=()
    [ -d "$seeds" ] && extra+=("$seeds")  # read only: new inputs go to the first folder
    # Options a target needs, as its short run in the test command has them.
    case $name in png_encoder) extra+=(-max_len=4096 -len_control=0) ;; esac
    while true; do
        local left=$(( end - $(date +%s) ))
        [ "$left" -gt 0 ] || break
        local log="$work/$name.log"
        if nice -n 19 "$exe" -max_total_time="$left" -rss_limit_mb=2048 -timeout=10 \
               -print_final_stats=1 -artifact_prefix="$fuzz/$name-" "$corpus" "${extra[@]}" \
               >"$log" 2>&1; then
            :
        else
            crashes=$(( crashes + 1 ))
            grep -m1 -E 'ERROR|SUMMARY|Test unit written' "$log" >&2 || true
        fi
        n=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n1)
        inputs=$(( inputs + ${n:-0} ))
    done
    echo "$name $inputs $crashes" >"$work/$name.result"
}

# Copies, so that a rebuild during a long run does not pull the program from under it.
for name in "${targets[@]}"; do cp "$fuzz/${name}_fuzz" "$work/"; done
echo "fuzzing ${#targets[@]} targets, $minutes min each, $parallel at a time"
running=0
for name in "${targets[@]}"; do
    run_target "$name" &
    running=$(( running + 1 ))
    if [ "$running" -ge "$parallel" ]; then
        wait -n || true
        running=$(( running - 1 ))
    fi
done
wait

printf '%-18s %14s %8s\n' target inputs crashes
status=0
for name in "${targets[@]}"; do
    read -r _ inputs crashes <"$work/$name.result"
    printf '%-18s %14s %8s\n' "$name" "$inputs" "$crashes"
    [ "$crashes" -eq 0 ] || status=1
done
exit $status
