#!/usr/bin/env bash
# Runs every test: each suite in scripts/suites/, in order; each installs what it needs first.
# Prints one line per suite (name, result, time, its tests), shows the log of a suite that failed,
# and ends on the count of all suites' tests. Each suite's whole output stays in
# build/test-logs/<suite>.log.
set -uo pipefail
cd "$(dirname "$0")"
logs=$PWD/build/test-logs
mkdir -p "$logs"

total_passed=0 total_failed=0 status=0
for suite in scripts/suites/*.sh; do
  name=$(basename "$suite" .sh)
  log=$logs/$name.log counts=$logs/$name.counts
  : >"$counts"
  started=$SECONDS
  if STATS_TEST_COUNTS=$counts bash "$suite" >"$log" 2>&1; then result=passed; else result=FAILED; fi
  passed=0 failed=0
  while read -r p f; do
    passed=$((passed + p)) failed=$((failed + f))
  done <"$counts"
  # A suite that counts no tests is one test; one that fails outside its tests (a build, an
  # install) counts as one failed test.
  if [ $((passed + failed)) -eq 0 ] && [ $result = passed ]; then passed=1; fi
  if [ $result = FAILED ] && [ $failed -eq 0 ]; then failed=1; fi
  printf '%-14s %-7s %5d s   %d passed, %d failed\n' "$name" "$result" $((SECONDS - started)) \
    $passed $failed
  if [ $result = FAILED ]; then
    status=1
    echo "----- $log -----"
    cat "$log"
    echo "----- end of $log -----"
  fi
  total_passed=$((total_passed + passed)) total_failed=$((total_failed + failed))
done
echo "$total_passed passed, $total_failed failed"
exit $status
