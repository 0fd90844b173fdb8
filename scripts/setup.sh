#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing; with the
# argument `checks`, also those of the format and clang-tidy checks (scripts/format-check.sh,
# scripts/tidy.sh), which the programs and the tests do not need; with `tests`, the tools some
# tests use where they can (btrfs-progs, for the folder's lock on a file system of volumes),
# which the programs do not need.
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  libsdl1.2-dev libsdl-mixer1.2-dev libarchive-dev libacl1-dev zlib1g-dev console-data cups-client
  p7zip-full)
[ "${1:-}" = checks ] && packages+=(clang-format clang-tidy)
[ "${1:-}" = tests ] && packages+=(btrfs-progs)
# One question to the package database for all of them: it is slow to start.
installed=$'\n'$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true)$'\n'
missing=()
for p in "${packages[@]}"; do
  [[ $installed == *$'\n'"$p install ok installed"$'\n'* ]] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
