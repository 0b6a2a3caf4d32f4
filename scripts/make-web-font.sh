#!/usr/bin/env bash
# Writes frontends/web/fonts/DejaVuSans-Bold.ttf, the web build's font: the game's font cut down
# to what its interface shows (printable ASCII and the few other characters it writes: the middle
# dot and the multiplication sign, the four arrows, the restart and undo arrows, the stars, the
# settings gear) and the replacement character. Only the tables the text renderer reads stay, with
# the names (which carry the font's copyright): no hinting, no layout but kerning, no glyph names,
# no OS/2 metrics or smoothing table, none of which it looks at. The full font would be most of the
# web download; the cut one is a twentieth of it.
# Run this again after changing the font or the ranges;
# tests/browser/web_font_check.mjs fails when the game shows a character that the cut font lacks.
#
# Needs pyftsubset, from Debian's fonttools package (apt-get install fonttools). The output is
# the same for the same input.
set -euo pipefail
cd "$(dirname "$0")/.."

command -v pyftsubset >/dev/null || { echo "pyftsubset not found: apt-get install fonttools" >&2; exit 1; }

ranges="U+0020-007E,U+00B7,U+00D7,U+2190-2193,U+21B6,U+21BA,U+2605-2606,U+2699,U+FFFD"
mkdir -p frontends/web/fonts
pyftsubset content/fonts/DejaVuSans-Bold.ttf --unicodes="$ranges" --no-hinting --layout-features=kern \
  --drop-tables+=GSUB,GDEF,OS/2,gasp,post \
  --output-file=frontends/web/fonts/DejaVuSans-Bold.ttf 2>/dev/null
echo "wrote frontends/web/fonts/DejaVuSans-Bold.ttf ($(stat -c %s frontends/web/fonts/DejaVuSans-Bold.ttf) bytes)"
