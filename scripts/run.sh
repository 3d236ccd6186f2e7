#!/usr/bin/env bash
# Starts the program built in the given folder. It needs a desktop session:
# without a display it says so in one line and fails.
set -euo pipefail
build_dir=$1
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "make run: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); run it from a desktop session." >&2
  exit 1
fi
exec "$build_dir/app/wirelet"
