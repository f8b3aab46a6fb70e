#!/usr/bin/env bash
# Fails when a change leaves a C++ file that was formatted unformatted: check-format.sh [BASE].
# The change is what lies between BASE (default: the commit in scripts/format-base) and the working
# tree. A file counts when it is changed since BASE and was formatted at BASE: files that were never
# formatted, and files new since BASE, are left to their authors, so that work landed without
# formatting cannot fail the check. Moving BASE forward (after formatting the tree once) widens it.
set -euo pipefail
cd "$(dirname "$0")/.."
base=${1:-$(tr -d '[:space:]' <scripts/format-base)}
if ! git rev-parse --verify --quiet "$base^{commit}" >/dev/null; then
  echo "check-format: the base $base is not a commit here; nothing checked"
  exit 0
fi
status=0
checked=0
while IFS= read -r -d '' file; do
  [ -f "$file" ] || continue
  # Formatted at the base? Its text there, formatted under its own name's rules.
  git show "$base:$file" | clang-format --assume-filename="$file" --dry-run -Werror >/dev/null 2>&1 || continue
  checked=$((checked + 1))
  if ! clang-format --dry-run -Werror "$file" >/dev/null 2>&1; then
    echo "$file was formatted at $base and is not now; run: clang-format -i $file"
    status=1
  fi
done < <(git diff -z --no-renames --name-only --diff-filter=M "$base" -- '*.cpp' '*.h')
echo "check-format: $checked changed file(s) that were formatted at ${base:0:12} checked"
exit $status
