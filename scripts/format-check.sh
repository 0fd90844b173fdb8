#!/usr/bin/env bash
# Checks that every tracked C++ file follows .clang-format, changing none: lists the files that
# do not and fails when there is any. `clang-format -i <file>` formats one.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh" checks
cd "$top"
. "$top/scripts/llvm-tool.sh"
format=$(llvm_tool clang-format)
if [[ -z "$format" ]]; then
  echo "format: clang-format is missing (package clang-format)" >&2
  exit 1
fi
status=0
report=$(git ls-files -z '*.cpp' '*.h' | xargs -0 "$format" --dry-run --Werror 2>&1) || status=$?
if [[ $status -ne 0 ]]; then
  files=$(grep -oE '^[^:]+:[0-9]+:[0-9]+: error: code should be clang-formatted' <<<"$report" |
    cut -d: -f1 | sort -u || true)
  if [[ -z "$files" ]]; then
    echo "$report" >&2
    echo "format: $format failed" >&2
  else
    echo "format: these files differ from .clang-format ($(wc -l <<<"$files")):" >&2
    sed 's/^/  /' <<<"$files" >&2
  fi
  exit 1
fi
echo "format: every file follows .clang-format"
