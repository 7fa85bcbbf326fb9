#!/usr/bin/env bash
# Fails when a C++ file of the project differs from the house style (.clang-format, Debian's
# clang-format). With --fix, rewrites those files instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.h' '*.cpp')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
report=$(mktemp)
trap 'rm -f "$report"' EXIT
if ! clang-format --dry-run --Werror "${files[@]}" 2>"$report"; then
  grep -o '^[^:]*\.\(h\|cpp\)' "$report" | sort -u | sed 's/^/unformatted: /'
  echo "check-format: run 'bash tools/check-format.sh --fix'" >&2
  exit 1
fi
echo "check-format: ${#files[@]} files in house style"
