#!/usr/bin/env bash
# Sets up, builds and starts the organizer on the ready program folder build/Quirewell/.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
generator=()
if [ ! -f build/CMakeCache.txt ] && command -v ninja >/dev/null; then generator=(-G Ninja); fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${generator[@]}" >/dev/null
cmake --build build --parallel "$(nproc)"
exec build/Quirewell/qw "$@"
