#!/bin/sh
# Sets up, builds and runs every test, the real-window test included (it
# starts its own X server, so no display is needed).
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
cd build
ctest --output-on-failure -j "$(nproc)"
