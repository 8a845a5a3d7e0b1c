#!/usr/bin/env bash
# Builds the VST3 bundle and the host test with ThreadSanitizer in a build dir of their own and runs
# the host stress scenarios under it.
#
#   scripts/stress-tsan.sh [seconds-per-run] [runs-per-scenario] [parallel-runs]
#
# The build dir is build-tsan, or $VELM_TSAN_BUILD_DIR. Every report is counted; none is suppressed.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-20}"
runs="${2:-2}"
jobs="${3:-2}"
build_dir="${VELM_TSAN_BUILD_DIR:-build-tsan}"

flags="-fsanitize=thread -g -O1"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread -DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=thread \
  -DCMAKE_MODULE_LINKER_FLAGS=-fsanitize=thread -DVELM_BUILD_BENCH=OFF >/dev/null
cmake --build "$build_dir" --parallel "${VELM_BUILD_JOBS:-$(nproc)}" --target velm_host_test

export TSAN_OPTIONS="${TSAN_OPTIONS:-second_deadlock_stack=1 history_size=4}"
exec ./scripts/stress.sh -b "$build_dir" -s "$seconds" -r "$runs" -j "$jobs"
