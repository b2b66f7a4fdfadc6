#!/bin/sh
# Runs the real-window tests on every desktop the program is tested on: all
# of them under openbox, icewm, mutter (GNOME), KWin (Plasma) and xfwm4
# (Xfce), each on Xvfb; the placement, form geometry and tour tests (label
# tour) also under mutter and KWin as Wayland compositors, the program an X client of their XWayland.
# Prints a table of test by desktop and the time the whole took; what each
# desktop's tests said goes to build/desktops/<desktop>.log.
# Usage: scripts/desktops.sh [DESKTOP...]   (all of them unless named)
set -eu
cd "$(dirname "$0")/.."
x11="openbox icewm mutter kwin xfwm4"
wayland="mutter-wayland kwin-wayland"
desktops=${*:-$x11 $wayland}

echo "Building..."
scripts/setup.sh >/dev/null
logs=build/desktops
mkdir -p "$logs"
started=$(date +%s)
for desktop in $desktops; do
    case " $wayland " in
        *" $desktop "*) only="-L tour" ;;
        *) only="" ;;
    esac
    echo "Testing on $desktop..."
    # The runs take the desktop from X_WM; ctest hands it on to each.
    # shellcheck disable=SC2086 # no word or one label option
    X_WM=$desktop ctest --test-dir build -L any-desktop $only -j "$(nproc)" --output-on-failure \
        >"$logs/$desktop.log" 2>&1 || true
done
elapsed=$(($(date +%s) - started))

# ctest's line for each test: "  3/13 Test  #10: e2e_highlights .....   Passed   12.3 sec".
results() {
    sed -n 's/^ *[0-9]*\/[0-9]* *Test *#[0-9]*: \([^ ]*\) [ .*]*\([A-Za-z]*\).*/\1 \2/p' "$logs/$1.log"
}
tests=$(for desktop in $desktops; do results "$desktop"; done | cut -d' ' -f1 | sort -u)
printf '%-28s' test
for desktop in $desktops; do printf ' %-14s' "$desktop"; done
echo
failed=0
for test in $tests; do
    printf '%-28s' "$test"
    for desktop in $desktops; do
        result=$(results "$desktop" | sed -n "s/^$test //p")
        case "$result" in
            Passed) cell=pass ;;
            "") cell=- ;;
            *) cell=$(echo "$result" | tr '[:lower:]' '[:upper:]') failed=$((failed + 1)) ;;
        esac
        printf ' %-14s' "$cell"
    done
    echo
done
echo "$failed failed; $((elapsed / 60)) min $((elapsed % 60)) s on $(nproc) cores; the output of each in $logs/"
[ "$failed" -eq 0 ]
