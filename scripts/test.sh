#!/usr/bin/env bash
# Runs every test: installs what is missing, checks the house style, builds the sanitizer test
# build and runs all suites (the save stress run among them), checks that every shipped level is
# valid, solvable and unique, runs the README's designer commands, fuzzes every reader, and plays
# the web build in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
source scripts/jobs.sh

echo "== house style"
bash scripts/check-format.sh

echo "== unit, game and tool suites (AddressSanitizer, UndefinedBehaviorSanitizer)"
cmake --preset dev -G Ninja >/dev/null
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs" | tee build/dev/ctest.log
total=$(sed -n 's/.*tests failed out of \([0-9]*\).*/\1/p' build/dev/ctest.log | tail -n 1)

echo "== shipped levels"
build/dev/tools/edgefall-levels check content/levels.json

echo "== the README's designer commands"
bash scripts/designer-commands-test.sh

echo "== loader fuzzing"
bash scripts/fuzz.sh 20

echo "== web build in a browser"
bash scripts/browser-test.sh

# Every step above stops the script on failure, so reaching here means all of them passed.
echo "tests: ${total:-0} passed, 0 failed"
