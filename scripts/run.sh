#!/usr/bin/env bash
# Builds vorik and starts it under Wine: on the current display, or, without one, on a private
# virtual display whose screenshot it writes, running until interrupted.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

scripts/deps.sh run
scripts/build.sh

export WINEPREFIX="${WINEPREFIX:-$root/build/wine}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"  # no Mono or Gecko prompts
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8

started=()
cleanup() {
  wineserver -k 2>/dev/null || true
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  echo "Starting vorik on display $DISPLAY"
  scripts/wine_fonts.sh
  wine "$root/build/dist/vorik.exe"
  exit 0
fi

# No display: a private one, with a window manager so the frame gets the keyboard focus.
n=90
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
export DISPLAY=":$n"
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
started+=($!)
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
started+=($!)
# A desktop picture, so the hole in the frame shows.
backdrop="$root/build/backdrop.png"
convert -size 1280x1024 gradient:'#1d3f66'-'#8fc1e8' -fill '#ffffff30' \
  -draw 'circle 420,300 420,420' -draw 'circle 900,700 900,860' "$backdrop"
display -window root "$backdrop" >/dev/null 2>&1 || true  # sets the picture; its exit code is not

wineboot -i >/dev/null 2>&1 || true
scripts/wine_fonts.sh
wine "$root/build/dist/vorik.exe" &
started+=($!)
for _ in $(seq 100); do
  xwininfo -root -tree 2>/dev/null | grep -q '"Vorik"' && break
  sleep 0.2
done
sleep 2  # let the frame and its companions finish painting before the screenshot
shot="$root/build/vorik-screenshot.png"
import -window root "$shot"
echo "vorik is running on the private display $DISPLAY"
echo "Screenshot: $shot"
echo "Press Ctrl+C to stop."
wait "${started[-1]}"
