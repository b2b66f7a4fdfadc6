#!/bin/sh
# Runs a command on a private X server managed by a real window manager, so
# windows get real frames, placement and activation; tears it all down after.
# X_WM picks the desktop:
#   openbox (the default), icewm: on Xvfb, as they are;
#   mutter (GNOME), kwin (Plasma), xfwm4 (Xfce): on Xvfb, each with a
#     session bus and configuration folders of its own, as in their sessions;
#   mutter-wayland, kwin-wayland: the Wayland compositors, headless, and the
#     command in their Wayland session (WAYLAND_DISPLAY and XDG_SESSION_TYPE
#     set, no QT_QPA_PLATFORM): the programs run as X clients of their
#     XWayland only because they ask for X11. Its root window shows nothing
#     there (rootless), so screenshots are taken window by window.
# X_SCREEN sets the screen size (1280x1024 unless set); X_MONITORS=2 puts
# two monitors of that size side by side on one desktop (on X11, on Xorg's
# dummy driver instead of Xvfb). The command finds
# in X_SERVER_PID the process whose end takes the display away.
set -u
wm_name=${X_WM:-openbox}
screen=${X_SCREEN:-1280x1024}
width=${screen%x*}
height=${screen#*x}
monitors=${X_MONITORS:-1}
dir=$(mktemp -d)
server= wm= bus= session=
# The window manager goes first, while its display is still there: one that
# lost its display would crash, and KDE's crash handler starts KWin again,
# which then takes over the next session given the same display number.
trap 'kill $session $wm 2>/dev/null; [ -z "$wm" ] || wait $wm 2>/dev/null; kill $server $bus 2>/dev/null; wait 2>/dev/null; rm -rf "$dir"' EXIT
trap 'exit 2' HUP INT TERM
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
    cat "$dir/wm.log" >&2 2>/dev/null
    exit 2
}
XDG_RUNTIME_DIR="$dir"
QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR QT_QPA_PLATFORM
unset DISPLAY WAYLAND_DISPLAY XAUTHORITY

# The desktops' own window managers read and write their settings and want
# a session bus; a fresh set of each keeps the user's own out and makes every
# run a first login. The bus starts services on the display it was started
# on, if any: KWin waits on one of them.
private_desktop() {
    XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data" XDG_CACHE_HOME="$dir/cache"
    export XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME
    eval "$(dbus-launch --sh-syntax)"
    bus=$DBUS_SESSION_BUS_PID
}

# A Wayland compositor starts its own XWayland and tells the display only to
# the session it runs. That session here writes down its own process and the
# display, then waits; its end ends the compositor.
start_compositor() {
    cat >"$dir/session.sh" <<'EOF'
#!/bin/sh
echo "$$ $DISPLAY ${XAUTHORITY:-}" >"$XDG_RUNTIME_DIR/session.new"
mv "$XDG_RUNTIME_DIR/session.new" "$XDG_RUNTIME_DIR/session"
exec sleep 86400
EOF
    chmod +x "$dir/session.sh"
    private_desktop
    "$@" "$dir/session.sh" >"$dir/wm.log" 2>&1 &
    wm=$!
    server=$wm
    wait_for "XWayland display" test -s "$dir/session"
    read -r session DISPLAY XAUTHORITY <"$dir/session"
    if [ -n "$XAUTHORITY" ]; then export XAUTHORITY; else unset XAUTHORITY; fi
}

# Two monitors come from Xorg with its dummy driver, whose first two outputs
# it switches on side by side: real RandR outputs, which every window
# manager reads (xfwm4 only those the server started with). Xvfb has one only: its own Xinerama lays its screens over
# each other, and monitors drawn on one wide screen with xrandr --setmonitor
# are invisible to mutter and KWin.
two_heads() {
    mkdir "$dir/xorg.conf.d"
    cat >"$dir/xorg.conf" <<EOF
Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "DontVTSwitch" "true"
EndSection
Section "Monitor"
    Identifier "left"
    Option "PreferredMode" "$screen"
EndSection
Section "Monitor"
    Identifier "right"
    Option "PreferredMode" "$screen"
    Option "RightOf" "left"
    Option "Enable" "true"
EndSection
Section "Device"
    Identifier "card"
    Driver "dummy"
    VideoRam 256000
    Option "Monitor-DUMMY0" "left"
    Option "Monitor-DUMMY1" "right"
EndSection
Section "Screen"
    Identifier "screen"
    Device "card"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Virtual $((width * 2)) $height
    EndSubSection
EndSection
EOF
    /usr/lib/xorg/Xorg -config "$dir/xorg.conf" -configdir "$dir/xorg.conf.d" -logfile "$dir/xorg.log" \
        -noreset -nolisten tcp -keeptty -novtswitch -displayfd 3 2>/dev/null &
}

case "$wm_name" in
    mutter-wayland)
        outputs=$(for _ in $(seq "$monitors"); do printf ' --virtual-monitor %s' "$screen"; done)
        # shellcheck disable=SC2086 # one word per option
        start_compositor mutter --wayland --headless $outputs --wayland-display="wl-$$" -- ;;
    kwin-wayland)
        # The packaged binary carries a file capability that a sandbox may
        # refuse to grant; a plain copy of it, still named kwin_wayland, runs
        # anywhere.
        mkdir "$dir/bin" && cp /usr/bin/kwin_wayland "$dir/bin/"
        start_compositor "$dir/bin/kwin_wayland" --virtual --xwayland --width "$width" --height "$height" \
            --output-count "$monitors" --socket "wl-$$" --exit-with-session ;;
    *)
        # -displayfd lets the server pick a free display, so parallel runs never race.
        if [ "$monitors" = 2 ]; then
            two_heads 3>"$dir/display"
        else
            Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3>"$dir/display" 2>/dev/null &
        fi
        server=$!
        wait_for "X server" test -s "$dir/display"
        DISPLAY=":$(cat "$dir/display")"
        ;;
esac
X_SERVER_PID=$server
export DISPLAY X_SERVER_PID

case "$wm_name" in
    openbox) openbox --sm-disable & ;;
    # A private preferences folder keeps the user's own icewm settings out.
    icewm) ICEWM_PRIVCFG="$dir/icewm" icewm & ;;
    mutter) private_desktop; mutter --x11 --replace --sm-disable >"$dir/wm.log" 2>&1 & ;;
    # KDE_DEBUG keeps KDE's crash handler, and its restart, out of the way.
    kwin) private_desktop; KDE_DEBUG=1 kwin_x11 --replace >"$dir/wm.log" 2>&1 & ;;
    xfwm4) private_desktop; xfwm4 --replace --compositor=off >"$dir/wm.log" 2>&1 & ;;
    # The command runs as in a Wayland session, the compositor's display
    # known and no platform named, so each Qt program asks for X11 itself.
    mutter-wayland | kwin-wayland)
        WAYLAND_DISPLAY="wl-$$" XDG_SESSION_TYPE=wayland
        export WAYLAND_DISPLAY XDG_SESSION_TYPE
        unset QT_QPA_PLATFORM ;;
    *) echo "with-x-session.sh: unknown window manager $wm_name" >&2; exit 2 ;;
esac
[ -n "$wm" ] || wm=$!
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
wait_for "window manager" wm_ready
"$@"
