#!/usr/bin/env bash
# Configures and builds Tallyport into build/ (or $BUILD_DIR), with warnings as errors as our own builds
# and CI use them.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALLYPORT_WERROR=ON "${launcher[@]}" \
    "$@" >/dev/null
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
