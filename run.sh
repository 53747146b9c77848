#!/usr/bin/env bash
# The main job: builds the plug-in and its command-line host ubaspring, installs both
# (/usr/local/bin/ubaspring and /usr/local/lib/ubaspring/Stats.so), then scores the bundled sample
# log of a foreign 80m CW station with the installed command and writes its Cabrillo file and its
# report into build/out/. Set PREFIX to install elsewhere.
set -euo pipefail
cd "$(dirname "$0")"
prefix=${PREFIX:-/usr/local}
scripts/ensure-packages.sh cmake ninja-build g++ libncurses-dev hamradio-files

# The build's own output is kept in a log and shown only when it fails.
build=build/run
log=$build/build.log
mkdir -p $build
if ! { cmake -S . -B $build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTATS_BUILD_TESTS=OFF \
  -DCMAKE_INSTALL_PREFIX="$prefix" && cmake --build $build --target ubaspring -j2; } >"$log" 2>&1
then
  cat "$log" >&2
  echo "run.sh: the build failed (its output above, also in $log)" >&2
  exit 1
fi
sudo=""
[ -w "$prefix" ] || [ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo cmake --install $build >"$log" 2>&1 || { cat "$log" >&2; echo "run.sh: install failed" >&2; exit 1; }
ubaspring=$prefix/bin/ubaspring

sample=examples/dl2hbx-80m-cw.adi
out=build/out
rm -rf "$out" # a fresh contest folder, so that nothing of an earlier run changes the result
mkdir -p "$out"
"$ubaspring" score "$sample" --dir "$out" --cabrillo --yes --report "$out/dl2hbx-80m-cw.html"
cat <<MESSAGE

Cabrillo file: $out/DL2HBX.cbr, error log: $out/err.txt, report: $out/dl2hbx-80m-cw.html
ubaspring is installed as $ubaspring. To score your own log (ADIF or Cabrillo), from any folder:
  ubaspring score YOUR-LOG.adi --cabrillo      # the result, err.txt and CALL.cbr in this folder
  ubaspring report YOUR-LOG.adi                # the same, and YOUR-LOG.html
  ubaspring --help                             # every command and option
MESSAGE
