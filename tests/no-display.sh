#!/bin/sh
# The program started without a display it can open: none set, a malformed
# name, no server there, a server that refuses it for want of the cookie.
# Each time it must end with status 1 and one line of its own, nothing of
# Qt's. Usage: no-display.sh PROGRAM NAME (NAME opens the line).
set -u
program=$1 name=$2
dir=$(mktemp -d)
server=
trap 'kill $server 2>/dev/null; wait 2>/dev/null; rm -rf "$dir"' EXIT
failed=0

expect() { # display, the line expected
    out=$(env DISPLAY="$1" XAUTHORITY="$dir/no-cookie" QT_QPA_PLATFORM= WAYLAND_DISPLAY= "$program" 2>&1)
    status=$?
    if [ "$status" = 1 ] && [ "$out" = "$2" ]; then
        echo "ok, DISPLAY=\"$1\": $out"
    else
        echo "FAIL, DISPLAY=\"$1\": status $status, expected \"$2\", wrote:"
        echo "$out"
        failed=1
    fi
}

# A server that lets in only clients with its cookie.
: >"$dir/server-cookie"
xauth -q -f "$dir/server-cookie" add :0 . "$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
Xvfb -displayfd 3 -auth "$dir/server-cookie" -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
server=$!
for _ in $(seq 200); do
    [ -s "$dir/display" ] && break
    sleep 0.05
done
refusing=:$(cat "$dir/display")

expect "" "$name: no display is set (DISPLAY is empty); closing."
expect "no-colon" "$name: the display name \"no-colon\" is malformed; closing."
expect ":4095" "$name: the display \":4095\" cannot be opened: no X server answers there, or it refused the program; closing."
expect "$refusing" "$name: the display \"$refusing\" cannot be opened: no X server answers there, or it refused the program; closing."
exit $failed
