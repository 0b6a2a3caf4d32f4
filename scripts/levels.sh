#!/usr/bin/env bash
# The level tool for designers: builds it if needed, then runs it with the arguments given.
#   scripts/levels.sh check content/levels.json
#   scripts/levels.sh show content/levels.json --level 7
#   scripts/levels.sh report content/levels.json --svg docs/level-curve.svg
#   scripts/levels.sh funnel collected/*.json --svg funnel.svg
# Paths are taken as written, from the folder you run it in.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build-release.sh" edgefall-levels
exec "$root/build/release/tools/edgefall-levels" "$@"
