#!/usr/bin/env bash
# Runs every test: installs what is missing, builds the sanitizer test build, runs the suites.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
jobs=$(nproc)
cmake --preset dev -G Ninja >/dev/null
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs"
