#!/usr/bin/env bash
# Runs every test: installs what is missing, checks the house style, builds the sanitizer test
# build and runs all suites (the save stress run among them), checks that every shipped level is
# valid, solvable and unique, runs the README's designer commands, fuzzes every reader, and plays
# the web build in headless Chromium (alongside the designer commands and the fuzzing).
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

# The rest runs two ways at once. The web build and its browser tests go in the background: the
# tests spend most of their time waiting on pages, so the release build of the designer commands
# and the fuzzing build take the cores meanwhile, at a lower priority so that the browser's timing
# is not starved. The browser's output is shown, whole, once the fuzzing is done.
mkdir -p build
browser_log=build/browser-test.log
setsid bash scripts/browser-test.sh >"$browser_log" 2>&1 &
browser=$!
# A failure in the foreground stops the script; the browser's whole process group goes with it.
trap 'kill -- "-$browser" 2>/dev/null || true' EXIT

echo "== the README's designer commands"
nice -n 10 bash scripts/designer-commands-test.sh

echo "== loader fuzzing"
nice -n 10 bash scripts/fuzz.sh 20

echo "== web build in a browser"
browser_status=0
wait "$browser" || browser_status=$?
trap - EXIT
cat "$browser_log"
if [ "$browser_status" -ne 0 ]; then
  echo "the browser tests failed (exit $browser_status)" >&2
  exit 1
fi

# Every step above stops the script on failure, so reaching here means all of them passed.
echo "tests: ${total:-0} passed, 0 failed"
