#!/usr/bin/env bash
# Installs the Debian packages that building, packaging, testing and
# benchmarking need, but only those that are missing. dpkg-dev and file serve
# CPack's package dependencies; the validators and lintian check the package
# and what it installs; python3 runs the layering check. Qt's private headers
# let the screen reader's tests and benchmark switch accessibility on through
# the platform's own switch (the offscreen platform has no bridge that would);
# the benchmarks also need xxd as a reference. The fuzz targets need
# libFuzzer, which Debian ships with clang's runtime libraries.
# Usage: scripts/install-deps.sh [bench|fuzz]
set -euo pipefail

packages=(cmake ninja-build g++ clang make pkg-config qt6-base-dev qt6-base-private-dev libgl-dev
          libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
          dpkg-dev file desktop-file-utils appstream python3 lintian)
if [ "${1:-}" = bench ]; then
  packages+=(xxd)
fi
if [ "${1:-}" = fuzz ]; then
  packages+=(libclang-rt-dev)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  run_as_root=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  run_as_root=(sudo -n)
else
  echo "Missing packages: ${missing[*]}. Install them as root (apt-get install ${missing[*]}) or run with sudo rights." >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${run_as_root[@]}" apt-get update -qq
"${run_as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
