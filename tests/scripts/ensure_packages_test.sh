#!/usr/bin/env bash
# scripts/ensure-packages.sh against stand-ins for apt-get and dpkg-query: every apt-get waits
# for the package manager's lock instead of failing, and libc6-dbg follows the version of libc6.
set -euo pipefail
script=$(cd "$(dirname "$0")/../.." && pwd)/scripts/ensure-packages.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
# dpkg-query answers from $work/installed ("name version" lines); apt-get logs its arguments and
# fails to install a version listed in $work/gone.
cat >"$work/bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
name=${@: -1}
version=$(awk -v n="$name" '$1 == n { print $2 }' "$WORK/installed")
[ -n "$version" ] || exit 1
printf 'install ok installed %s\n' "$version"
STUB
cat >"$work/bin/apt-get" <<'STUB'
#!/usr/bin/env bash
echo "$*" >>"$WORK/apt-log"
for argument in "$@"; do
  if grep -qxF -- "$argument" "$WORK/gone" 2>/dev/null; then exit 100; fi
done
STUB
chmod +x "$work/bin/"*
export WORK=$work PATH=$work/bin:$PATH

failures=0
check() { # description, expected line in the apt-get log
  if grep -qF -- "$2" "$work/apt-log" 2>/dev/null; then
    echo "ok: $1"
  else
    echo "FAILED: $1: no apt-get call with '$2' in:" && cat "$work/apt-log" 2>/dev/null
    failures=$((failures + 1))
  fi
}
fresh() { : >"$work/apt-log"; printf '%s\n' "$@" >"$work/installed"; : >"$work/gone"; }

fresh "libc6 2.36-9+deb12u15" "libc6-dbg 2.36-9+deb12u13"
bash "$script" --same-version-as libc6 libc6-dbg
check "libc6-dbg installed at the version of libc6" "install -y -qq --no-install-recommends libc6-dbg=2.36-9+deb12u15"
check "apt-get waits for the lock" "-o DPkg::Lock::Timeout=600 update -qq"

fresh "libc6 2.36-9+deb12u15" "libc6-dbg 2.36-9+deb12u13"
echo "libc6-dbg=2.36-9+deb12u15" >"$work/gone"
bash "$script" --same-version-as libc6 libc6-dbg
check "both brought up when the version is gone" "install -y -qq --no-install-recommends libc6 libc6-dbg"

fresh "libc6 2.36-9+deb12u15" "libc6-dbg 2.36-9+deb12u15"
bash "$script" --same-version-as libc6 libc6-dbg
if [ -s "$work/apt-log" ]; then
  echo "FAILED: apt-get ran with the versions already equal"; failures=$((failures + 1))
else
  echo "ok: nothing to do at equal versions"
fi

fresh "cmake 3.25"
bash "$script" cmake tmux
check "a missing package installed, waiting for the lock" "-o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends tmux"
[ "$failures" -eq 0 ]
