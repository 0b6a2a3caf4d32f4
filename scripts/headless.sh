#!/usr/bin/env bash
# The real game without a window, for designers and bots: builds it if needed, then runs it with
# the arguments given, printing what happens as JSON lines.
#   scripts/headless.sh --swipes RRD
# Its saves go to a fresh temporary folder unless --data-dir says otherwise.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build-release.sh" edgefall-headless
exec "$root/build/release/frontends/headless/edgefall-headless" "$@"
