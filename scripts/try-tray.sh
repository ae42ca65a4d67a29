#!/usr/bin/env bash
# Lets a newcomer try the tray program without hardware: a virtual R-4080 on COM1 and the tray program
# beside it, both in a temporary home, so the user's own settings, ports and autostart entry stay as they
# are. The virtual scanner reads its commands from this terminal; "quit" ends both.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
BUILD_DIR=$(cd "${BUILD_DIR:-build}" && pwd)
tray="$BUILD_DIR/tools/tallyport/tallyport"
cli="$BUILD_DIR/tools/cli/tallyport-cli"
if [ ! -x "$tray" ]; then
    echo "The tray program was not built ($tray is missing)." >&2
    exit 1
fi
if [ -z "${DISPLAY:-}" ]; then
    echo "The tray program needs a desktop: run this in a terminal of your desktop session." >&2
    exit 1
fi

try_home=$(mktemp -d)
tray_pid=""
cleanup() {
    if [ -n "$tray_pid" ]; then kill "$tray_pid" 2>/dev/null || true; wait "$tray_pid" 2>/dev/null || true; fi
    rm -rf "$try_home"
}
trap cleanup EXIT
# XDG_RUNTIME_DIR stays the session's own: the panel's tray may be reached through the session bus there.
export XDG_CONFIG_HOME="$try_home/config" XDG_STATE_HOME="$try_home/state" TALLYPORT_PORTS="$try_home/ports"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_STATE_HOME" "$TALLYPORT_PORTS"
# Settings with the model chosen, so that the first start (the installation run) asks for no model.
"$cli" settings set VA-SCAMOD Q >/dev/null

cat <<'GUIDE'

Trying Tallyport with a virtual R-4080 scanner on COM1.

  1. The first start opens the window once and says that Tallyport now runs in the notification area;
     click OK. Closing the window hides it; a click on the Tallyport icon opens it again.
  2. Choose COM1 in the port box, then press "Data Download".
     Type  press-download  here: the scanner sends its sample scans, and the window shows them.
  3. Press "Keyboard Mode": the window hides. Click into a text editor, then type here
         scan F 0036000291452
     and the scan is typed into the editor.
  4. Type  quit  here to end the scanner and the tray program.

GUIDE

# Keyboard mode types through X11; on a Wayland desktop the program runs as an X11 client of XWayland.
QT_QPA_PLATFORM=xcb "$tray" STARTUP >"$try_home/tray.log" 2>&1 &
tray_pid=$!
"$BUILD_DIR/tools/scanner/tallyport-scanner" --model R-4080 --link "$TALLYPORT_PORTS/COM1" \
    --memory tools/scanner/samples/all-symbologies.scans
