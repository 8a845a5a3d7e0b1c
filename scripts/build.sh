#!/usr/bin/env bash
# Configures and builds everything (Release) into build/, or into $VELM_BUILD_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${VELM_BUILD_DIR:-build}"
jobs="$(nproc)"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build_dir" --parallel "$jobs" "$@"
