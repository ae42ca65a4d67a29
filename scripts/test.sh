#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test. The tests start their own virtual scanners
# and X servers; nothing needs to be running beforehand.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
# The fuzz targets, built with clang into build-fuzz and run briefly from their seeds: a target that no
# longer builds or an input that crashes one fails here.
bash scripts/fuzz.sh
# The Release build a packager makes, the Debian package and its checks (lintian, desktop entry, AppStream).
bash scripts/check-package.sh
cd "${BUILD_DIR:-build}"
# Every test runs once and a failure counts. TEST_REPEAT=N runs each test up to N times and stops at its
# first failure, to hunt for one that depends on timing.
ctest --output-on-failure --parallel "$(nproc)" --timeout 600 ${TEST_REPEAT:+--repeat "until-fail:$TEST_REPEAT"}
