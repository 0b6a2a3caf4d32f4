#!/usr/bin/env bash
# Builds the named targets of the optimised build in build/release, quietly: nothing is printed
# when the build succeeds, the end of its log when it fails. Only what changed is rebuilt.
#   scripts/build-release.sh TARGET...
# JOBS sets how many compilers run at once (default: scripts/jobs.sh's, one fewer than the cores
# on a machine of more than two).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/jobs.sh"

log="$root/build/release-build.log"
mkdir -p "$root/build"
if ! (cd "$root" && cmake --preset release -G Ninja && cmake --build --preset release -j "$jobs" --target "$@") >"$log" 2>&1; then
  tail -n 40 "$log" >&2
  echo "the build failed; the whole log is in $log" >&2
  exit 1
fi
