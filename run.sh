#!/usr/bin/env bash
# Builds the suite if needed and starts LAUNCHER in the folder of the tournament files:
# the one named as argument, or tornei/ beside this script.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/scripts/build.sh"
work=${1:-"$top/tornei"}
mkdir -p "$work"
if [ ! -x "$top/build/bin/LAUNCHER" ]; then
  echo "LAUNCHER is not built yet: there is no program to start."
  exit 0
fi
cd "$work"
exec "$top/build/bin/LAUNCHER"
