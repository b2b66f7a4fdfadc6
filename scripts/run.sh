#!/bin/sh
# Builds what the program needs and starts it. The first run installs what is
# missing and configures build/; later runs only bring the program up to date.
# The build speaks only when it fails.
set -eu
cd "$(dirname "$0")/.."

# Without a display Qt would abort with a page of its own; one line is enough.
# Before set-up has installed xdpyinfo, a DISPLAY that is set is taken on trust.
display_answers() {
    [ -n "${DISPLAY:-}" ] || return 1
    command -v xdpyinfo >/dev/null || return 0
    xdpyinfo >/dev/null 2>&1
}
if [ -z "${QT_QPA_PLATFORM:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && ! display_answers; then
    echo "Settings needs a display, and none answers${DISPLAY:+ at DISPLAY=$DISPLAY}: start it from a desktop session." >&2
    exit 1
fi

log=build/run-build.log
mkdir -p build
echo "Building Settings..."
if ! scripts/setup.sh Settings >"$log" 2>&1; then
    tail -n 30 "$log" >&2
    echo "The build failed; all of it is in $log." >&2
    exit 1
fi
exec build/app/Settings "$@"
