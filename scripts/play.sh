#!/usr/bin/env bash
# Starts the game. There is no playable frontend yet: this builds everything and says so.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release -G Ninja >/dev/null
cmake --build --preset release -j "$(nproc)"
echo "Edgefall builds, but no playable frontend exists yet (the engine and rules come first)."
