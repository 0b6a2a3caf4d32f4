#!/usr/bin/env bash
# Runs every test: installs what is missing, builds the sanitizer test build and runs all suites,
# checks that every shipped level is valid and solvable, and fuzzes the content loaders.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
jobs=$(nproc)

echo "== unit, game and tool suites (AddressSanitizer, UndefinedBehaviorSanitizer)"
cmake --preset dev -G Ninja >/dev/null
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs"

echo "== shipped levels"
build/dev/tools/edgefall-levels check content/levels.json

echo "== loader fuzzing"
bash scripts/fuzz.sh 20
