#!/usr/bin/env bash
# `cmake --install` of a build into a fresh prefix, then the installed ubaspring run from another
# folder, with nothing beside it: it finds its plug-in and scores the sample log as the build does.
# Usage: tests/host/installed_run.sh BUILD_FOLDER
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
[ -x "$work/prefix/bin/ubaspring" ] || { echo "no bin/ubaspring installed" >&2; exit 1; }
mkdir "$work/elsewhere"
cd "$work/elsewhere"
PATH=$work/prefix/bin:$PATH ubaspring score "$repo/examples/dl2hbx-80m-cw.adi" --dir contest \
  --cty "$repo/tests/host/fixtures/cty.dat" >result.txt 2>stderr.txt ||
  { cat stderr.txt >&2; exit 1; }
cmp result.txt "$repo/tests/golden/host/dl2hbx-result.txt"
cmp contest/err.txt "$repo/tests/golden/host/dl2hbx-err.txt"
echo "installed ubaspring scored the sample log from another folder"
