#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the sources of the eleven programs, common/
# and support/ (not the tests, the fuzz targets or the benchmarks), JOBS files at a time, from a
# compilation database in build-tidy/. Any finding fails the run.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh" checks
build="$top/build-tidy"
# Only the compilation database is needed: nothing is built here.
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >/dev/null
. "$top/scripts/llvm-tool.sh"
tidy=$(llvm_tool run-clang-tidy)
if [[ -z "$tidy" ]]; then
  echo "tidy: run-clang-tidy is missing (package clang-tidy)" >&2
  exit 1
fi
folders="support|common|entries|rounds|finals|natrate|intrate|interim|review|ledger|launcher"
folders+="|browsers"
log="$build/tidy.log"
status=0
"$tidy" -p "$build" -j "${JOBS:-$(nproc)}" -quiet "^$top/($folders)/.*\.cpp$" >"$log" 2>&1 ||
  status=$?
# The log holds one command line per file and clang-tidy's colours; only the findings and their
# notes are shown, plain.
sed 's/\x1b\[[0-9;]*m//g' "$log" |
  grep -v -E '^(clang-tidy|[0-9]+ warnings?( and [0-9]+ errors?)? generated|Error while processing)' ||
  true
if [[ $status -ne 0 ]]; then
  echo "tidy: findings above (the whole output is in $log)" >&2
  exit 1
fi
echo "tidy: no findings"
