#!/usr/bin/env bash
# Installs the Debian packages named on the command line that are not installed yet. A name with
# an architecture ("wine32:i386") first enables that architecture when dpkg does not know it.
#
#   scripts/ensure-packages.sh --same-version-as BASE PACKAGE...
# installs each PACKAGE at the version of the installed BASE (libc6-dbg at the version of libc6,
# which valgrind needs); when that version is no longer to be had, BASE and the packages are
# brought to the newest version together.
#
# Another apt-get or dpkg on the machine (another suite, another engineer) holds the package
# manager's lock: every apt-get here waits for it, up to ten minutes, instead of failing.
set -euo pipefail
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
apt_get() {
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 "$@"
}
installed_version() {
  dpkg-query -W -f='${Status} ${Version}\n' "$1" 2>/dev/null |
    sed -n 's/^install ok installed //p' | head -n 1
}

if [ "${1:-}" = "--same-version-as" ]; then
  base=$2
  shift 2
  version=$(installed_version "$base")
  [ -n "$version" ] || { echo "$base is not installed" >&2; exit 1; }
  behind=()
  for package in "$@"; do
    [ "$(installed_version "$package")" = "$version" ] || behind+=("$package")
  done
  [ ${#behind[@]} -gt 0 ] || exit 0
  echo "Installing ${behind[*]} at the version of $base ($version)" >&2
  apt_get update -qq
  if ! apt_get install -y -qq --no-install-recommends "${behind[@]/%/=$version}" >/dev/null; then
    echo "$base $version is no longer to be had: bringing $base and ${behind[*]} up together" >&2
    apt_get install -y -qq --no-install-recommends "$base" "${behind[@]}" >/dev/null
  fi
  exit 0
fi

missing=()
architectures=()
for package in "$@"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' && continue
  missing+=("$package")
  if [[ $package == *:* ]]; then
    architecture=${package##*:}
    if [ "$architecture" != "$(dpkg --print-architecture)" ] &&
      ! dpkg --print-foreign-architectures | grep -qx "$architecture"; then
      architectures+=("$architecture")
    fi
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}" >&2
  for architecture in $(printf '%s\n' "${architectures[@]}" | sort -u); do
    echo "Enabling the $architecture architecture" >&2
    $sudo dpkg --add-architecture "$architecture"
  done
  apt_get update -qq
  apt_get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
