#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into their own build folder (only the libraries they need) and
# runs each for FUZZ_SECONDS (default 20) from its seed corpus in fuzz/corpus/<target>. A target that no
# longer builds, or an input that crashes one, fails the run; the crashing input is kept in the work
# folder it names.
#   scripts/fuzz.sh [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${FUZZ_BUILD_DIR:-build-fuzz}
seconds=${FUZZ_SECONDS:-20}
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for source in fuzz/*.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
CXX=clang++-14 CC=clang-14 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALLYPORT_FUZZ=ON \
    -DTALLYPORT_TESTS=OFF -DTALLYPORT_BENCH=OFF -DTALLYPORT_WERROR=ON "${launcher[@]}" >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]/#/fuzz_}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
for target in "${targets[@]}"; do
    mkdir -p "$work/$target"
    # New inputs go into the work folder; the seeds in the repository stay as they are.
    if "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -artifact_prefix="$work/$target-" \
        "$work/$target" "fuzz/corpus/$target" >"$work/$target.log" 2>&1; then
        echo "fuzz_$target: $(grep -o 'Done [0-9]* runs' "$work/$target.log" | tail -1), no finding"
    else
        echo "fuzz_$target: FAILED" >&2
        tail -n 40 "$work/$target.log" >&2
        mkdir -p fuzz/findings && cp "$work/$target"-* fuzz/findings/ 2>/dev/null || true
        failed=1
    fi
done
exit $failed
