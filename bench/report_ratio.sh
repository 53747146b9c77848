#!/usr/bin/env bash
# The contest report's growth with the log: `ubaspring report` on the benchmark log of SMALL and
# of LARGE QSOs (a Belgian station), REPS times each, interleaved (small, large, small, ...) so
# that both see the same load of a shared machine. Prints the median wall-clock time of each and
# their ratio; `ubaspring score` on the same logs beside it for scale.
#
#   bench/report_ratio.sh [SMALL LARGE [REPS]]     (default 10000 100000 5)
#
# Uses the Release build of the bench preset (BUILD, default build/bench):
#   cmake --preset bench && cmake --build --preset bench --target ubaspring stats_bench_adif
set -euo pipefail
small=${1:-10000} large=${2:-100000} reps=${3:-5}
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${BUILD:-$root/build/bench}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for size in "$small" "$large"; do
  "$build/bench/stats_bench_adif" "$size" "$work/log-$size.adi"
done

# run SIZE COMMAND: one run in a fresh contest folder; sets elapsed to its wall-clock seconds. A
# run that fails stops the script with its messages.
run() {
  local size=$1 command=$2 dir start end args
  dir=$(mktemp -d "$work/contest-XXXXXX")
  mkdir "$dir/Plugins"
  args=(score "$work/log-$size.adi" --dir "$dir")
  if [ "$command" = report ]; then
    args=(report "$work/log-$size.adi" --dir "$dir" --out "$dir/report.html")
  fi
  start=$(date +%s.%N)
  if ! "$build/ubaspring" "${args[@]}" >/dev/null 2>"$dir/stderr"; then
    cat "$dir/stderr" >&2
    exit 1
  fi
  end=$(date +%s.%N)
  rm -rf "$dir"
  elapsed=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')
}

median() {
  sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

declare -A times
for ((i = 1; i <= reps; i++)); do
  line="repetition $i of $reps:"
  for command in report score; do
    for size in "$small" "$large"; do
      run "$size" "$command"
      times[$command-$size]+="$elapsed "
      line+=" $command $size ${elapsed}s"
    done
  done
  echo "$line" >&2
done

for command in report score; do
  s=$(tr ' ' '\n' <<<"${times[$command-$small]}" | grep . | median)
  l=$(tr ' ' '\n' <<<"${times[$command-$large]}" | grep . | median)
  awk -v c="$command" -v n="$small" -v m="$large" -v s="$s" -v l="$l" -v r="$reps" 'BEGIN {
    printf "%-7s %7d QSOs %9.3f s   %7d QSOs %9.3f s   ratio %.1fx   (median of %d)\n",
      c, n, s, m, l, (s > 0 ? l / s : 0), r }'
done
