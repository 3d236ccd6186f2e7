#!/usr/bin/env bash
# Runs every benchmark program built into <build dir>/bench (the executables named
# bench_*, so a new one only has to be built there), prints one table of all their
# results, then checks the speed targets listed in bench/targets.txt, each marked
# met or not. Exits non-zero when a program fails, a benchmark reports an error or a
# target is missed. Usage: scripts/bench.sh <build dir>
set -euo pipefail

build_dir=${1:?usage: scripts/bench.sh <build dir>}
targets=$(dirname "$0")/../bench/targets.txt
if [ ! -d "$build_dir/bench" ]; then
  echo "No benchmarks built: $build_dir/bench does not exist." >&2
  exit 1
fi
mapfile -t programs < <(find "$build_dir/bench" -maxdepth 1 -type f -name 'bench_*' -perm -u+x | sort)
if [ ${#programs[@]} -eq 0 ]; then
  echo "No benchmark programs (bench_*) in $build_dir/bench." >&2
  exit 1
fi

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
for program in "${programs[@]}"; do
  name=$(basename "$program")
  echo "== $name"
  "$program" --benchmark_out="$results/$name.csv" --benchmark_out_format=csv
  echo
done

# In the result files, each result is a CSV line that starts with its quoted name
# (name, iterations, real_time, cpu_time, time_unit, bytes_per_second,
# items_per_second, label, error_occurred, error_message; names and labels hold no
# commas); the other lines are skipped. The targets file is split on blanks. A benchmark is
# known by its name up to the first "/".
cat "$results"/*.csv | awk -F, '
  function unquote(s) { gsub(/"/, "", s); return s }
  function milliseconds(t, unit) {
    if (unit == "ns") return t / 1e6
    if (unit == "us") return t / 1e3
    if (unit == "s") return t * 1e3
    return t
  }
  FNR == NR {
    if ($1 !~ /^"/) next
    name = unquote($1); sub(/\/.*/, "", name)
    if (!(name in rate)) order[++count] = name
    rate[name] = $6
    time[name] = milliseconds($3, $5)
    label[name] = unquote($8)
    if (unquote($9) == "true") { error[name] = unquote($10); failed = 1 }
    next
  }
  /^[[:space:]]*(#|$)/ { next }
  { targets++; first[targets] = $1; second[targets] = $2; least[targets] = $3 }
  END {
    printf "%-20s %14s %18s  %s\n", "benchmark", "ms/iteration", "throughput MB/s", "note"
    for (i = 1; i <= count; i++) {
      n = order[i]
      if (n in error) { printf "%-20s %14s %18s  error: %s\n", n, "-", "-", error[n]; continue }
      printf "%-20s %14.2f %18s  %s\n", n, time[n], rate[n] == "" ? "-" : sprintf("%.1f", rate[n] / 1e6), label[n]
    }
    print ""
    printf "%-28s %10s %10s  %s\n", "target (throughput ratio)", "ratio", "minimum", "result"
    for (i = 1; i <= targets; i++) {
      a = first[i]; b = second[i]
      pair = a " / " b
      if (rate[a] == "" || rate[b] == "" || (a in error) || (b in error) || rate[b] == 0) {
        printf "%-28s %10s %10s  %s\n", pair, "-", least[i], "NOT MEASURED"
        failed = 1
        continue
      }
      ratio = rate[a] / rate[b]
      met = ratio >= least[i]
      if (!met) failed = 1
      printf "%-28s %10.2f %10s  %s\n", pair, ratio, least[i], met ? "met" : "NOT MET"
    }
    exit failed ? 1 : 0
  }
' - FS=' ' "$targets"
