#!/usr/bin/env bash
# End-to-end run of the tray program as a user meets it: a fresh X server with trayer as the notification
# area, the virtual scanner on a pty, `tallyport STARTUP` as at logon, and real clicks (xdotool) on controls
# found by their accessible names (AT-SPI, through atspi_query.py).
#
# Usage: tray_e2e.sh TALLYPORT TALLYPORT-CLI TALLYPORT-SCANNER XKEYRECORDER SOURCE-DIR
# TRAY_E2E_DEBUG=1 adds the window tree, the controls and the program's debug log to a failure's report.
set -euo pipefail

if [ $# -ne 5 ]; then
    echo "usage: $0 TALLYPORT TALLYPORT-CLI TALLYPORT-SCANNER XKEYRECORDER SOURCE-DIR" >&2
    exit 2
fi

# AT-SPI needs a session bus of our own; the bus and the services it starts end with it.
if [ -z "${TRAY_E2E_SESSION:-}" ]; then
    export TRAY_E2E_SESSION=1
    exec dbus-run-session -- bash "$0" "$@"
fi

TALLYPORT=$1 CLI=$2 SCANNER=$3 RECORDER=$4 SOURCE=$5
QUERY=(/usr/bin/python3 "$(dirname "$(readlink -f "$0")")/atspi_query.py")
MEMORY=$SOURCE/tools/scanner/samples/all-symbologies.scans

WORK=$(mktemp -d /tmp/tallyport-e2e-XXXXXX)
PIDS=()
cleanup() {
    local status=$?
    set +e
    for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do kill "${PIDS[i]}" 2>/dev/null; done
    for pid in "${PIDS[@]}"; do
        for ((n = 0; n < 50; n++)); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    if [ $status -ne 0 ] && [ -d "$WORK" ]; then
        for log in "$WORK"/*.log; do
            echo "--- $(basename "$log")" >&2
            tail -n 20 "$log" >&2
        done
    fi
    rm -rf "$WORK"
    exit $status
}
trap cleanup EXIT
trap 'exit 130' INT TERM

STEP="setup"
fail() {
    echo "FAIL [$STEP]: $*" >&2
    if [ -n "${TRAY_E2E_DEBUG:-}" ]; then
        xwininfo -root -tree >&2
        "${QUERY[@]}" names | grep -v -e "table cell" -e "list item" >&2
        xdotool getwindowfocus getwindowname >&2
        tail -n 40 "$XDG_STATE_HOME/tallyport/TLYKDBG.LOG" >&2
    fi
    exit 1
}

# Runs a command every 100 ms until it succeeds, at most $1 times; its last output is in $REPLY.
poll() {
    local tries=$1
    shift
    for ((n = 0; n < tries; n++)); do
        if REPLY=$("$@" 2>/dev/null); then return 0; fi
        sleep 0.1
    done
    return 1
}

export HOME=$WORK/home
export XDG_CONFIG_HOME=$HOME/.config XDG_STATE_HOME=$HOME/.local/state XDG_RUNTIME_DIR=$WORK/run
export TALLYPORT_PORTS=$WORK/ports
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
mkdir -p "$XDG_CONFIG_HOME" "$XDG_STATE_HOME" "$TALLYPORT_PORTS"
mkdir -m 0700 "$XDG_RUNTIME_DIR"

# --- without any display: a reason and status 1, not a crash ---
STEP="no display"
status=0
noDisplay=$(env -u DISPLAY -u WAYLAND_DISPLAY "$TALLYPORT" STARTUP 2>&1) || status=$?
[ "$status" -eq 1 ] && [[ $noDisplay == *"no display: "* ]] ||
    fail "tallyport without a display: status $status, said: $noDisplay"

# --- the desktop: an X server on a free display, trayer, the accessibility bus ---
exec 3>"$WORK/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
PIDS+=($!)
exec 3>&-
poll 100 grep -E '^[0-9]+$' "$WORK/display" || fail "Xvfb did not report a display"
export DISPLAY=":$REPLY"
poll 100 xdpyinfo >/dev/null || fail "X server $DISPLAY does not answer"

trayer --edge top --align right --widthtype request --height 24 >"$WORK/trayer.log" 2>&1 &
PIDS+=($!)
panelId() { xwininfo -root -tree | awk '/"panel": \("panel" "trayer"\)/ {print $1; found=1} END {exit !found}'; }
poll 100 panelId || fail "trayer shows no panel"
PANEL=$REPLY

# The bus must run before the program starts, or the program never registers on it.
"${QUERY[@]}" names >/dev/null 2>&1 || true

# Tray icons: the 22x22 windows trayer embeds each icon in, one "X Y" centre per line.
trayIcons() {
    xwininfo -id "$PANEL" -children | awk '$0 ~ / 22x22\+/ {split($NF, p, "+"); print p[2] + 11, p[3] + 11}'
}
trayIcon() { trayIcons | head -n 1 | grep .; }
clickTrayIcon() { # [BUTTON]: 1 left (default), 3 right
    poll 200 trayIcon || fail "no tray icon is shown in trayer"
    # shellcheck disable=SC2086
    xdotool mousemove $REPLY click "${1:-1}"
}
ended() { ! kill -0 "$1" 2>/dev/null; }

# Clicks the centre of the showing control NAME (of ROLE), once it is there.
click() {
    poll 100 "${QUERY[@]}" center "$@" || fail "no control \"$1\" ${2:+($2) }is shown"
    # shellcheck disable=SC2086
    xdotool mousemove $REPLY click 1
}
shown() { "${QUERY[@]}" center "$@" >/dev/null; }
windowShown() { shown "Tallyport*" frame; }
textOf() { "${QUERY[@]}" text "$@"; }

# --- the scanner, and the lines a command line download of its memory gives ---
startScanner() { # PORT LOG [OPTIONS...]
    local port=$1 log=$2
    shift 2
    "$SCANNER" --model R-4080 --link "$TALLYPORT_PORTS/$port" --memory "$MEMORY" "$@" >"$log" 2>&1 &
    PIDS+=($!)
    poll 100 grep -q "linked at" "$log" || fail "the virtual scanner on $port did not start"
}

STEP="reference download"
startScanner COM2 "$WORK/reference-scanner.log" --no-pace --no-stdin --script press-download
"$CLI" download --port COM2 --model R-4080 --out "$WORK/expected.dat" >"$WORK/reference-download.log" 2>&1 ||
    fail "tallyport-cli download failed"
kill "${PIDS[-1]}"
wait "${PIDS[-1]}" 2>/dev/null || true
unset 'PIDS[-1]'
rm -f "$TALLYPORT_PORTS/COM2"
[ -s "$WORK/expected.dat" ] || fail "the reference download is empty"

mkfifo "$WORK/scanner.in"
"$SCANNER" --model R-4080 --link "$TALLYPORT_PORTS/COM1" --memory "$MEMORY" <"$WORK/scanner.in" >"$WORK/scanner.log" 2>&1 &
PIDS+=($!)
exec 4>"$WORK/scanner.in"
poll 100 grep -q "linked at" "$WORK/scanner.log" || fail "the virtual scanner on COM1 did not start"
PORT_DEVICE=$(readlink -f "$TALLYPORT_PORTS/COM1")
scanner() { echo "$*" >&4; }

# Whether process $1 holds the scanner's port open.
holdsPort() {
    local fd
    for fd in /proc/"$1"/fd/*; do
        [ "$(readlink "$fd")" = "$PORT_DEVICE" ] && return 0
    done
    return 1
}

# --- 0. the first run from the applications menu: the model, then the program runs on in the tray ---
STEP="0 first run"
"$TALLYPORT" >"$WORK/first-run.log" 2>&1 &
FIRST_PID=$!
PIDS+=("$FIRST_PID")
click "R-4080" "push button"
poll 100 shown "Installation complete!*" || fail "the first run does not say that the installation is complete"
shown "*reboot*" && fail "the first run still asks for a reboot"
click "OK" "push button"
poll 200 trayIcon || fail "the first run ends without a tray icon"
poll 100 windowShown || fail "the first run does not open the window once"
firstHolds() { holdsPort "$FIRST_PID"; }
poll 100 firstHolds || fail "the window of the first run does not hold the port"
kill -0 "$FIRST_PID" 2>/dev/null || fail "the first run ended"

# --- 0b. the tray menu's Quit ends the program, frees the port and removes the icon ---
STEP="0b tray menu quit"
# A popup menu is outside the application's accessibility tree: it is found as a new X window of the
# program, and its last entry is reached from the keyboard (Up from no entry wraps to the last one).
programWindows() { xwininfo -root -children | grep -c '("tallyport" "Tallyport")'; }
before=$(programWindows)
clickTrayIcon 3
menuShown() { [ "$(programWindows)" -gt "$before" ]; }
poll 100 menuShown || fail "a right click on the tray icon shows no menu"
xdotool key Up Return
firstEnded() { ended "$FIRST_PID"; }
poll 100 firstEnded || fail "Quit in the tray menu did not end the program"
noIcon() { [ -z "$(trayIcons)" ]; }
poll 100 noIcon || fail "the tray icon stays after Quit"
holdsPort "$FIRST_PID" && fail "the port is still held after Quit"

# The desktop switched the autostart entry off; stores must keep the switch.
echo "Hidden=true" >>"$XDG_CONFIG_HOME/autostart/tallyport.desktop"
if [ -n "${TRAY_E2E_DEBUG:-}" ]; then # the program's debug log, for a failure's report
    sed -i 's/^\[HKEY_CURRENT_USER\\Software\\Norvane\\TallyLink\]$/&\n"DBUG"=dword:00000001/' \
        "$XDG_CONFIG_HOME/tallyport/registry.reg"
fi

# --- 1. started as at logon: a tray icon, and a click on it shows the window ---
STEP="1 start and tray icon"
"$TALLYPORT" STARTUP >"$WORK/tallyport.log" 2>&1 &
TRAY_PID=$!
PIDS+=("$TRAY_PID")
clickTrayIcon
poll 100 windowShown || fail "a click on the tray icon did not show the window"
grep -qx "Hidden=true" "$XDG_CONFIG_HOME/autostart/tallyport.desktop" ||
    fail "the start at logon removed the desktop's Hidden=true from the autostart entry"

# --- 1b. what assistive technology hears: page tabs with the selected one, the port's state ---
STEP="1b accessibility"
for tab in Setup Download Keyboard Configuration; do
    shown "$tab" "page tab" || fail "the page $tab is not announced as a page tab"
done
shown "Pages" "page tab list" || fail "the main pages are not announced as a page tab list"
"${QUERY[@]}" selected Setup "page tab" || fail "the Setup tab is not announced as selected"
poll 100 shown "Port status: is open" label || fail "the port status label does not say that the port is open"

# --- 2. Data Download fills the display with the lines of the scanner's memory ---
STEP="2 data download"
click Download "page tab"
click "Data Download" "push button"
scanner press-download
EXPECTED_TEXT=$(tr -d '\032\r' <"$WORK/expected.dat")
displayFull() { [ "$(textOf "Downloaded data")" = "$EXPECTED_TEXT" ]; }
if ! poll 600 displayFull; then
    textOf "Downloaded data" >"$WORK/display.txt" || true
    diff <(echo "$EXPECTED_TEXT") "$WORK/display.txt" | head -n 20 >&2 || true
    fail "the display does not show the downloaded lines"
fi

# --- 3. File > Save As writes the data file: CR LF line ends and the end byte 1A ---
STEP="3 save as"
click File "menu item"
click "Save As..." "menu item"
poll 100 shown "*" dialog || fail "File > Save As shows no file dialog"
xdotool type --delay 5 "$WORK/saved.txt"
xdotool key Return
savedMatches() { cmp -s "$WORK/expected.dat" "$WORK/saved.txt"; }
poll 100 savedMatches || fail "the saved file does not hold the downloaded bytes"
[ "$(tail -c 3 "$WORK/saved.txt" | od -An -tx1 | tr -d ' ')" = "0d0a1a" ] ||
    fail "the saved file does not end in CR LF and the end byte 1A"
poll 100 shown "Tallyport ($WORK/saved.txt)" frame || fail "the window title does not name the saved file"

# --- 4. File > Close: standby in the tray, and the port is free for another process ---
STEP="4 close to standby"
holdsPort "$TRAY_PID" || fail "the shown window does not hold the port, so closing it proves nothing"
click File "menu item"
click "Close" "menu item"
notShown() { ! windowShown; }
poll 100 notShown || fail "the window is still shown after File > Close"
portFree() { ! holdsPort "$TRAY_PID"; }
poll 100 portFree || fail "the program still holds the port in standby"
kill -0 "$TRAY_PID" 2>/dev/null || fail "the program ended instead of going to standby"
portsOut=$("$CLI" ports)
grep -q '^COM1 ' <<<"$portsOut" && ! grep -q 'cannot be opened' <<<"$portsOut" ||
    fail "tallyport-cli cannot open COM1 after the window closed: $portsOut"

# --- 5. keyboard mode: a scan is typed into the focused application ---
STEP="5 keyboard mode"
clickTrayIcon
poll 100 windowShown || fail "a click on the tray icon did not show the window again"
click Keyboard "page tab"
click "Keyboard Mode" "push button"
portHeld() { holdsPort "$TRAY_PID"; }
poll 100 portHeld || fail "keyboard mode did not open the port"
"$RECORDER" --output "$WORK/typed.txt" >"$WORK/recorder.log" 2>&1 &
PIDS+=($!)
poll 100 grep -q ready "$WORK/recorder.log" || fail "the recording X client did not get the focus"
BARCODE=4006381333931
typed() { grep -q "$BARCODE" "$WORK/typed.txt"; }
# A scan that arrives while the program still sets up the line goes with the line's flush; scan again,
# as a user would.
for _ in 1 2 3; do
    scanner scan "F $BARCODE"
    if poll 50 typed; then break; fi
done
typed || fail "the scan was not typed into the focused X client (got: $(cat "$WORK/typed.txt"))"

# --- 5b. a second STARTUP (a duplicate autostart entry) changes nothing: keyboard mode goes on typing ---
STEP="5b second STARTUP in keyboard mode"
"$TALLYPORT" STARTUP >"$WORK/second-startup.log" 2>&1 &
SECOND_PID=$!
PIDS+=("$SECOND_PID")
secondEnded() { ended "$SECOND_PID"; }
poll 100 secondEnded || fail "the second tallyport STARTUP keeps running"
windowShown && fail "a second STARTUP showed the window and so ended keyboard mode"
BARCODE=9780201379624
for _ in 1 2 3; do
    scanner scan "F $BARCODE"
    if poll 50 typed; then break; fi
done
typed || fail "after a second STARTUP the scan was not typed (got: $(cat "$WORK/typed.txt"))"

# --- 6. a setting changed from the command line shows in the running window ---
STEP="6 remote request"
clickTrayIcon
poll 100 windowShown || fail "a click on the tray icon did not show the window in keyboard mode"
# Taking over the stored settings also restores the stored page, so the field is looked up afresh each time.
minimumIs() {
    click Configuration "page tab"
    click "Int. 2 of 5" "page tab"
    [ "$(textOf "Min:" text)" = "$1" ]
}
poll 100 minimumIs 6 || fail "the ITF minimum length field does not show its default 6"
"$CLI" settings set ED-I-LMIN 12 >"$WORK/settings-set.log" 2>&1 || fail "tallyport-cli settings set failed"
poll 100 minimumIs 12 || fail "the window does not show the minimum length 12 set from the command line"
"$CLI" remote-request 1000 >"$WORK/remote-request.log" 2>&1 || fail "tallyport-cli remote-request 1000 failed"
minimumIs 12 || fail "the window lost the value 12 after a second remote request"

# --- 7. a second start from the applications menu ends at once and brings up the running window ---
STEP="7 second instance"
click File "menu item"
click "Close" "menu item"
poll 100 notShown || fail "the window is still shown after File > Close"
"$TALLYPORT" >"$WORK/second.log" 2>&1 &
SECOND_PID=$!
PIDS+=("$SECOND_PID")
poll 100 secondEnded || fail "the second tallyport keeps running"
poll 100 windowShown || fail "the second start did not bring up the running window"
[ "$(trayIcons | wc -l)" -eq 1 ] || fail "trayer shows $(trayIcons | wc -l) tray icons, not one"
kill -0 "$TRAY_PID" 2>/dev/null || fail "the first program ended"

# --- 8. F1 opens the help inside the program, with no browser to hand it to ---
STEP="8 help"
click Setup "page tab"
xdotool key F1
poll 100 shown "Tallyport Help" || fail "F1 did not open the help window"
helpText() { textOf "Help text" | grep -q "Tallyport"; }
poll 100 helpText || fail "the help window shows no help text"

echo "tray end-to-end: all steps passed"
