#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, address and undefined-behaviour sanitizers)
# into build-fuzz/ and runs each for FUZZ_SECONDS (default 30) from its seed corpus. Without
# clang it says so and does nothing. Targets: FUZZ_TARGETS (default all).
# FUZZ_RUNS and FUZZ_SEED make a run repeatable: that many inputs, from that seed.
# FUZZ_SECONDS_<target> and FUZZ_RUNS_<target> (FUZZ_RUNS_programs=...) set them for one target.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/llvm-tool.sh"
clang=$(llvm_tool clang++)
if [[ -z "$clang" ]]; then
  echo "fuzz: no clang here, the fuzz targets are not built" >&2
  exit 0
fi
build="$top/build-fuzz"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER="$clang" -DFESTIVAL_FUZZ=ON >/dev/null
targets=${FUZZ_TARGETS:-"section ratings config tournament_code pairing rating_lists readme raw_list
  admin codes programs"}
names=()
for t in $targets; do names+=("fuzz_$t"); done
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target "${names[@]}"
for t in $targets; do
  # The corpus grows in the build folder; the seeds in the tree stay as they are.
  work="$build/corpus/$t"
  mkdir -p "$work"
  seconds_of="FUZZ_SECONDS_$t" runs_of="FUZZ_RUNS_$t"
  seconds=${!seconds_of:-${FUZZ_SECONDS:-30}} runs=${!runs_of:-${FUZZ_RUNS:-}}
  echo "fuzz: $t for $seconds s"
  repeat=()
  [[ -n "$runs" ]] && repeat+=(-runs="$runs")
  [[ -n "${FUZZ_SEED:-}" ]] && repeat+=(-seed="$FUZZ_SEED")
  "$build/bin/fuzz_$t" -max_total_time="$seconds" "${repeat[@]}" -timeout=10 \
    -rss_limit_mb=2048 \
    -artifact_prefix="$build/crash-$t-" -print_final_stats=1 \
    "$work" "$top/fuzz/corpus/$t" >"$build/fuzz-$t.log" 2>&1 || status=$?
  tail -n 12 "$build/fuzz-$t.log"
  if [[ ${status:-0} -ne 0 ]]; then
    echo "fuzz: $t found a fault (exit $status); the input is in $build/crash-$t-*" >&2
    exit 1
  fi
done
