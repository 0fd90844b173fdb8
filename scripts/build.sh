#!/usr/bin/env bash
# Configures and builds into build/ (binaries in build/bin/): the targets named as arguments,
# or everything.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
# WERROR=ON (as CI sets it) makes every compiler warning an error, WERROR=OFF a warning again.
# Unset, the build keeps the setting it has (off in a new one): run.sh, started by a test in the
# middle of the tests, never turns it and so never rebuilds every program under them.
werror=()
[[ -n "${WERROR:-}" ]] && werror=(-DFESTIVAL_WERROR="$WERROR")
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} \
  "${werror[@]}" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$top/build" -j "${JOBS:-$(nproc)}" "${targets[@]}"
