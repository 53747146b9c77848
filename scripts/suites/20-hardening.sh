#!/usr/bin/env bash
# The plug-in must never crash, leak or corrupt its host: every test under AddressSanitizer and
# UndefinedBehaviorSanitizer (with leak checks), every test under valgrind memcheck, and each
# fuzz target for 30 seconds.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
source scripts/lib/test-counts.sh
scripts/ensure-packages.sh cmake ninja-build g++ libgtest-dev libgmock-dev libncurses-dev tmux clang \
  libclang-rt-14-dev valgrind chromium

started=$SECONDS
step() { echo "--- $1 ($((SECONDS - started))s)" >&2; }

step "sanitizers: build and ctest under the asan preset"
cmake --preset asan >/dev/null
cmake --build --preset asan -j2
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  run_ctest --preset asan

step "valgrind memcheck: every test program of the default build"
# valgrind starts only with libc6-dbg at exactly the version of libc6, which another install on
# the machine (wine32:i386) may have moved meanwhile; a missing libc6-dbg is installed at that
# version.
scripts/ensure-packages.sh --same-version-as libc6 libc6-dbg
cmake --preset default >/dev/null
cmake --build --preset default -j2
# One valgrind per program rather than per test case: the same tests, a fraction of the start-up
# cost. Any error, leak or failed test makes the program exit non-zero.
failed=0
mkdir -p build/default/valgrind
while IFS= read -r program; do
  log=$root/build/default/valgrind/$(basename "$program").log
  echo "valgrind ${program#"$root"/}" >&2
  if ! (cd "$(dirname "$program")" &&
    valgrind -q --error-exitcode=1 --leak-check=full \
      "$program" >"$log" 2>&1); then
    grep -E '^==[0-9]+==|FAILED|Failure' "$log" | head -n 60 >&2 || true
    echo "FAILED under valgrind: $program (log: $log)" >&2
    failed=1
    count_tests 0 1
  else
    count_tests 1 0
  fi
done < <(find "$root/build/default/tests" -mindepth 2 -maxdepth 3 -type f -executable \
  -name '*_test*' -not -path '*/CMakeFiles/*' | sort)
[ "$failed" -eq 0 ]

step "fuzz targets, 30 seconds each"
fuzz_failed=0
for target in exports settings adif cabrillo country report; do
  count_check "fuzz target $target" scripts/fuzz.sh 30 "$target" || fuzz_failed=1
done
[ "$fuzz_failed" -eq 0 ]

step "done"
