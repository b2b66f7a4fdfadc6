#!/bin/sh
# Shows that the Debian package installs and starts on a clean machine: builds
# the package from build/, checks that apt could install it here (its
# dependencies are all Debian's), unpacks it into a scratch root that holds
# nothing else of ours, and starts the program and the demo host from there
# on a private X server under a window manager. Screenshots land in
# build/package-shots/. Usage: scripts/package-check.sh [build-dir]
set -eu
cd "$(dirname "$0")/.."

if [ "${1:-}" = --inside ]; then
    # On the private X server: $2 the scratch root, $3 the screenshot folder.
    root=$2 shots=$3
    started() { # program, window name: waits for the window, then screenshots it
        timeout 20 xdotool search --sync --onlyvisible --name "^$2\$" >/dev/null \
            || { echo "FAIL: $1 showed no \"$2\" window" >&2; return 1; }
        import -window root "$shots/$1.png"
    }
    "$root/usr/bin/Settings" & settings=$!
    started Settings "Instructions for Settings utility"
    kill -0 "$settings" || { echo "FAIL: Settings ended" >&2; exit 1; }
    # Print support comes with the print dialog's module, on the first print only.
    ! grep -q libQt6PrintSupport "/proc/$settings/maps" \
        || { echo "FAIL: Settings loaded print support at start-up" >&2; kill "$settings"; exit 1; }
    kill "$settings"
    ZELDRV_NUM_CARDS=2 "$root/usr/bin/SettingsDemo" & demo=$!
    started SettingsDemo "QTR-40 Cards installed"
    # The demo asks its driver in a process of its own: none is ever
    # mapped into the demo itself.
    ! grep -q libZELDRV.so "/proc/$demo/maps" \
        || { echo "FAIL: the demo loaded the driver itself" >&2; kill "$demo"; exit 1; }
    kill "$demo"
    # The driver's process beside the programs loads the demo's own driver
    # and answers every export found and the two cards.
    answer=$(ZELDRV_NUM_CARDS=2 "$root/usr/bin/SettingsDriverProbe" "$root/usr/lib/settings-demo/libZELDRV.so")
    [ "$answer" = "111111111111111111111111111111111 2" ] \
        || { echo "FAIL: the driver's process answered \"$answer\"" >&2; exit 1; }
    exit 0
fi

build=$(realpath "${1:-build}")
# The metadata's validator comes with Debian's appstream package.
scripts/install-packages.sh appstream
cmake --build "$build" --target Settings SettingsPrinting SettingsDemo ZELDRV SettingsDriverProbe >/dev/null
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/qtr40-settings_*.deb)
echo "package: $deb"
dpkg-deb --field "$deb" Package Version Depends Recommends

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb --extract "$deb" "$root"
echo "files:"
(cd "$root" && find . -type f | sort | sed 's|^\.|  |')
for file in usr/bin/Settings usr/bin/SettingsDemo usr/bin/SettingsDriverProbe usr/lib/settings-demo/libZELDRV.so \
    usr/lib/settings/libSettingsPrinting.so \
    usr/share/applications/com.valdren.settings.desktop \
    usr/share/icons/hicolor/64x64/apps/com.valdren.settings.png \
    usr/share/metainfo/com.valdren.settings.metainfo.xml; do
    [ -f "$root/$file" ] || { echo "FAIL: $file missing" >&2; exit 1; }
done
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/com.valdren.settings.metainfo.xml"

# apt resolves the package's dependencies against Debian's archive as this
# machine knows it, installing nothing.
apt-get install --simulate --no-install-recommends "$deb" | grep -E '^(Inst|Conf) qtr40-settings' \
    || { echo "FAIL: apt would not install the package" >&2; exit 1; }

"$root/usr/bin/Settings" --version
env -u DISPLAY "$root/usr/bin/Settings" --help | head -n 1

shots=$build/package-shots
mkdir -p "$shots"
tests/e2e/with-x-session.sh "$0" --inside "$root" "$shots"
echo "PASS: installed into $root and started from there; screenshots in $shots"
