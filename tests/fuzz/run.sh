#!/bin/sh
# Builds a fuzz target in build-fuzz/ with Clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs it for the given number of seconds,
# three minutes by default, growing the corpus in build-fuzz/corpus/TARGET
# from the seeds in corpus/TARGET here. A finding stops the run and leaves its
# input as crash-* or timeout-* in build-fuzz/; copied into corpus/TARGET, it
# is replayed by the test suite from then on.
# Leaks inside system libraries are suppressed as in the sanitizer test run.
# Usage: tests/fuzz/run.sh base_address|layout|rich_text|jpeg [seconds]
set -eu
cd "$(dirname "$0")/../.."
target=${1:?which target: base_address, layout, rich_text or jpeg}
# Clang and its sanitizer and libFuzzer runtimes.
scripts/install-packages.sh clang libclang-rt-14-dev
CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSETTINGS_FUZZ=ON >/dev/null
cmake --build build-fuzz -j2 --target "${target}_fuzz"
mkdir -p "build-fuzz/corpus/$target"
cd build-fuzz
# An input that takes more than five seconds (on a loaded machine) counts as a
# hang; one that holds more than a gigabyte is memory without bound.
LSAN_OPTIONS="suppressions=$PWD/../tests/lsan.supp" QT_QPA_PLATFORM=offscreen "./tests/fuzz/${target}_fuzz" \
    -max_total_time="${2:-180}" -timeout=5 -rss_limit_mb=1024 -print_final_stats=1 \
    "corpus/$target" "../tests/fuzz/corpus/$target"
