#!/usr/bin/env bash
# Installs what is needed, builds, and runs the main job: a download from the virtual scanner.
# The virtual R-4080 holds a sample memory with a scan of every symbology; its download button is
# pressed at once, and tallyport-cli downloads and formats the scans with the default settings.
# Settings and ports live in a temporary home, so the user's own settings are not touched.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
BUILD_DIR=$(cd "${BUILD_DIR:-build}" && pwd)

demo_home=$(mktemp -d)
scanner_pid=""
cleanup() {
    if [ -n "$scanner_pid" ]; then kill "$scanner_pid" 2>/dev/null || true; wait "$scanner_pid" 2>/dev/null || true; fi
    rm -rf "$demo_home"
}
trap cleanup EXIT
export XDG_CONFIG_HOME="$demo_home/config" XDG_STATE_HOME="$demo_home/state" TALLYPORT_PORTS="$demo_home/ports"
mkdir -p "$TALLYPORT_PORTS"

"$BUILD_DIR/tools/scanner/tallyport-scanner" --model R-4080 --link "$TALLYPORT_PORTS/COM3" \
    --memory tools/scanner/samples/all-symbologies.scans --no-stdin --script "press-download" \
    >"$demo_home/scanner.out" &
scanner_pid=$!
until [ -e "$TALLYPORT_PORTS/COM3" ]; do sleep 0.1; done

echo "Downloading from the virtual R-4080 on COM3:"
"$BUILD_DIR/tools/cli/tallyport-cli" download --port COM3 --model R-4080 --first-wait 30000 \
    --out "$demo_home/tallyport.txt"
echo "Formatted lines:"
tr -d '\032' <"$demo_home/tallyport.txt" | tr '\r' '\n' | sed '/^$/d'
