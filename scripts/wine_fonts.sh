#!/usr/bin/env bash
# Maps the Japanese design faces to the IPA fonts, which share their metrics, in the Wine prefix
# of $WINEPREFIX: texts then fit their boxes as they do on Windows. Wine's own stand-ins are wider.
set -euo pipefail

key='HKCU\Software\Wine\Fonts\Replacements'
while IFS='=' read -r face font; do
  wine reg add "$key" /v "$face" /t REG_SZ /d "$font" /f >/dev/null
done <<'FACES'
ＭＳ Ｐゴシック=IPAPGothic
MS PGothic=IPAPGothic
MS UI Gothic=IPAPGothic
ＭＳ ゴシック=IPAGothic
MS Gothic=IPAGothic
FACES
