#!/usr/bin/env bash
# Builds the suite with the address and undefined-behaviour sanitizers into build-asan/ and runs
# every test there: any finding ends its test with a report and fails the run.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh" tests
# -O1 keeps the instrumented build and its runs quick enough for a small machine; the benchmarks
# are left out. WERROR=ON makes every compiler warning an error, as in build.sh.
cmake -S "$top" -B "$top/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Sanitize \
  -DCMAKE_CXX_FLAGS_SANITIZE="-O1 -g" -DFESTIVAL_SANITIZE=ON -DFESTIVAL_WERROR=${WERROR:-OFF} \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >/dev/null
cmake --build "$top/build-asan" -j "${JOBS:-$(nproc)}"
cd "$top/build-asan"
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=0:detect_leaks=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --output-on-failure -j "${JOBS:-$(nproc)}" --timeout 600
