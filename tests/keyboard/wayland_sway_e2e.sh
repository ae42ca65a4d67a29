#!/usr/bin/env bash
# Typing into native Wayland applications end to end: a headless sway (one start for the whole script),
# a GTK entry (zenity), a Qt line edit and a terminal (foot) as native Wayland clients, `tallyport-cli type` and keyboard
# mode (`tallyport-cli wedge` from the virtual scanner, several scans in a row) through the compositor's
# virtual keyboard, with ASCII, symbols and Latin-1; one line of 4000 characters arrives whole in each client.
# With --bench N it then types N characters of ASCII into the terminal and prints the typing speed.
# Usage: wayland_sway_e2e.sh CLI SCANNER QTLINEEDIT [--bench N]
set -uo pipefail
cli=$1
scanner=$2
qtlineedit=$3
bench=0
[ "${4:-}" = --bench ] && bench=${5:-0}
work=$(mktemp -d /tmp/tallyport-sway-XXXXXX)
chmod 755 "$work"
pids=()
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAILED: $*" >&2
    tail -n 20 "$work/sway.log" >&2
    exit 1
}
source "$(dirname "$0")/headless_desktop.sh"

export XDG_RUNTIME_DIR=$work/run
desktop_user_folders "$XDG_RUNTIME_DIR"
printf 'output HEADLESS-1 resolution 1024x768\nxwayland enable\n' >"$work/sway.config"
env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work" WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    "${as_user[@]}" sway -c "$work/sway.config" >"$work/sway.log" 2>&1 &
pids+=($!)
socket() { ls "$XDG_RUNTIME_DIR"/wayland-* 2>/dev/null | grep -v lock | head -n 1; }
poll 100 socket >/dev/null || fail "sway did not start"
export WAYLAND_DISPLAY=$(basename "$(socket)")
export SWAYSOCK=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*)
unset DISPLAY
export GDK_BACKEND=wayland NO_AT_BRIDGE=1 LC_ALL=C.UTF-8

shown() { swaymsg -t get_tree 2>/dev/null | grep -q "\"$1\""; }
# A native client whose window has the focus; its text lands in $work/received.
start_client() {
    : >"$work/received"
    case $1 in
    zenity) zenity --entry --title="$2" >"$work/received" 2>/dev/null & ;;
    qt) QT_QPA_PLATFORM=wayland "$qtlineedit" "$2" >"$work/received" 2>/dev/null & ;;
    # The terminal's own line editing holds at most 4095 characters; the long lines go past it.
    foot) foot --title="$2" sh -c "stty -icanon; IFS= read -r line; printf '%s' \"\$line\" > '$work/received'" \
        >/dev/null 2>&1 & ;;
    foot3) foot --title="$2" sh -c "for i in 1 2 3; do IFS= read -r line; printf '%s\n' \"\$line\"; done \
        > '$work/received'" >/dev/null 2>&1 & ;;
    esac
    client=$!
    pids+=("$client")
    poll 200 shown "$2" || fail "the window of $1 did not appear"
    sleep 0.3
}
finished() { ! kill -0 "$client" 2>/dev/null; }

text=$'Scan 0123-ABC xyz !"#$%&\'()*+,-./:;<=>?@[]^_`{|}~ Gr\xfc\xdfe \xe9t\xe9 \xe0 \xf1 \xa9 \xbf\xa1'
escaped=$(printf '%s' "$text" | python3 -c 'import sys; d = sys.stdin.buffer.read().decode("utf-8", "surrogateescape").encode("utf-8", "surrogateescape"); print("".join(chr(b) if 32 <= b < 127 and b != 92 else "\\x%02x" % b for b in d), end="")')
expected=$(printf '%s' "$text" | iconv -f latin1 -t utf-8)
text_utf8=$expected

# --- type into a GTK entry and into a terminal ---
for client_kind in zenity qt foot; do
    start_client "$client_kind" "tallyport-$client_kind"
    "$cli" type --backend wayland "$escaped" 2>"$work/type.err" || fail "type: $(cat "$work/type.err")"
    poll 100 finished || fail "$client_kind did not get Return"
    got=$(cat "$work/received")
    got=${got%$'\n'}
    [ "$got" = "$text_utf8" ] || fail "$client_kind received '$got', not '$text_utf8'"
    echo "type into $client_kind: ok"
done

