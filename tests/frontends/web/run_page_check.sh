#!/usr/bin/env bash
# Checks the built web game in headless Chromium (page_check.mjs). Usage: run_page_check.sh SITE_DIR
# Skipped (exit 77) when the site has not been built (scripts/build-web.sh) or Chromium is missing.
set -euo pipefail
site=$1
if [ ! -f "$site/edgefall.js" ] || ! command -v chromium >/dev/null || ! command -v node >/dev/null; then
  echo "skipped: needs a web build in $site (scripts/build-web.sh), chromium and node"
  exit 77
fi
exec node --no-warnings --experimental-websocket "$(dirname "$0")/page_check.mjs" "$site"
