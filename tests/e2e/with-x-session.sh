#!/bin/sh
# Runs a command on a private X server managed by a real window manager, so
# windows get real frames, placement and activation; tears both down after.
# X_WM picks the window manager (openbox, the default, or icewm), X_SCREEN
# the screen size (1280x1024 unless set); X_MONITORS=2 puts two monitors of
# that size side by side on one desktop. The command finds the server's
# process in X_SERVER_PID, to take the display away.
set -u
wm_name=${X_WM:-openbox}
screen=${X_SCREEN:-1280x1024}
width=${screen%x*}
height=${screen#*x}
monitors=${X_MONITORS:-1}
dir=$(mktemp -d)
trap 'kill $wm $xvfb 2>/dev/null; wait 2>/dev/null; rm -rf "$dir"' EXIT
wm=
# -displayfd lets the server pick a free display, so parallel runs never race.
Xvfb -displayfd 3 -screen 0 "$((width * monitors))x${height}x24" -nolisten tcp -noreset 3>"$dir/display" 2>/dev/null &
xvfb=$!
# Waits for a condition, however loaded the machine; the limit only stops a
# broken server or window manager from hanging the run, and says so.
wait_for() {
    what=$1
    shift
    for _ in $(seq 1200); do
        "$@" && return 0
        sleep 0.1
    done
    echo "with-x-session.sh: no $what after two minutes" >&2
    exit 2
}
wait_for "X server" test -s "$dir/display"
DISPLAY=":$(cat "$dir/display")"
XDG_RUNTIME_DIR="$dir"
QT_QPA_PLATFORM=xcb
X_SERVER_PID=$xvfb
export DISPLAY XDG_RUNTIME_DIR QT_QPA_PLATFORM X_SERVER_PID
unset WAYLAND_DISPLAY
# Xvfb's own Xinerama lays its screens over each other, so the monitors
# are drawn on one wide screen, as a graphics card drives two: the window
# managers see them through Xinerama, Qt through RandR.
# Each is 96 dots per inch, as the one screen is.
if [ "$monitors" = 2 ]; then
    size="${width}/$((width * 254 / 960))x${height}/$((height * 254 / 960))"
    xrandr --setmonitor left "$size+0+0" screen >/dev/null
    xrandr --setmonitor right "$size+${width}+0" none >/dev/null
fi
case "$wm_name" in
    openbox) openbox --sm-disable & ;;
    # A private preferences folder keeps the user's own icewm settings out.
    icewm) ICEWM_PRIVCFG="$dir/icewm" icewm & ;;
    *) echo "with-x-session.sh: unknown window manager $wm_name" >&2; exit 2 ;;
esac
wm=$!
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
wait_for "window manager" wm_ready
"$@"
