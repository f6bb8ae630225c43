#!/usr/bin/env bash
# Builds the release: build/release/vorik-<version>-win64.zip and vorik-<version>-setup.exe, the
# version text taken from src/version.h like everything else that names the version.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh release
scripts/build.sh

version=$(sed -n 's/^#define VORIK_VERSION_TEXT "\(.*\)"$/\1/p' src/version.h)
[ -n "$version" ] || { echo "no VORIK_VERSION_TEXT in src/version.h" >&2; exit 1; }
name="vorik-$version"

out=build/release
rm -rf "$out" && mkdir -p "$out/$name-win64"
cp build/dist/{vorik.exe,tlenlist.exe,TransG32.dll,help.htm,capt.wav} "$out/$name-win64/"
# The read-me in Windows line ends, so Notepad shows it as written.
sed "s/@VERSION@/$version/; s/\$/\r/" installer/readme.txt > "$out/$name-win64/readme.txt"
(cd "$out" && zip -q -r "$name-win64.zip" "$name-win64")
makensis -V2 -DDIST="$(pwd)/build/dist" -DVERSION="$version" \
  -DICON="$(pwd)/build/win/icons/vorik.ico" -DOUTFILE="$(pwd)/$out/$name-setup.exe" \
  installer/vorik.nsi
echo "Release: $out/$name-win64.zip, $out/$name-setup.exe"
