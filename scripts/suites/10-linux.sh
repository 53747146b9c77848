#!/usr/bin/env bash
# The plug-in, the command-line host and their tests, built and run on Linux.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/test-counts.sh
scripts/ensure-packages.sh cmake ninja-build g++ libgtest-dev libgmock-dev libncurses-dev tmux \
  chromium
cmake --preset default
cmake --build --preset default
run_ctest --preset default
count_check "installed ubaspring" tests/host/installed_run.sh build/default
