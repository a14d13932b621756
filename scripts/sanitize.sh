#!/usr/bin/env bash
# Builds with the address and undefined-behaviour sanitizers in build-asan/ and
# runs the unit and widget tests there (the end-to-end tests need the normal build).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQW_SANITIZE=ON -DQW_BENCH=OFF >/dev/null
cmake --build build-asan --parallel "$(nproc)"
# The companion library links the organizer's storage (and so its diagnostics)
# statically, as the executables do: those copies are the design, not a fault.
ASAN_OPTIONS=detect_odr_violation=0 \
LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)" -LE e2e "$@"
