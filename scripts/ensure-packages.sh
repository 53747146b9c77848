#!/usr/bin/env bash
# Installs the Debian packages named on the command line that are not installed yet. A name with
# an architecture ("wine32:i386") first enables that architecture when dpkg does not know it.
set -euo pipefail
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
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  for architecture in $(printf '%s\n' "${architectures[@]}" | sort -u); do
    echo "Enabling the $architecture architecture" >&2
    $sudo dpkg --add-architecture "$architecture"
  done
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
