#!/usr/bin/env bash
# Typing through the desktop portal's remote desktop end to end, as on a GNOME Wayland session: a headless
# mutter with the real portal (xdg-desktop-portal and its GNOME back end) on a session bus of its own, the
# user's layout French (the current GNOME input source, while the system's is us), a GTK entry (zenity) and a
# Qt line edit as native Wayland clients. `tallyport-cli type` and keyboard mode (`tallyport-cli wedge` from the
# virtual scanner, several scans in a row) type ASCII, symbols and the layout's Latin-1 letters; a line with a
# letter the layout lacks is refused whole; a line of 3000 characters arrives whole in the GTK entry. The
# portal's consent dialog is answered through AT-SPI.
# With --bench N it then types N characters of ASCII into the Qt line edit and prints the typing speed.
# Usage: portal_mutter_e2e.sh CLI SCANNER QTLINEEDIT [--bench N]
set -uo pipefail
cli=$1
scanner=$2
qtlineedit=$3
bench=0
[ "${4:-}" = --bench ] && bench=${5:-0}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/tallyport-mutter-XXXXXX)
chmod 755 "$work"

# Every process of this run carries this mark, the ones the buses start on demand too, so that cleaning up
# finds them all (by pid) whatever happened.
mark="TALLYPORT_PORTAL_E2E=$work"
marked_pids() {
    local dir
    for dir in /proc/[0-9]*; do
        [ "${dir#/proc/}" != "$$" ] && grep -qzxF "$mark" "$dir/environ" 2>/dev/null && echo "${dir#/proc/}"
    done
}
cleanup() {
    local pids round
    for round in TERM TERM TERM KILL; do
        pids=$(marked_pids)
        [ -z "$pids" ] && break
        kill -s "$round" $pids 2>/dev/null
        sleep 0.3
    done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAILED: $*" >&2
    for log in mutter portal; do
        echo "--- $log.log" >&2
        grep -v -e dconf -e '^$' "$work/$log.log" | tail -n 15 >&2
    done
    exit 1
}
source "$here/headless_desktop.sh"

