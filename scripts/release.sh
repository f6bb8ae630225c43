#!/usr/bin/env bash
# Builds the release: build/release/vorik-8.00-win64.zip and build/release/vorik-8.00-setup.exe.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh release
scripts/build.sh

out=build/release
rm -rf "$out" && mkdir -p "$out/vorik-8.00-win64"
cp build/dist/{vorik.exe,tlenlist.exe,TransG32.dll,help.htm,capt.wav} "$out/vorik-8.00-win64/"
# The read-me in Windows line ends, so Notepad shows it as written.
sed 's/$/\r/' installer/readme.txt > "$out/vorik-8.00-win64/readme.txt"
(cd "$out" && zip -q -r vorik-8.00-win64.zip vorik-8.00-win64)
makensis -V2 -DDIST="$(pwd)/build/dist" -DOUTFILE="$(pwd)/$out/vorik-8.00-setup.exe" \
  installer/vorik.nsi
echo "Release: $out/vorik-8.00-win64.zip, $out/vorik-8.00-setup.exe"
