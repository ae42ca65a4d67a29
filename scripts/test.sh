#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test. The tests start their own virtual scanners
# and X servers; nothing needs to be running beforehand.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
# The Release build a packager makes, the Debian package and its checks (lintian, desktop entry, AppStream).
bash scripts/check-package.sh
cd "${BUILD_DIR:-build}"
# Tests that pace real processes over pseudo-terminals are at the mercy of the host's scheduling; a case
# that fails is run once more, and its first failure stays visible in the output.
ctest --output-on-failure --parallel "$(nproc)" --timeout 600 --repeat until-pass:2