# The desktop runs as an unprivileged user, with a runtime folder of its own holding its Wayland socket and
# its buses. tallyport-cli is one of its clients (a session bus admits only its own user).
run=$work/run
mkdir -p "$work/cli/.config" "$work/cli/.local/state"
desktop_user_folders "$run" "$work/home" "$work/cli" "$work/ports"
layout=fr
desktop=(env -i "$mark" PATH=/usr/local/bin:/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$run" LC_ALL=C.UTF-8
    XDG_CURRENT_DESKTOP=GNOME WAYLAND_DISPLAY=wayland-0 GDK_BACKEND=wayland QT_QPA_PLATFORM=wayland
    DBUS_SESSION_BUS_ADDRESS="unix:path=$run/bus" GSETTINGS_BACKEND=memory QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
as_desktop() { "${desktop[@]}" "${as_user[@]}" "$@"; }

# A session bus, and a stand-in for the system bus where mutter asks for its layout (the user's one here, see below).
as_desktop dbus-daemon --session --nofork --address="unix:path=$run/bus" >"$work/bus.log" 2>&1 &
as_desktop dbus-daemon --session --nofork --address="unix:path=$run/system_bus" >/dev/null 2>&1 &
poll 100 test -S "$run/bus" -a -S "$run/system_bus" || fail "the buses did not start"
as_desktop env DBUS_SESSION_BUS_ADDRESS="unix:path=$run/system_bus" \
    python3 "$here/system_layout_service.py" "$layout" >"$work/locale.log" 2>&1 &
poll 100 grep -qs ready "$work/locale.log" || fail "the layout service did not start"

as_desktop env DBUS_SYSTEM_BUS_ADDRESS="unix:path=$run/system_bus" \
    mutter --headless --wayland --no-x11 --virtual-monitor 1024x768 >"$work/mutter.log" 2>&1 &
poll 200 test -S "$run/wayland-0" || fail "mutter did not start"
as_desktop /usr/libexec/xdg-desktop-portal >"$work/portal.log" 2>&1 &
as_desktop gdbus wait --session --timeout 30 org.freedesktop.portal.Desktop || fail "the desktop portal did not start"

# The system's layout is us, but the user switched GNOME to the French input source: tallyport-cli must type
# with that one. (GNOME Shell would hand the input source's layout to mutter; without it, mutter takes it from
# the locale service above.) The input sources live in a settings file that tallyport-cli reads through gsettings.
as_cli() {
    as_desktop env XKB_DEFAULT_LAYOUT=us GSETTINGS_BACKEND=keyfile HOME="$work/cli" XDG_CONFIG_HOME="$work/cli/.config" \
        XDG_STATE_HOME="$work/cli/.local/state" TALLYPORT_PORTS="$work/ports" "$@"
}
as_cli gsettings set org.gnome.desktop.input-sources sources "[('xkb', 'us'), ('xkb', '$layout')]" &&
    as_cli gsettings set org.gnome.desktop.input-sources mru-sources "[('xkb', '$layout'), ('xkb', 'us')]" ||
    fail "the GNOME input sources could not be set"

# A native client whose window is shown; its text lands in $work/received. (GTK does not tell AT-SPI which
# window has the focus here; mutter gives it to the newest window, and back to it when a dialog closes.)
start_client() {
    : >"$work/received"
    case $1 in
    zenity) as_desktop zenity --entry --title="$2" >"$work/received" 2>/dev/null & ;;
    qt) as_desktop "$qtlineedit" "$2" >"$work/received" 2>/dev/null & ;;
    esac
    client=$!
    as_desktop python3 "$here/desktop_dialogs.py" shown "$2" ||
        fail "the window of $1 did not appear; windows: $(as_desktop python3 "$here/desktop_dialogs.py" windows)"
}
finished() { ! kill -0 "$client" 2>/dev/null; }
# Runs COMMAND... while the consent dialog it brings up is answered; false when either fails.
with_consent() {
    as_desktop python3 "$here/desktop_dialogs.py" remote-desktop 2>"$work/consent.err" &
    local consent=$!
    "$@"
    local status=$?
    wait "$consent" || { echo "consent: $(cat "$work/consent.err")" >&2; return 1; }
    return $status
}
as_latin1_escapes() { # UTF-8 text as the \xHH form the command line takes
    python3 -c 'import sys; print("".join(c if " " <= c < "\x7f" and c != "\\" else "\\x%02x" % ord(c) for c in sys.argv[1]), end="")' "$1"
}

