#!/usr/bin/env bash
# Starts Edgefall: installs what is missing, builds, and opens the game in a window.
#   scripts/play.sh            the desktop game (needs a display)
#   scripts/play.sh --web      builds the web version and serves it on 127.0.0.1 for a browser
# Other options are passed to the game, e.g. --reset-progress or --edit content/levels.json.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

if [ "${1:-}" = "--web" ]; then
  bash scripts/build-web.sh
  port=${PORT:-8000}
  echo "Edgefall is served at http://127.0.0.1:$port/ (open it in a browser; Ctrl+C stops)"
  exec python3 -m http.server --bind 127.0.0.1 --directory build/web/site "$port"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found, so the desktop window cannot open." >&2
  echo "Run 'scripts/play.sh --web' to build the web version and play it in a browser." >&2
  exit 1
fi

echo "Building the game (the first time takes a few minutes)..."
bash scripts/build-release.sh edgefall
exec build/release/frontends/desktop/edgefall --content content "$@"
