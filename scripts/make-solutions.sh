#!/usr/bin/env bash
# Writes content/solutions.json: one shortest solution of every level in content/levels.json, as
# the level solver finds it. Run it again after editing the levels.
#   scripts/make-solutions.sh [EDGEFALL_LEVELS_BINARY]
# Without a binary it builds edgefall-levels in build/release first. Fails, leaving the old file
# as it was, when a level is invalid or not proven solvable.
set -euo pipefail
cd "$(dirname "$0")/.."

levels=content/levels.json
solutions=content/solutions.json
tool=${1:-}
if [ -z "$tool" ]; then
  bash scripts/build-release.sh edgefall-levels
  tool=build/release/tools/edgefall-levels
fi

if ! report=$("$tool" check "$levels" --json); then
  echo "make-solutions: $levels has levels that are invalid or not proven solvable:" >&2
  "$tool" check "$levels" | grep -v ' swipes\?: ' >&2 || true
  exit 1
fi

# Each report line is {"level":N,...,"min_swipes":M,"solution":"LETTERS","states":S}.
pattern='^\{"level":([0-9]+),.*"min_swipes":([0-9]+),"solution":"([UDLR]+)",.*\}$'
entries=()
while IFS= read -r line; do
  if [[ ! $line =~ $pattern ]]; then
    echo "make-solutions: cannot read this report line: $line" >&2
    exit 1
  fi
  entries+=("  {\"level\": ${BASH_REMATCH[1]}, \"swipes\": \"${BASH_REMATCH[3]}\", \"min_swipes\": ${BASH_REMATCH[2]}}")
done <<<"$report"

written=$(mktemp "$solutions.XXXXXX")
trap 'rm -f "$written"' EXIT
{
  echo '{"solutions": ['
  for k in "${!entries[@]}"; do
    if [ "$k" -lt $((${#entries[@]} - 1)) ]; then echo "${entries[$k]},"; else echo "${entries[$k]}"; fi
  done
  echo ']}'
} >"$written"
chmod 644 "$written"
mv "$written" "$solutions"
trap - EXIT
echo "make-solutions: wrote ${#entries[@]} solutions to $solutions"
