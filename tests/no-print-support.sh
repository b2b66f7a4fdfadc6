#!/bin/sh
# Starting the program loads nothing of Qt's print support, which only the
# print dialog's module needs: the program's libraries, and all they need in
# turn, leave it out; and the program's start-up as the bench runs it, when
# given, has it nowhere in its memory at its first frame, which catches a
# library loaded on the way as well.
# Usage: no-print-support.sh PROGRAM [FIRST_FRAME_PROGRAM]
set -u
program=$1 first_frame=${2:-}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0

check() { # where it looked, what it read there
    if ! printf '%s\n' "$2" | grep -q libQt6Widgets; then
        echo "FAIL, not even Qt Widgets in $1, so it tells nothing:"
        printf '%s\n' "$2"
        failed=1
    elif printf '%s\n' "$2" | grep -q libQt6PrintSupport; then
        echo "FAIL, print support in $1:"
        printf '%s\n' "$2" | grep libQt6PrintSupport
        failed=1
    else
        echo "ok, no print support in $1"
    fi
}

check "the libraries $program needs" "$(ldd "$program")"
if [ -n "$first_frame" ]; then
    QT_QPA_PLATFORM=offscreen FIRST_FRAME_SMAPS="$dir/smaps" "$first_frame" || failed=1
    check "the memory of $first_frame at its first frame" "$(cat "$dir/smaps" 2>/dev/null)"
fi
exit $failed
