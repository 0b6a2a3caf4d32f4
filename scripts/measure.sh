#!/usr/bin/env bash
# Measures what a player waits for and downloads, and prints the figures:
#   - the web build's download: every file the page loads (the page, the game's code and data,
#     the manifest, the favicon and the service worker; the launcher's icons are the browser's)
#     gzipped at level 9, file by file, and their total (target: at most 300 KB;
#     tests/browser/download_size.mjs);
#   - the web build's time from navigation to its first drawn frame in headless Chromium on
#     127.0.0.1, the median of 5 cold loads and of 5 loads from the service worker's cache
#     (target: at most 0.5 s);
#   - the main thread's busy time per second while level 1 stands still for 10 s in headless
#     Chromium, and the frames drawn meanwhile;
#   - the desktop build's median frame time on level 1 (update, drawing and the wait for the GPU)
#     under Mesa's software renderer, from a release build run offscreen for 600 frames.
# Timings depend on the machine: compare figures taken on the same one.
set -euo pipefail
cd "$(dirname "$0")/.."

echo "== web build"
mkdir -p build/browser
if ! bash scripts/build-web.sh >build/browser/build-web.log 2>&1; then
  tail -n 60 build/browser/build-web.log >&2
  echo "the web build failed" >&2
  exit 1
fi
site=build/web/site
node tests/browser/download_size.mjs "$site"

echo "== web first frame"
export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1
(cd tests/browser && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
timeout --kill-after=10 180 node tests/browser/first_frame.mjs "$site" 5

echo "== web idle"
timeout --kill-after=10 120 node tests/browser/idle_busy.mjs "$site" 10

echo "== desktop frame time"
cmake -S . -B build/browser/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
source scripts/jobs.sh
cmake --build build/browser/release -j "$jobs" --target edgefall >/dev/null
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# No display: the offscreen driver, and Mesa's software renderer whatever GPU the machine has.
SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1 timeout 120 build/browser/release/frontends/desktop/edgefall \
  --data-dir "$data" --reset-progress --screenshot "$data/level1.png" --frames 600 --frame-stats | grep 'frame time'
echo "(Mesa software rendering, $(nproc) cores)"
