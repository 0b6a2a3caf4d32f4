#!/usr/bin/env bash
# Fuzzes the level-list and settings loaders with libFuzzer for N seconds (default 20).
#   scripts/fuzz.sh [SECONDS]
# Builds build/fuzz with clang 14 (AddressSanitizer, UndefinedBehaviorSanitizer, leak checks) and
# seeds the run with the shipped content/ files. Exits non-zero on any crash, leak, hang or
# sanitizer report; the input that caused it is kept in build/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-20}
build=build/fuzz

bash scripts/install-deps.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++-14 \
  -DEDGEFALL_FUZZ=ON -DEDGEFALL_SANITIZE=ON -DEDGEFALL_WERROR=ON -DEDGEFALL_TESTS=OFF >/dev/null
cmake --build "$build" --target settings_fuzzer -j "$(nproc)"

# Seeds: every shipped file, behind the byte that picks its loader (see settings_fuzzer.cpp).
seeds="$build/seeds"
rm -rf "$seeds"
mkdir -p "$seeds" "$build/corpus" "$build/artifacts"
seed() { { printf "\\x$(printf %02x "$1")"; cat "$2"; } >"$seeds/$(basename "$2" .json)"; }
seed 0 content/levels.json
seed 1 content/settings/game_settings.json
seed 2 content/settings/field_settings.json
seed 3 content/settings/player_settings.json
seed 4 content/settings/cube_settings.json
seed 5 content/settings/camera_settings.json
seed 6 content/settings/ui_settings.json
seed 7 content/settings/level_bar_settings.json
seed 8 content/settings/game_settings_aggregator.json

export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
"$build/tests/fuzz/settings_fuzzer" "$build/corpus" "$seeds" \
  -dict=tests/fuzz/settings.dict -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$build/artifacts/" -print_final_stats=1
