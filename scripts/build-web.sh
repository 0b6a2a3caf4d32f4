#!/usr/bin/env bash
# Builds the web version with Debian's Emscripten through the `web` CMake preset into
# build/web/site/: index.html, edgefall.js, edgefall.wasm, edgefall.data (the content,
# packed), the service worker, manifest and icons, each with a .br and a .gz beside it (the
# README says how a server sends them). Any static server can serve the folder from any path, for
# example:
#   python3 -m http.server --bind 127.0.0.1 -d build/web/site 8000
# JOBS sets the build's parallelism (default: scripts/jobs.sh's, one core less than the machine
# has when it has more than two).
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH=/usr/share/nodejs

command -v em++ >/dev/null || { echo "em++ not found: run scripts/install-deps.sh" >&2; exit 1; }
command -v ninja >/dev/null || { echo "ninja not found: run scripts/install-deps.sh" >&2; exit 1; }

source scripts/jobs.sh
# A build folder from the hand-written Ninja file that came before the preset is not CMake's.
[ -f build/web/build.ninja ] && [ ! -f build/web/CMakeCache.txt ] && rm -rf build/web
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
echo "Web build ready in $(pwd)/build/web/site"
