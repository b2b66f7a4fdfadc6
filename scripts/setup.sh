#!/bin/sh
# Installs the Debian packages the build, the program and its tests need,
# then configures build/ (once: later builds regenerate it themselves when a
# CMake file changes) and builds the targets named, or everything.
# Usage: scripts/setup.sh [TARGET...]   Safe to run again.
set -eu
cd "$(dirname "$0")/.."

# The desktops the real-window tests run on: openbox and icewm; GNOME's
# mutter, Plasma's KWin (its frames are Breeze's) and Xfce's xfwm4, with a
# session bus; mutter and KWin as Wayland compositors, through XWayland; Xorg
# with its dummy driver for two monitors; and the accessibility bus a screen
# reader reads; Qt's Wayland plugin, so that a Wayland session is tried as a user has it.
# Poppler's tools read the settings sheet's PDF back in the tests.
packages="build-essential cmake ninja-build qt6-base-dev libx11-dev libxcb1-dev libfontconfig-dev libjpeg-dev libgtest-dev libbenchmark-dev
  fonts-liberation fonts-dejavu-core fonts-wine xvfb xdotool wmctrl imagemagick x11-apps x11-utils x11-xserver-utils hyperfine jq mold
  openbox icewm mutter kwin-x11 kwin-wayland kwin-style-breeze xfwm4 xwayland
  xserver-xorg-core xserver-xorg-video-dummy dbus-x11 at-spi2-core python3-pyatspi dbus-daemon qt6-wayland
  poppler-utils"

# shellcheck disable=SC2086 # one word per package
scripts/install-packages.sh $packages

[ -f build/CMakeCache.txt ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
targets=""
for target in "$@"; do targets="$targets --target $target"; done
# shellcheck disable=SC2086 # one word per target
cmake --build build -j "$(nproc)" $targets
