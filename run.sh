#!/usr/bin/env bash
# Builds the eleven programs if needed and starts LAUNCHER in the folder of the tournament
# files: the one named as argument, or tornei/ in the user's home folder, outside the checkout,
# so that a checkout deleted or cleaned takes no tournament with it. -h or --help says so.
set -euo pipefail
top=${BASH_SOURCE[0]%/*}
[[ "$top" == "${BASH_SOURCE[0]}" ]] && top=.
top=$(cd "$top" && pwd)
old="$top/tornei"
usage() {
  cat <<'TEXT'
Usage: ./run.sh           starts FESTIVAL on the tournaments in ~/tornei (made if missing)
       ./run.sh <folder>  starts it on the tournaments in <folder> (made if missing)
       ./run.sh -h|--help shows this text
A folder whose name begins with "-" is named as ./-name.
TEXT
}
# An option is never taken for a folder: a mistyped one would be made and worked in.
case "${1:-}" in
  -h | --help)
    usage
    exit 0
    ;;
  -*)
    usage >&2
    exit 2
    ;;
esac
if [[ -n "${1:-}" ]]; then
  work=$1
elif [[ "${HOME:-}" == /* && -d "$HOME" ]]; then
  work="${HOME%/}/tornei"
else
  # No fallback: a folder chosen in its place (the checkout, the current or a temporary folder)
  # would keep the tournaments where the next start, or a cleaning, loses them.
  echo "FESTIVAL: HOME ('${HOME-}') names no folder, where the tournaments' folder tornei/" \
    "would be; name a folder for them: ./run.sh <folder>"
  exit 1
fi
[[ "$work" == /* ]] || work="$PWD/$work"
if ! [[ -d "$work" ]] && ! mkdir -p "$work"; then
  echo "FESTIVAL: the folder of the tournaments, $work, cannot be made"
  exit 1
fi
work=$(cd "$work" && pwd)
printf 'FESTIVAL: checking the packages and the programs\n'
printf 'FESTIVAL: the tournaments are in %s\n' "$work"
# The checkout's tornei/ was the folder before: files left there are shown, never moved. The
# empty lock file the programs leave is no tournament's: `mv tornei/* ...` leaves it behind.
if [[ -d "$old" && ! "$work" -ef "$old" && -n "$(find "$old/" -mindepth 1 -maxdepth 1 \
  ! \( -name .FESTIVAL.LCK -type f -empty \) -print -quit)" ]]; then
  printf 'FESTIVAL: the folder they were in before, %s, still holds files; to work on them\n' "$old"
  printf '  start ./run.sh %q\n' "$old"
  printf '  or move them into %s (nothing has been moved or deleted)\n' "$work"
fi
build="$top/build"
[[ -d "$build" ]] || mkdir -p "$build"

# What the last start found is kept beside the build: the package database as it was then
# (any installation or removal rewrites it), the scripts that check and configure, the settings
# of the build. A start where none of them changed checks the packages no more and keeps the
# build's configuration. The stamp's own time is the start of the last build run: a start where
# no file of the checkout changed since then (outside the build folders and the tournament
# folders), and no program or build file since that build ended, runs no build.
checked="$build/.run-checked"
built="$build/.run-built"
state() {
  stat -c '%n %d %i %s %.9Y %.9Z' /var/lib/dpkg/status "$top/scripts/setup.sh" \
    "$top/scripts/build.sh" 2>&1 || true
  echo "settings ${BUILD_TYPE-} ${WERROR-}"
}
same_state=0
[[ -f "$checked" && "$(state)" == "$(<"$checked")" ]] && same_state=1

needs_build() {
  [[ "$same_state" -eq 1 && -f "$built" ]] || return 0
  local changed
  changed=$(find "$top" -mindepth 1 \( -path "$top/build*" -o -path "$top/.git" -o \
    -path "$old" -o -path "$work" \) -prune -o -cnewer "$checked" -print -quit)
  [[ -z "$changed" ]] || return 0
  for f in "$build/build.ninja" "$build/CMakeCache.txt" "$build"/bin/{ENTRIES,ROUNDS,FINALS,\
NATRATE,INTRATE,INTERIM,REVIEW,LEDGER,LAUNCHER,NATLIST,INTLIST}; do
    [[ -f "$f" && ! "$f" -nt "$built" ]] || return 0
  done
  return 1
}

if needs_build; then
  # Two starts at once (two terminals, or two tests) build one after the other; LAUNCHER does not
  # keep the lock.
  exec 9>"$build/.run-lock"
  if command -v flock >/dev/null; then flock 9; fi
  options=(--packages-checked)
  if [[ "$same_state" -eq 1 ]]; then
    options+=(--keep-configuration)
  else
    # Packages first, on the terminal: an installation may ask for a password.
    "$top/scripts/setup.sh"
  fi
  # Written before the build, so that its time comes before any change made during it.
  next="$checked.$$"
  state >"$next"
  # The compiler's output goes to a log; the terminal shows one line of progress.
  log="$build/programs-build.log"
  printf 'Preparing the build'
  set +e
  "$top/scripts/build.sh" "${options[@]}" programs 2>&1 | tee "$log" |
    while IFS= read -r line; do
      if [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
        printf '\r\033[KBuilding the programs: %s of %s' "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
      fi
    done
  status=${PIPESTATUS[0]}
  set -e
  printf '\r\033[K'
  if [ "$status" -ne 0 ]; then
    rm -f "$next"
    tail -n 40 "$log"
    echo "The build failed; its whole output is in $log"
    exit "$status"
  fi
  mv -f "$next" "$checked"
  touch "$built"
  exec 9>&-
fi
cd "$work"
exec "$top/build/bin/LAUNCHER"
