#!/usr/bin/env bash
# Builds the suite and runs every test.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/scripts/setup.sh" tests
"$top/scripts/build.sh" --packages-checked
cd "$top/build"
ctest --output-on-failure -j "${JOBS:-$(nproc)}" --timeout 300