# --- one long line: applications read keys more slowly than they arrive, and the compositor drops one
# that falls too far behind, so typing has to wait for them ---
python3 - "$work" <<'PY'
import random, sys
rng = random.Random(18)
text = ''.join(rng.choice('abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 -./:@#\xfc\xe9') for _ in range(4000))
open(sys.argv[1] + '/long.arg', 'w').write(''.join(c if c < '\x80' else '\\x%02x' % ord(c) for c in text))
open(sys.argv[1] + '/long.utf8', 'w', encoding='utf-8').write(text)
PY
for client_kind in zenity qt foot; do
    start_client "$client_kind" "tallyport-long-$client_kind"
    "$cli" type --backend wayland "$(cat "$work/long.arg")" 2>"$work/type.err" || fail "type: $(cat "$work/type.err")"
    poll 600 finished || fail "$client_kind did not get Return after the long line"
    got=$(cat "$work/received")
    got=${got%$'\n'}
    [ "$got" = "$(cat "$work/long.utf8")" ] || fail "$client_kind received ${#got} of 4000 characters of the long line"
    echo "long line into $client_kind: ok"
done

# --- keyboard mode: three scans in a row from the virtual scanner ---
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_STATE_HOME=$work/home/.local/state
export TALLYPORT_PORTS=$work/ports
mkdir -p "$XDG_CONFIG_HOME" "$XDG_STATE_HOME" "$TALLYPORT_PORTS"
mkfifo "$work/scanner.in"
"$scanner" --model R-4080 --link "$TALLYPORT_PORTS/COM1" <"$work/scanner.in" >"$work/scanner.log" 2>&1 &
pids+=($!)
exec 4>"$work/scanner.in"
poll 100 grep -qs "linked at" "$work/scanner.log" || fail "the virtual scanner did not start"
# Every line starts with a header of symbols and Latin-1 letters (Gr\xfc\xdfe \xe9@{}~) from an options file.
header=$'Gr\xfc\xdfe \xe9@{}~ '
printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Norvane\\TallyLink]\r\n"CB-G-HDR"=dword:00000001\r\n"ED-G-HDR"=hex:%s\r\n\r\n' \
    "$(printf '%s' "$header" | od -An -tx1 | tr -s ' \n' ',' | sed 's/^,//; s/,$//')" >"$work/header.reg"
start_client foot3 tallyport-wedge
"$cli" wedge --port COM1 --model R-4080 --backend auto --options "$work/header.reg" >"$work/wedge.out" \
    2>"$work/wedge.err" &
wedge=$!
pids+=("$wedge")
poll 100 grep -qs "Keyboard mode on" "$work/wedge.err" || fail "wedge did not start: $(cat "$work/wedge.err")"
grep -q "(wayland)" "$work/wedge.err" || fail "wedge did not choose the Wayland back end: $(cat "$work/wedge.err")"
scans=("F 4006381333931" 'M A-1/B.2 $%+' "M SCAN-3")
for scan in "${scans[@]}"; do
    echo "scan $scan" >&4
    poll 100 grep -q "scan answered" <(tail -n 1 "$work/scanner.log") || true
    sleep 0.2
done
poll 150 finished || fail "the terminal did not get three lines: $(cat "$work/received")"
kill "$wedge"
lines=$(wc -l <"$work/received")
[ "$lines" -eq 3 ] || fail "keyboard mode typed $lines lines: $(cat "$work/received")"
header_utf8=$(printf '%s' "$header" | iconv -f latin1 -t utf-8)
for scan in 4006381333931 'A-1/B.2 $%+' SCAN-3; do
    grep -qxF "$header_utf8$scan" "$work/received" || fail "no line '$header_utf8$scan' in: $(cat "$work/received")"
done
echo "keyboard mode into foot: ok ($(tr '\n' '|' <"$work/received"))"

if [ "$bench" -gt 0 ]; then
    line=$(python3 -c "import random, sys; r = random.Random(7); print(''.join(r.choice('abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 -./') for _ in range($bench)))")
    start_client foot tallyport-bench
    start=$(date +%s%N)
    "$cli" type --backend wayland "$line" 2>/dev/null || fail "type for the benchmark failed"
    poll 600 finished || fail "the benchmark line did not arrive"
    ms=$(( ($(date +%s%N) - start) / 1000000 ))
    got=$(cat "$work/received")
    lost=$(python3 -c "import difflib, sys; a, b = sys.argv[1], sys.argv[2]; print(sum(i2 - i1 for t, i1, i2, _, _ in difflib.SequenceMatcher(None, a, b, autojunk=False).get_opcodes() if t != 'equal'))" "$line" "$got")
    printf 'wayland    %6d chars in %6d ms = %7d chars/s   lost %d (into foot, headless sway)\n' \
        "$bench" "$ms" "$(( bench * 1000 / (ms > 0 ? ms : 1) ))" "$lost"
fi
