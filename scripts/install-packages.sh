#!/bin/sh
# Installs those of the Debian packages named that are not installed yet,
# as root (through sudo when not root). Usage: scripts/install-packages.sh PACKAGE...
set -eu
# One question to dpkg for them all: one per package took seconds. Those it
# does not know at all it leaves out of its answer, as it does the missing.
installed=" $(dpkg-query -W -f='${Status} ${Package}\n' "$@" 2>/dev/null | sed -n 's/^install ok installed //p' | tr '\n' ' ')"
missing=""
for p in "$@"; do
    case "$installed" in
        *" $p "*) ;;
        *) missing="$missing $p" ;;
    esac
done
[ -n "$missing" ] || exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
# Another program may hold the package manager for minutes, an unattended
# upgrade say: wait for it, and say so. apt-get install waits by itself
# when told to; update does not, so it is tried again while the lock is held.
wait=600
tries=$((wait / 5))
while ! output=$($sudo apt-get update 2>&1); do
    case "$output" in
        *"Could not get lock"*) ;;
        *) echo "$output" >&2; exit 1 ;;
    esac
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || { echo "$output" >&2; exit 1; }
    [ "$tries" -eq $((wait / 5 - 1)) ] && echo "Waiting for the package manager, which another program is using..."
    sleep 5
done
echo "$output"
# shellcheck disable=SC2086 # one word per package
DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=$wait install -y --no-install-recommends $missing
