#!/usr/bin/env bash
# Installs what is needed, builds, and runs the main job: a download from the virtual scanner.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
"$BUILD_DIR/tools/cli/tallyport-cli" --version
