#!/usr/bin/env bash
# Stats.dll for Windows x86 and x64, cross-built with mingw-w64 from the same sources, and its
# tests: the export tables of both DLLs (objdump), then each DLL under Wine, the x64 one in a
# 64-bit prefix and the x86 one, as most logging programs load it, in a 32-bit prefix: exports by
# both names, the dialog resources against their descriptions, the contest script against the
# Linux build (parity), the real dialogs driven with xdotool on Xvfb. Ends with the release ZIP.
# STATS_UPDATE_SCREENSHOTS=1 also copies the screenshots of the x64 run to docs/.
set -euo pipefail
source scripts/lib/test-counts.sh
started=$SECONDS
phase() { echo "--- [$((SECONDS - started)) s] $*" >&2; }
scripts/ensure-packages.sh cmake ninja-build g++ libncurses-dev mingw-w64 wine wine64 wine32:i386 \
  fonts-wine xvfb xdotool imagemagick

phase "building Stats.dll and the test host (x86, x64)"
cmake --preset windows-x86 -DSTATS_BUILD_TESTS=ON >/dev/null
cmake --build --preset windows-x86 --parallel 2
cmake --preset windows-x64 -DSTATS_BUILD_TESTS=ON >/dev/null
cmake --build --preset windows-x64 --parallel 2
x86=build/windows-x86 x64=build/windows-x64

phase "export tables"
count_check "x86 export table" tests/windows/check-exports.sh i686-w64-mingw32-objdump \
  $x86/Stats.dll tests/windows/exports-x86.txt
count_check "x64 export table" tests/windows/check-exports.sh x86_64-w64-mingw32-objdump \
  $x64/Stats.dll tests/windows/exports-x64.txt

phase "Linux build for the parity test"
parity=build/win-parity
cmake -S . -B $parity -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTATS_BUILD_TESTS=OFF \
  -DSTATS_BUILD_HOST=OFF >/dev/null
cmake --build $parity --parallel 2 --target Stats
cmake -S tests/windows/linux_twin -B $parity/twin -G Ninja >/dev/null
cmake --build $parity/twin --parallel 2
rm -rf $parity/script
$parity/twin/stats_parity_host $parity/Stats.so $parity/script

# Debian's loaders: wine64 for 64-bit programs, /usr/lib/wine/wine (package wine32) for 32-bit.
wine64=$(command -v wine64 || echo /usr/lib/wine/wine64)
wine32=/usr/lib/wine/wine
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
[ -x "$wine32" ] || { echo "no 32-bit Wine at $wine32 (package wine32:i386)" >&2; exit 1; }
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb=$!
cleanup() {
  for build in $x64 $x86; do
    WINEPREFIX=$PWD/$build/wine/prefix "$wineserver" -k 2>/dev/null || true
  done
  kill "$xvfb" 2>/dev/null || true
  rm -f "$display_file"
}
trap cleanup EXIT
for _ in $(seq 1 100); do [ -s "$display_file" ] && break; sleep 0.1; done
[ -s "$display_file" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$display_file")

# The files of the contest script under Wine (folder $1) and on Linux, byte for byte.
same_as_linux() {
  local status=0 file
  for file in results.txt err-belgian.txt err-foreign.txt err-belgian-2024.txt err.txt \
    ON4XYZ_P-classic.cbr ON4XYZ_P.cbr Plugins/UBA_Spring.ini; do
    cmp "$1/$file" "$parity/script/$file" || status=1
  done
  return $status
}

# Every check of one DLL under Wine: ARCH (x86, x64), its build folder, the Wine loader and the
# prefix's architecture (win32, win64). The prefix lives in the build folder and is kept.
wine_checks() {
  local arch=$1 build=$2 wine_dir=$PWD/$2/wine
  export WINE=$3 WINEARCH=$4 WINEPREFIX=$wine_dir/prefix
  if [ ! -f "$WINEPREFIX/.stats-ready" ]; then
    local prefix_started=$SECONDS
    mkdir -p "$WINEPREFIX"
    "$WINE" wineboot -i >"$wine_dir/wineboot.log" 2>&1 || { cat "$wine_dir/wineboot.log" >&2; exit 1; }
    # No window manager runs on Xvfb: Wine then draws the captions itself, for the screenshots.
    "$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    "$wineserver" -w
    touch "$WINEPREFIX/.stats-ready"
    echo "$WINEARCH Wine prefix created in $((SECONDS - prefix_started)) s" >&2
  fi

  local host=$build/stats_wine_host.exe dll=$build/Stats.dll
  phase "$arch under Wine ($WINEARCH): exports, resources, settings backend"
  count_check "$arch exports" "$WINE" "$host" exports "$dll" "tests/windows/exports-$arch.txt"
  count_check "$arch resources" "$WINE" "$host" resources "$dll"
  count_check "$arch settings and whole-file backends" "$WINE" "$host" profile "$dll" "$wine_dir/profile"

  phase "$arch parity: the contest script under Wine and on Linux"
  rm -rf "$wine_dir/script"
  "$WINE" "$host" script "$dll" "$wine_dir/script"
  count_check "$arch parity with Linux" same_as_linux "$wine_dir/script" ||
    { echo "parity: $arch under Wine and Linux differ" >&2; exit 1; }
  echo "parity ($arch): results, err.txt, Cabrillo files and settings file, both editions," \
    "identical" >&2

  phase "$arch: the real dialogs"
  count_check "$arch dialogs" tests/windows/drive-dialogs.sh "$host" "$dll" "$wine_dir/dialogs" \
    "$wine_dir/screenshots"
}

wine_checks x64 $x64 "$wine64" win64
if [ "${STATS_UPDATE_SCREENSHOTS:-0}" = 1 ]; then
  cp $x64/wine/screenshots/*.png docs/
fi
wine_checks x86 $x86 "$wine32" win32

cmake -DX86_DLL=$x86/Stats.dll -DX64_DLL=$x64/Stats.dll -DOUTPUT_DIR="$PWD/build/package" \
  -P packaging/windows-zip.cmake
echo "Windows suite passed in $((SECONDS - started)) s" >&2
