#!/usr/bin/env bash
# The benchmarks, built in Release and run once, briefly, on the smallest log, so that they keep
# building and running; the ratios of that size are printed at the end. Figures worth reading come
# from the full run (docs/performance.md).
set -euo pipefail
scripts/ensure-packages.sh cmake ninja-build g++ libncurses-dev libbenchmark-dev
cmake --preset bench
cmake --build --preset bench --target stats_bench stats_bench_host ubaspring stats_bench_adif \
  stats_bench_adjudicate stats_bench_report --parallel 2
output=$(build/bench/bench/stats_bench --benchmark_filter='/1000/' --benchmark_repetitions=1 \
  --benchmark_min_time=0.01)
echo "$output"
# ubaspring against its floor, once on a small log; it stops with an error when a run fails.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/bench/bench/stats_bench_host --sizes 1000,2000 --runs 1 --work "$work"
# ubaspring adjudicate against reading the logs alone, once on its smallest part (figures worth
# reading come from the full run, docs/adjudication.md).
build/bench/bench/stats_bench_adjudicate --sizes 1000 --runs 1 --work "$work/adjudicate"
# A benchmark that finds the plug-in answering otherwise than it expects reports an error but
# still exits 0.
if grep -q 'ERROR OCCURRED' <<<"$output"; then
  echo "a benchmark reported an error" >&2
  exit 1
fi

# ubaspring report against ubaspring score, once on a small log (figures worth reading come from
# the full run on 100,000 QSOs, docs/performance.md); a run that fails is an error.
report=$(TMPDIR="$work" build/bench/bench/stats_bench_report --sizes 2000 --benchmark_repetitions=1)
echo "$report"
if grep -q 'ERROR OCCURRED' <<<"$report"; then
  echo "ubaspring report or score failed in the benchmark" >&2
  exit 1
fi
