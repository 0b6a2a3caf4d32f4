#!/usr/bin/env bash
# Checks the web font, builds the web version and plays it in headless Chromium
# (tests/browser/play_test.mjs): levels 1 and 2 by mouse drags, then a reload that must keep the
# progress; levels 1 and 2 again by quick touch flicks on an emulated phone
# (tests/browser/flick_test.mjs); and the layout on views of every shape
# (tests/browser/screen_shapes_test.mjs). Leaves a screenshot of level 3 in
# build/browser/level3.png and one per shape in build/browser/shapes/. Exits non-zero on any
# failure; the whole run is bounded in time.
set -euo pipefail
cd "$(dirname "$0")/.."

command -v node >/dev/null || { echo "node not found: run scripts/install-deps.sh" >&2; exit 1; }
command -v chromium >/dev/null || { echo "chromium not found: run scripts/install-deps.sh" >&2; exit 1; }

# The web build's cut-down font must hold every character the game shows.
node tests/browser/web_font_check.mjs .

mkdir -p build/browser
# Quiet when it builds; the whole log when it does not.
if ! bash scripts/build-web.sh >build/browser/build-web.log 2>&1; then
  tail -n 60 build/browser/build-web.log >&2
  echo "the web build failed" >&2
  exit 1
fi

# playwright-core alone, pinned by the lock file; it never downloads a browser of its own.
export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1
(cd tests/browser && npm ci --no-audit --no-fund --loglevel=error >/dev/null)

# The test stops its server and browser itself; the limit is for a hang, and a TERM lets
# playwright close the browser before the KILL that follows ten seconds later.
timeout --kill-after=10 120 node tests/browser/play_test.mjs build/web/site build/browser/level3.png
timeout --kill-after=10 120 node tests/browser/flick_test.mjs build/web/site
timeout --kill-after=10 240 node tests/browser/screen_shapes_test.mjs build/web/site build/browser/shapes
