#!/usr/bin/env bash
# Fuzzes every reader with libFuzzer, N seconds in all (default 20), shared by the targets:
#   scripts/fuzz.sh [SECONDS]
#   settings_fuzzer  the level list and the settings records
#   save_fuzzer      the save file, and a write-then-read round trip of the store
#   content_fuzzer   materials.json, scene_settings.json, the analytics key file, solutions.json
#   json_fuzzer      the JSON reader alone, and a write-then-read round trip of what it read
# Builds build/fuzz with clang 14 (AddressSanitizer, UndefinedBehaviorSanitizer, leak checks) and
# seeds each run with the shipped content/ files. Exits non-zero on any crash, leak, hang or
# sanitizer report; the input that caused it is kept in build/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-20}
build=build/fuzz
targets=(settings_fuzzer save_fuzzer content_fuzzer json_fuzzer)
each=$((seconds / ${#targets[@]}))
((each >= 1)) || each=1

bash scripts/install-deps.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++-14 \
  -DEDGEFALL_FUZZ=ON -DEDGEFALL_SANITIZE=ON -DEDGEFALL_WERROR=ON -DEDGEFALL_TESTS=OFF >/dev/null
source scripts/jobs.sh
cmake --build "$build" --target "${targets[@]}" -j "$jobs"

# Seeds: shipped files and a sample save, behind the byte that picks their reader (see each
# fuzzer's header).
rm -rf "$build/seeds"
mkdir -p "$build/artifacts"
seed() {
  mkdir -p "$build/seeds/$1" "$build/corpus/$1"
  { printf "\\x$(printf %02x "$2")"; cat "$3"; } >"$build/seeds/$1/$2-$(basename "$3")"
}
seed settings_fuzzer 0 content/levels.json
seed settings_fuzzer 1 content/settings/game_settings.json
seed settings_fuzzer 2 content/settings/field_settings.json
seed settings_fuzzer 3 content/settings/player_settings.json
seed settings_fuzzer 4 content/settings/cube_settings.json
seed settings_fuzzer 5 content/settings/camera_settings.json
seed settings_fuzzer 6 content/settings/ui_settings.json
seed settings_fuzzer 7 content/settings/level_bar_settings.json
seed settings_fuzzer 8 content/settings/game_settings_aggregator.json
save="$build/sample-save.json"
printf '{"CurrentLevel": 12, "Best.3": 4, "SoundMuted": 1, "Volume": 0.75, "ApplicationCloseTime": "x"}' >"$save"
for mode in 0 1 7; do seed save_fuzzer "$mode" "$save"; done
# Saves that reach the reader's limits: nesting past its depth, a number past any float, a long
# text, a large save of many keys, and bad tokens among good keys.
python3 - "$build" <<'PY'
import sys
seeds = sys.argv[1] + "/seeds/save_fuzzer/"
cases = {
    "deep-lists": '{"CurrentLevel":12,"X":' + "[" * 5000 + "1" + "]" * 5000 + "}",
    "deep-objects": '{"CurrentLevel":12,"X":' + '{"a":' * 2000 + "1" + "}" * 2000 + "}",
    "deep-unclosed": '{"CurrentLevel":12,"X":' + "[" * 3000,
    "huge-number": '{"CurrentLevel":12,"Big":1e400,"Long":' + "9" * 4000 + "}",
    "long-text": '{"CurrentLevel":12,"Name":"' + "x" * 70000 + '"}',
    "many-keys": "{" + ",".join('"Best.%d":%d' % (i, i % 7 + 1) for i in range(4000)) + "}",
    "bad-tokens": '{"Best.1":3,"A":NaN,"B":"\\ud800","C":1/*c*/,"D":\'x\',"CurrentLevel":7}',
}
for name, text in cases.items():
    for mode in (0, 7):
        with open(seeds + "%d-%s.json" % (mode, name), "wb") as out:
            out.write(bytes([mode]) + text.encode())
PY
seed content_fuzzer 0 content/settings/materials.json
seed content_fuzzer 1 content/settings/scene_settings.json
seed content_fuzzer 2 content/settings/analytics_settings.json
seed content_fuzzer 3 content/solutions.json
mkdir -p "$build/seeds/json_fuzzer" "$build/corpus/json_fuzzer"
cp content/levels.json content/solutions.json content/settings/materials.json "$build/seeds/json_fuzzer/"

export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
for target in "${targets[@]}"; do
  echo "== $target, ${each} s"
  # The save fuzzer reaches the reader's limits only with inputs as large as its seeds.
  limits=(-dict=tests/fuzz/settings.dict)
  [ "$target" = save_fuzzer ] && limits=(-dict=tests/fuzz/save.dict -max_len=131072)
  "$build/tests/fuzz/$target" "$build/corpus/$target" "$build/seeds/$target" \
    "${limits[@]}" -max_total_time="$each" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/artifacts/$target-" -print_final_stats=1
done
