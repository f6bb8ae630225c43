#!/usr/bin/env bash
# Installs the Debian packages that are missing (and the Japanese locale Wine needs).
# Usage: scripts/deps.sh run|test|release
set -euo pipefail

run_packages=(cmake make python3 g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine wine64 xvfb
              openbox x11-utils x11-xserver-utils imagemagick fonts-ipafont-gothic locales)
test_packages=(g++ googletest libgtest-dev zlib1g-dev xdotool xclip python3 python3-pytest python3-pil
               clang libclang-rt-14-dev cups cups-bsd cups-client printer-driver-cups-pdf poppler-utils
               chromium-headless-shell)

release_packages=(nsis zip)

packages=("${run_packages[@]}")
[ "${1:-run}" = test ] && packages+=("${test_packages[@]}" "${release_packages[@]}")
[ "${1:-run}" = release ] && packages+=("${release_packages[@]}")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
fi

# Wine takes its ANSI code page (932 for Japanese) from the C library's locale.
if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then
  echo "Generating the ja_JP.UTF-8 locale"
  as_root localedef -i ja_JP -f UTF-8 ja_JP.UTF-8
fi
