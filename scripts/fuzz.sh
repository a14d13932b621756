#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs one of them.
#   scripts/fuzz.sh                  lists the targets
#   scripts/fuzz.sh NAME [SECONDS]   fuzzes NAME (default 120 s), starting from the
#                                    folders its replay test uses (fixtures, seeds,
#                                    regressions); crashes land in fuzz/findings/NAME/.
# A finding worth keeping goes to fuzz/corpus/NAME/ once it is fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQW_FUZZ=ON -DQW_BENCH=OFF >/dev/null
if [ $# -eq 0 ]; then
  grep -rhoE 'qw_fuzzer\(([a-z_0-9]+)' fuzz --include=CMakeLists.txt | sed 's/qw_fuzzer(//'
  exit 0
fi
name=$1; seconds=${2:-120}
cmake --build build-fuzz --target "$name" --parallel "$(nproc)"
mkdir -p "fuzz/findings/$name" "build-fuzz/corpus/$name"
mapfile -t inputs < "build-fuzz/fuzz/$name.dirs"
QT_QPA_PLATFORM=minimal "build-fuzz/fuzz/$name" -max_total_time="$seconds" -timeout=10 \
  -artifact_prefix="fuzz/findings/$name/" "build-fuzz/corpus/$name" "${inputs[@]}"
