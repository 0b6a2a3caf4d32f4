#!/usr/bin/env bash
# Runs every designer command of README.md's "For designers" section once, exactly as written
# there, from the project's root on the shipped content. Fails when one fails, and when one that
# writes a shipped file (the solutions, the chart of the level curve) changes it: that file was
# out of date, and the change is left in place to be committed.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t commands < <(awk '/^## For designers/ {inside = 1; next} /^## / {inside = 0}
  inside && /^    scripts\// {sub(/^    /, ""); print}' README.md)
[ ${#commands[@]} -gt 0 ] || { echo "no designer commands found in README.md" >&2; exit 1; }

written=(content/solutions.json docs/level-curve.svg)
before=$(sha256sum "${written[@]}" 2>/dev/null || true)
log=build/designer-commands.log
mkdir -p build
: >"$log"
for command in "${commands[@]}"; do
  echo "\$ $command" >>"$log"
  if ! bash -c "$command" >>"$log" 2>&1; then
    tail -n 30 "$log" >&2
    echo "the README's designer command failed: $command" >&2
    exit 1
  fi
done
after=$(sha256sum "${written[@]}" 2>/dev/null || true)
if [ "$before" != "$after" ]; then
  echo "the designer commands rewrote a shipped file that was out of date; commit it:" >&2
  diff <(echo "$before") <(echo "$after") >&2 || true
  exit 1
fi
echo "designer commands: ${#commands[@]} passed, 0 failed"
