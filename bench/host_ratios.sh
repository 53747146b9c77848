#!/usr/bin/env bash
# The command-line host against its floor (docs/performance.md): builds the benchmark preset and
# runs ubaspring on logs of 100,000 and 1,000,000 QSOs, five rounds, and prints each ratio.
# Options go to stats_bench_host (--runs N, --sizes N,N..., --work DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset bench >/dev/null
cmake --build --preset bench --target stats_bench_host --parallel 2
exec build/bench/bench/stats_bench_host "$@"
