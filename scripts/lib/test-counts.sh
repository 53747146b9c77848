# Sourced by the suites in scripts/suites/: they tell ./test.sh how many tests they ran by
# appending "PASSED FAILED" lines to the file named by STATS_TEST_COUNTS. Run on their own, the
# suites count nothing.

# count_tests PASSED FAILED
count_tests() {
  if [ -n "${STATS_TEST_COUNTS:-}" ]; then
    echo "$1 $2" >>"$STATS_TEST_COUNTS"
  fi
}

# count_check NAME COMMAND...: runs one check that is a test of its own, counts it, and returns
# its exit status.
count_check() {
  local name=$1
  shift
  if "$@"; then
    count_tests 1 0
  else
    local status=$?
    echo "FAILED: $name" >&2
    count_tests 0 1
    return $status
  fi
}

# run_ctest ARGS...: ctest with ARGS, counted from its summary line
# ("100% tests passed, 0 tests failed out of 304"); returns ctest's exit status.
run_ctest() {
  local output status=0
  output=$(mktemp)
  ctest "$@" 2>&1 | tee "$output" || status=$?
  local summary
  summary=$(grep -E '[0-9]+ tests? failed out of [0-9]+' "$output" | tail -n 1 || true)
  if [[ $summary =~ ([0-9]+)\ tests?\ failed\ out\ of\ ([0-9]+) ]]; then
    count_tests $((BASH_REMATCH[2] - BASH_REMATCH[1])) "${BASH_REMATCH[1]}"
  fi
  rm -f "$output"
  return $status
}
