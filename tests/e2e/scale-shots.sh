#!/bin/sh
# Screenshots of the program at 1x, 1.5x and 2x, by QT_SCALE_FACTOR and by a
# 144 and 192 dpi screen (Xft.dpi), each on a private X session large enough
# for the maximised main window: the tour's base-address popup (the address
# switch) and the IRQ popup (the jumper row) over the photograph and circles.
# Usage: tests/e2e/scale-shots.sh [BUILD_DIR]; shots go to BUILD_DIR/e2e-shots/scales.
set -u
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
out="$build/e2e-shots/scales"
mkdir -p "$out"

if [ -n "${SHOT_NAME:-}" ]; then
    # Inside the session.
    [ -n "${XFT_DPI:-}" ] && echo "Xft.dpi: $XFT_DPI" | xrdb -merge
    "$build/app/Settings" & pid=$!
    visible() {
        for _ in $(seq 200); do
            w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
            [ -n "$w" ] && { echo "$w"; return 0; }
            sleep 0.1
        done
        return 1
    }
    # Start on the help window opens the base-address popup; the Settings menu the IRQ one.
    help=$(visible "Instructions for Settings") && sleep 1 &&
        xdotool windowactivate --sync "$help" key Return &&
        visible "^Base Address$" >/dev/null && sleep 1.5 &&
        import -window root "$out/$SHOT_NAME-base.png" &&
        xdotool windowactivate --sync "$(visible "^Setup$")" key alt+s && sleep 0.5 && xdotool key i &&
        visible "^IRQ Level$" >/dev/null && sleep 1.5 &&
        import -window root "$out/$SHOT_NAME-irq.png"
    status=$?
    kill $pid
    wait $pid 2>/dev/null
    exit $status
fi

shoot() { # name, screen, then VAR=value settings
    name=$1 screen=$2
    shift 2
    env "$@" SHOT_NAME="$name" X_SCREEN="$screen" "$here/with-x-session.sh" "$0" "$build" >/dev/null 2>&1 ||
        { echo "scale-shots: $name failed" >&2; return 1; }
    echo "$out/$name-base.png $out/$name-irq.png"
}
shoot x1 1280x1024 QT_SCALE_FACTOR=1
shoot x1.5 1920x1536 QT_SCALE_FACTOR=1.5
shoot x2 2560x2048 QT_SCALE_FACTOR=2
shoot dpi144 1920x1536 XFT_DPI=144
shoot dpi192 2560x2048 XFT_DPI=192
