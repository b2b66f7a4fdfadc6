#!/bin/sh
# Runs a command on a private X server (1280 x 1024) managed by openbox, so
# windows get real frames, placement and activation; tears both down after.
set -u
dir=$(mktemp -d)
trap 'kill $wm $xvfb 2>/dev/null; wait 2>/dev/null; rm -rf "$dir"' EXIT
wm=
# -displayfd lets the server pick a free display, so parallel runs never race.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$dir/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$dir/display" ] && break
    sleep 0.1
done
DISPLAY=":$(cat "$dir/display")"
XDG_RUNTIME_DIR="$dir"
QT_QPA_PLATFORM=xcb
export DISPLAY XDG_RUNTIME_DIR QT_QPA_PLATFORM
unset WAYLAND_DISPLAY
openbox --sm-disable &
wm=$!
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
done
"$@"
