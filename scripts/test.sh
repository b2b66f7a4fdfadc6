#!/bin/sh
# Sets up, builds and runs every test, the real-window tests included (they
# start their own X servers, so no display is needed): all of them under
# openbox, the placement, form geometry and tour tests on every other
# desktop too. Then builds a second tree, build-asan/, with AddressSanitizer
# and UndefinedBehaviorSanitizer and runs the whole suite there again, the
# other desktops but icewm left out. scripts/desktops.sh runs every
# real-window test on every desktop.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
(cd build && ctest --output-on-failure -j "$(nproc)")

generator=""
[ -f build-asan/CMakeCache.txt ] || generator="-G Ninja"
# shellcheck disable=SC2086 # a tree configured once keeps its generator
cmake -S . -B build-asan $generator -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSETTINGS_SANITIZE=ON
cmake --build build-asan -j "$(nproc)"
# Leaks inside the system's libraries are not ours to fix; the file names each one and why.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1"
cd build-asan
ctest --output-on-failure -j "$(nproc)"
