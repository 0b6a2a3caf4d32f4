#!/usr/bin/env bash
# Fails, naming the files, when a C++ source differs from the house style of .clang-format.
#   scripts/check-format.sh          check every tracked source
#   scripts/check-format.sh --fix    rewrite them in the house style
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "clang-format not found: run scripts/install-deps.sh" >&2; exit 1; }

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${sources[@]}"
  exit 0
fi
# One run over every file; each difference is reported as "FILE:LINE:COLUMN: error: ...".
mapfile -t unformatted < <(clang-format --dry-run --Werror "${sources[@]}" 2>&1 |
  sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error:.*/\1/p' | sort -u)
if [ ${#unformatted[@]} -gt 0 ]; then
  echo "not in the house style (scripts/check-format.sh --fix rewrites them):" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  exit 1
fi
echo "format: ${#sources[@]} sources in the house style"
