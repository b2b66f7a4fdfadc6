#!/bin/sh
# Builds the fuzz target in build-fuzz/ with Clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs it for the given number of seconds,
# three minutes by default, growing the corpus in build-fuzz/corpus from the
# seeds here. A finding stops the run and leaves its input as crash-* or
# timeout-* in build-fuzz/.
# Leaks inside system libraries are suppressed as in the sanitizer test run.
# Usage: tests/fuzz/run.sh [seconds]
set -eu
cd "$(dirname "$0")/../.."
CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSETTINGS_FUZZ=ON >/dev/null
cmake --build build-fuzz -j2 --target base_address_fuzz
mkdir -p build-fuzz/corpus
cd build-fuzz
# An input that takes more than a second counts as a hang.
LSAN_OPTIONS="suppressions=$PWD/../tests/lsan.supp" QT_QPA_PLATFORM=offscreen ./tests/fuzz/base_address_fuzz -max_total_time="${1:-180}" -timeout=1 \
    -print_final_stats=1 corpus ../tests/fuzz/seeds
