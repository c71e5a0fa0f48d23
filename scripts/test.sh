#!/usr/bin/env bash
# Builds everything and runs every test, then builds the window-free core
# with AddressSanitizer and UndefinedBehaviorSanitizer and runs its tests,
# then runs every parser's fuzz target for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

bash scripts/build.sh
(cd build && ctest --output-on-failure -j "$jobs" --timeout 300)

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DVELLUMI_CORE_ONLY=ON -DVELLUMI_SANITIZE=ON -DVELLUMI_BENCH=OFF
cmake --build build-asan -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-asan && ctest --output-on-failure -j "$jobs" --timeout 600)

# The parsers under libFuzzer (clang, with both sanitizers), 30 s a target;
# a finding fails the run. The replays of the corpora ran with the tests.
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DVELLUMI_CORE_ONLY=ON -DVELLUMI_FUZZ=ON
cmake --build build-fuzz -j "$jobs"
bash tests/fuzz/run-fuzzers.sh build-fuzz 30
