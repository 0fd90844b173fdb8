#!/usr/bin/env bash
# Configures and builds into build/ (binaries in build/bin/): the targets named as arguments,
# or everything.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
# WERROR=ON (as CI sets it) makes every compiler warning an error.
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} \
  -DFESTIVAL_WERROR=${WERROR:-OFF} >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$top/build" -j "${JOBS:-$(nproc)}" "${targets[@]}"
