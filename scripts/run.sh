#!/usr/bin/env bash
# Sets up, builds, installs the VST3 bundle into ~/.vst3 and starts the standalone program.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh --target VelmTorval_VST3 VelmTorval_Standalone
build_dir="${VELM_BUILD_DIR:-build}"
mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/VELM TORVAL.vst3"
cp -R "$build_dir/VelmTorval_artefacts/Release/VST3/VELM TORVAL.vst3" "$HOME/.vst3/"
exec "$build_dir/VelmTorval_artefacts/Release/Standalone/VELM TORVAL"
