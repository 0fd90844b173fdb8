#!/usr/bin/env bash
# Configures and builds into build/ (binaries in build/bin/): the targets named as arguments,
# or everything.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$top/build" -j "${JOBS:-$(nproc)}" "${targets[@]}"
