#!/usr/bin/env bash
# Builds the VST3 bundle and the host test in Debug (JUCE's leak detector and assertions on), opens
# and closes the editor 100 times in the host while audio runs, and fails on any leaked object.
# Slow (a Debug build of JUCE), so it is not part of ./scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${VELM_DEBUG_BUILD_DIR:-build-debug}"
jobs="${VELM_JOBS:-$(nproc)}"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELM_BUILD_BENCH=OFF >/dev/null
cmake --build "$build_dir" --parallel "$jobs" --target velm_host_test
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
"$build_dir/tests/velm_host_test" --gtest_filter='HostEditor.*' >"$log" 2>&1 || status=$?
cat "$log"
if grep -q "Leaked objects detected" "$log"; then
    echo "FAIL: JUCE's leak detector reported leaked objects"
    exit 1
fi
[ "$status" -eq 0 ] || { echo "FAIL: the host test failed"; exit "$status"; }
echo "OK: 100 editors opened and closed, no leaked objects"