# ASCII with every symbol, and the French layout's letters and signs (several on AltGr or Shift levels; mutter
# itself would look "$", "<", ">", "£" and "°" up on levels it cannot reach).
text='Scan 0123-ABC xyz !"#$%&'\''()*+,-./:;<=>?@[]^_`{|}~ café à l'\''été, ça où ß £ § µ ° ¤ ²'

# --- type into a GTK entry and a Qt line edit ---
for client_kind in zenity qt; do
    start_client "$client_kind" "tallyport-$client_kind"
    with_consent as_cli "$cli" type --backend portal "$(as_latin1_escapes "$text")" 2>"$work/type.err" ||
        fail "type: $(cat "$work/type.err")"
    poll 100 finished || fail "$client_kind did not get Return"
    got=$(cat "$work/received")
    [ "$got" = "$text" ] || fail "$client_kind received '$got', not '$text'"
    echo "type into $client_kind: ok"
done

# --- one long line into a GTK entry, which reads keys more slowly as its text grows: mutter drops a client
# that falls too far behind, so typing has to wait for it ---
long=$(python3 -c "import random; r = random.Random(18); print(''.join(r.choice('abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 -./@') for _ in range(3000)))")
start_client zenity tallyport-long
with_consent as_cli "$cli" type --backend portal "$long" 2>"$work/type.err" || fail "type: $(cat "$work/type.err")"
poll 600 finished || fail "zenity did not get Return after the long line"
got=$(cat "$work/received")
[ "$got" = "$long" ] || fail "zenity received ${#got} of ${#long} characters of the long line"
echo "long line into zenity: ok"

# --- a line with a letter the layout lacks (ñ, ü) is refused whole: the entry gets only the next line ---
start_client zenity tallyport-refused
with_consent as_cli "$cli" type --backend portal --terminator none "$(as_latin1_escapes 'Señor Müller')" \
    2>"$work/type.err" && fail "a line with letters outside the layout was typed"
grep -q "not typed: the keyboard layout ($layout, from the GNOME input source) has no key for \"ñü\"" "$work/type.err" ||
    fail "the refusal was not said: $(cat "$work/type.err")"
with_consent as_cli "$cli" type --backend portal "after" 2>"$work/type.err" || fail "type: $(cat "$work/type.err")"
poll 100 finished || fail "zenity did not get Return"
[ "$(cat "$work/received")" = after ] || fail "after a refused line zenity received '$(cat "$work/received")'"
echo "a line with letters outside the layout refused whole: ok"

# --- keyboard mode: scans in a row from the virtual scanner, each into a new GTK entry ---
mkfifo "$work/scanner.in"
as_cli "$scanner" --model R-4080 --link "$work/ports/COM1" <"$work/scanner.in" >"$work/scanner.log" 2>&1 &
exec 4>"$work/scanner.in"
poll 100 grep -qs "linked at" "$work/scanner.log" || fail "the virtual scanner did not start"
# Every line starts with a header of symbols and Latin-1 letters from an options file.
header='Reçu à été @{}~$£ '
printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Norvane\\TallyLink]\r\n"CB-G-HDR"=dword:00000001\r\n"ED-G-HDR"=hex:%s\r\n\r\n' \
    "$(printf '%s' "$header" | iconv -f utf-8 -t latin1 | od -An -tx1 | tr -s ' \n' ',' | sed 's/^,//; s/,$//')" \
    >"$work/header.reg"
start_client zenity tallyport-wedge-1
as_cli "$cli" wedge --port COM1 --model R-4080 --backend auto --options "$work/header.reg" >"$work/wedge.out" \
    2>"$work/wedge.err" &
wedge=$!
as_desktop python3 "$here/desktop_dialogs.py" remote-desktop || fail "keyboard mode's consent was not answered"
poll 100 grep -qs "Keyboard mode on" "$work/wedge.err" || fail "wedge did not start: $(cat "$work/wedge.err")"
grep -q "(portal)" "$work/wedge.err" || fail "wedge did not choose the portal: $(cat "$work/wedge.err")"
scans=("F 4006381333931" 'M A-1/B.2 $%+' "M SCAN-3") # record letter, then the data typed
for ((i = 0; i < ${#scans[@]}; i++)); do
    ((i > 0)) && start_client zenity "tallyport-wedge-$((i + 1))"
    echo "scan ${scans[i]}" >&4
    poll 100 finished || fail "scan $((i + 1)) did not end with Return: '$(cat "$work/received")' $(cat "$work/wedge.err")"
    got=$(cat "$work/received")
    [ "$got" = "$header${scans[i]#? }" ] || fail "keyboard mode typed '$got', not '$header${scans[i]#? }'"
done
kill "$wedge"
wait "$wedge"
echo "keyboard mode into GTK entries: ok (${#scans[@]} scans)"

if [ "$bench" -gt 0 ]; then
    line=$(python3 -c "import random; r = random.Random(7); print(''.join(r.choice('abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 -./') for _ in range($bench)))")
    start_client qt tallyport-bench
    as_cli "$cli" type --backend portal "$line" 2>/dev/null &
    # Timed from the consent on.
    as_desktop python3 "$here/desktop_dialogs.py" remote-desktop || fail "the benchmark's consent was not answered"
    start=$(date +%s%N)
    poll 600 finished || fail "the benchmark line did not arrive"
    ms=$((($(date +%s%N) - start) / 1000000))
    got=$(cat "$work/received")
    lost=$(python3 -c "import difflib, sys; a, b = sys.argv[1], sys.argv[2]; print(sum(i2 - i1 for t, i1, i2, _, _ in difflib.SequenceMatcher(None, a, b, autojunk=False).get_opcodes() if t != 'equal'))" "$line" "$got")
    printf 'portal     %6d chars in %6d ms = %7d chars/s   lost %d (into a Qt line edit, headless mutter, from consent on, 0.5 s settling included)\n' \
        "$bench" "$ms" "$((bench * 1000 / (ms > 0 ? ms : 1)))" "$lost"
fi
