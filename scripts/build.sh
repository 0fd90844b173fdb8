#!/usr/bin/env bash
# Configures and builds into build/ (binaries in build/bin/): the targets named as arguments,
# or everything. Options, before the targets:
#   --packages-checked    the caller has just checked the packages (scripts/setup.sh);
#   --keep-configuration  no configure step when build/ is configured already as this script
#                         would configure it; ninja regenerates it itself when a CMakeLists.txt
#                         changes. Only a caller that knows the packages unchanged since that
#                         configure passes it: a package found or lost changes what it finds.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build"
packages_checked=0
keep_configuration=0
while [[ ${1:-} == --* ]]; do
  case $1 in
    --packages-checked) packages_checked=1 ;;
    --keep-configuration) keep_configuration=1 ;;
    *)
      echo "build.sh: unknown option $1" >&2
      exit 2
      ;;
  esac
  shift
done
[ "$packages_checked" -eq 1 ] || "$top/scripts/setup.sh"
# WERROR=ON (as CI sets it) makes every compiler warning an error, WERROR=OFF a warning again.
# Unset, the build keeps the setting it has (off in a new one): run.sh, started by a test in the
# middle of the tests, never turns it and so never rebuilds every program under them.
build_type=${BUILD_TYPE:-RelWithDebInfo}
werror=()
[[ -n "${WERROR:-}" ]] && werror=(-DFESTIVAL_WERROR="$WERROR")

# Whether build/ holds a configuration of this checkout with the settings asked for.
configured_as_asked() {
  local cache="$build/CMakeCache.txt"
  [[ -f "$build/build.ninja" && -f "$cache" ]] || return 1
  grep -qxF "CMAKE_HOME_DIRECTORY:INTERNAL=$top" "$cache" || return 1
  grep -qxF "CMAKE_GENERATOR:INTERNAL=Ninja" "$cache" || return 1
  grep -qE "^CMAKE_BUILD_TYPE:[A-Z]+=$build_type\$" "$cache" || return 1
  [[ -z "${WERROR:-}" ]] || grep -qE "^FESTIVAL_WERROR:[A-Z]+=$WERROR\$" "$cache"
}

if [ "$keep_configuration" -eq 0 ] || ! configured_as_asked; then
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" "${werror[@]}" >/dev/null
fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" -j "${JOBS:-$(nproc)}" "${targets[@]}"
