#!/usr/bin/env bash
# Runs every benchmark program built into <build dir>/bench (the executables named
# bench_*, so a new one only has to be built there), prints one table of all their
# results, then checks the targets listed in bench/targets.txt, each marked met or
# not. Exits non-zero when a program fails, a benchmark reports an error or a target
# is missed or not measured. Usage: scripts/bench.sh <build dir>
#
# Two kinds of program report here. Google Benchmark programs write their results
# to the CSV file named by --benchmark_out. The benchmarks of the window write
# figures, one line each ("<name> <value> <unit>"), to the file named by the
# environment variable WIRELET_BENCH_FIGURES.
#
# The window benchmarks run at the sizes their targets are judged at (a 256 MB
# flood, logs of 500 MB and 1 GB). WIRELET_BENCH_SCALE (a factor) and
# WIRELET_BENCH_<NAME>_MB (one scene's size: FLOOD, HUGE_FLOOD, ACCESSIBLE_FLOOD,
# EVENT_LARGE, EVENT_SMALL, EDIT_LOG, EDITED_LOG, WHOLE_LOG, UNDO_LOG, SAVE_LOG) make
# them smaller; the table then says that they were set.
set -euo pipefail
shopt -s nullglob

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
failed_programs=0
for program in "${programs[@]}"; do
  name=$(basename "$program")
  echo "== $name"
  if ! WIRELET_BENCH_FIGURES="$results/$name.figures" \
      "$program" --benchmark_out="$results/$name.csv" --benchmark_out_format=csv; then
    echo "$name failed."
    failed_programs=1
  fi
  echo
done

# In the CSV files, each result is a line that starts with its quoted name (name,
# iterations, real_time, cpu_time, time_unit, bytes_per_second, items_per_second,
# label, error_occurred, error_message; names and labels hold no commas); the other
# lines are skipped. A benchmark is known by its name up to the first "/". The
# figure files and the targets file are split on blanks. A target line is either
# "<first> <second> <minimum>" (the least ratio of the two benchmarks' throughputs)
# or "<figure> <= <limit>" / "<figure> >= <limit>".
sizes=$(env | grep -E '^WIRELET_BENCH_(SCALE|[A-Z_]+_MB)=' | sort || true)
if [ -n "$sizes" ]; then
  echo "Sizes changed from the targets' own:" $sizes
  echo
fi

csv_files=("$results"/*.csv)
figure_files=("$results"/*.figures)
status=0
awk -v failed="$failed_programs" '
  function unquote(s) { gsub(/"/, "", s); return s }
  function milliseconds(t, unit) {
    if (unit == "ns") return t / 1e6
    if (unit == "us") return t / 1e3
    if (unit == "s") return t * 1e3
    return t
  }
  FNR == 1 {
    kind = FILENAME ~ /\.csv$/ ? "csv" : FILENAME ~ /\.figures$/ ? "figures" : "targets"
    FS = kind == "csv" ? "," : " "
    $0 = $0
  }
  kind == "csv" {
    if ($1 !~ /^"/) next
    name = unquote($1); sub(/\/.*/, "", name)
    if (!(name in rate)) order[++count] = name
    rate[name] = $6
    time[name] = milliseconds($3, $5)
    label[name] = unquote($8)
    if (unquote($9) == "true") { error[name] = unquote($10); failed = 1 }
    next
  }
  kind == "figures" {
    if (NF < 3) next
    if (!($1 in value)) figures[++nfigures] = $1
    value[$1] = $2; unit[$1] = $3
    next
  }
  /^[[:space:]]*(#|$)/ { next }
  $2 == "<=" || $2 == ">=" { bound[$1] = $2 " " $3; limit[$1] = $3; sense[$1] = $2; bounded[++nbounded] = $1; next }
  { targets++; first[targets] = $1; second[targets] = $2; least[targets] = $3 }
  function judge(f) {
    if (!(f in value)) { failed = 1; return "NOT MEASURED" }
    ok = sense[f] == "<=" ? value[f] + 0 <= limit[f] + 0 : value[f] + 0 >= limit[f] + 0
    if (!ok) failed = 1
    return ok ? "met" : "NOT MET"
  }
  END {
    if (count > 0) {
      printf "%-20s %14s %18s  %s\n", "benchmark", "ms/iteration", "throughput MB/s", "note"
      for (i = 1; i <= count; i++) {
        n = order[i]
        if (n in error) { printf "%-20s %14s %18s  error: %s\n", n, "-", "-", error[n]; continue }
        printf "%-20s %14.2f %18s  %s\n", n, time[n], rate[n] == "" ? "-" : sprintf("%.1f", rate[n] / 1e6), label[n]
      }
      print ""
    }
    if (nfigures > 0 || nbounded > 0) {
      printf "%-24s %12s %-6s %10s  %s\n", "figure", "value", "unit", "target", "result"
      for (i = 1; i <= nfigures; i++) {
        f = figures[i]
        printf "%-24s %12.4g %-6s %10s  %s\n", f, value[f], unit[f], f in bound ? bound[f] : "-", f in bound ? judge(f) : ""
      }
      for (i = 1; i <= nbounded; i++) {
        f = bounded[i]
        if (!(f in value)) printf "%-24s %12s %-6s %10s  %s\n", f, "-", "", bound[f], judge(f)
      }
      print ""
    }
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
' "${csv_files[@]}" "${figure_files[@]}" "$targets" || status=$?
exit "$status"
