#!/usr/bin/env bash
# Sets up, builds (warnings as errors) and runs every test: unit, widget,
# end-to-end under Xvfb, and the fuzz corpora. Extra arguments go to ctest,
# e.g. scripts/test.sh -R rtf  or  scripts/test.sh -L e2e
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
generator=()
if [ ! -f build/CMakeCache.txt ] && command -v ninja >/dev/null; then generator=(-G Ninja); fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQW_WERROR=ON "${generator[@]}" >/dev/null
cmake --build build --parallel "$(nproc)"
ctest --test-dir build --output-on-failure --parallel "$(nproc)" "$@"
