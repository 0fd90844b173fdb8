#!/usr/bin/env bash
# Builds the eleven programs if needed and starts LAUNCHER in the folder of the tournament
# files: the one named as argument, or tornei/ beside this script.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
work=${1:-"$top/tornei"}
# Packages first, on the terminal: an installation may ask for a password.
"$top/scripts/setup.sh"
# The compiler's output goes to a log; the terminal shows one line of progress.
mkdir -p "$top/build"
log="$top/build/programs-build.log"
set +e
"$top/scripts/build.sh" programs 2>&1 | tee "$log" |
  while IFS= read -r line; do
    if [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
      printf '\rBuilding the programs: %s of %s' "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
    fi
  done
status=${PIPESTATUS[0]}
set -e
printf '\r\033[K'
if [ "$status" -ne 0 ]; then
  tail -n 40 "$log"
  echo "The build failed; its whole output is in $log"
  exit "$status"
fi
mkdir -p "$work"
cd "$work"
exec "$top/build/bin/LAUNCHER"
