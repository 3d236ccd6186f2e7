#!/usr/bin/env bash
# Runs every fuzz target built into <build dir>/fuzz (the executables named
# fuzz_*, so a new one only has to be built there) for FUZZ_SECONDS seconds
# each (default 60), one after the other. Each keeps its corpus in
# <build dir>/fuzz-corpus/<target>, so a later run starts from what earlier
# ones found, and from its seeds in fuzz/corpus/<target> too, when there are
# any (read only: libFuzzer writes what it finds to the first folder it is
# given); libFuzzer's output goes to <build dir>/fuzz-logs/<target>.log,
# and an input that crashes a target, or makes it report a mismatch, to
# <build dir>/fuzz-crashes/<target>/. Prints each target's runs, corpus and
# coverage; exits non-zero when a target found anything.
# Usage: scripts/fuzz.sh <build dir>
set -euo pipefail

build_dir=${1:?usage: scripts/fuzz.sh <build dir>}
seeds_dir=$(dirname "$0")/../fuzz/corpus
seconds=${FUZZ_SECONDS:-60}
mapfile -t targets < <(find "$build_dir/fuzz" -maxdepth 1 -type f -name 'fuzz_*' -perm -u+x 2>/dev/null | sort)
if [ ${#targets[@]} -eq 0 ]; then
  echo "No fuzz targets (fuzz_*) in $build_dir/fuzz." >&2
  exit 1
fi

failed=0
for target in "${targets[@]}"; do
  name=$(basename "$target")
  corpus=$build_dir/fuzz-corpus/$name
  crashes=$build_dir/fuzz-crashes/$name
  log=$build_dir/fuzz-logs/$name.log
  mkdir -p "$corpus" "$crashes" "$(dirname "$log")"
  corpora=("$corpus")
  if [ -d "$seeds_dir/$name" ]; then
    corpora+=("$seeds_dir/$name")
  fi
  echo "== $name: $seconds s"
  status=0
  "$target" -max_total_time="$seconds" -timeout=60 -print_final_stats=1 \
    -artifact_prefix="$crashes/" "${corpora[@]}" >"$log" 2>&1 || status=$?
  # The last status line: runs, coverage, features and corpus.
  grep -E '^#[0-9]+' "$log" | tail -n 1 || true
  grep -E '^stat::number_of_executed_units' "$log" || true
  # libFuzzer stops at the first crash, mismatch, leak or hang, with a
  # status other than 0, and names the input it kept.
  if [ "$status" -ne 0 ]; then
    echo "$name found a fault (exit status $status); the log: $log"
    grep -E '^(mismatch:|==[0-9]+==ERROR|SUMMARY|Test unit written to)' "$log" || tail -n 20 "$log"
    failed=1
  fi
  echo
done
exit "$failed"
