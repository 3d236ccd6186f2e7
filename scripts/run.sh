#!/usr/bin/env bash
# Starts the program built in the given folder.
set -euo pipefail
build_dir=$1
echo "Built in $build_dir:"
find "$build_dir" -maxdepth 2 -name '*.a' -printf '  %P\n' | sort
