#!/usr/bin/env bash
# Types 400-character lines of printable Latin-1 (ASCII, symbols, German, French and Spanish letters) with
# `tallyport-cli type` into real applications that read keys late: a GTK entry (zenity), a Qt line edit and
# xterm, on the us, de and fr layouts, while busy loops keep both cores loaded. Every character must arrive.
# Prints "characters lost in real clients under load: L of N"; fails when L > 0.
# Usage: real_clients_under_load.sh CLI QTLINEEDIT
set -uo pipefail
cli=$1
qtlineedit=$2
work=$(mktemp -d /tmp/tallyport-realclients-XXXXXX)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

display=:$((200 + RANDOM % 500))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
export LC_ALL=C.UTF-8 NO_AT_BRIDGE=1 GDK_BACKEND=x11 QT_QPA_PLATFORM=xcb

# The line for a seed: printable Latin-1 as typed text, and as the \xHH form the command line takes.
make_line() {
    python3 - "$1" "$work/expected" "$work/escaped" <<'PY'
import random, sys
rng = random.Random(int(sys.argv[1]))
pool = [chr(c) for c in range(0x21, 0x7F)] + list("äöüÄÖÜßéèêëàâçîïôûùÿÉÈÀÇñÑáíóúÁÍÓÚ¿¡°§£«»µ²³©®±×÷ ")
line = "".join(rng.choice(pool) for _ in range(400)).strip()
open(sys.argv[2], "w", encoding="utf-8").write(line)
open(sys.argv[3], "w").write("".join(c if " " <= c < "\x7f" and c != "\\" else "\\x%02x" % ord(c) for c in line))
PY
}

# Characters of the expected line that did not arrive (the edit distance's deletions and changes).
count_lost() {
    python3 - "$work/expected" "$work/received" <<'PY'
import difflib, sys
expected = open(sys.argv[1], encoding="utf-8").read()
received = open(sys.argv[2], encoding="utf-8", errors="replace").read().rstrip("\n")
lost = sum(i2 - i1 for tag, i1, i2, _, _ in difflib.SequenceMatcher(None, expected, received, autojunk=False).get_opcodes() if tag != "equal")
lost += max(0, len(received) - len(expected)) if lost == 0 and received != expected else 0
print(lost)
PY
}

start_client() {
    local title=$1
    case $2 in
    gtk) zenity --entry --title="$title" >"$work/received" 2>/dev/null & ;;
    qt) "$qtlineedit" "$title" >"$work/received" 2>/dev/null & ;;
    xterm) xterm -T "$title" -u8 -e sh -c "IFS= read -r line; printf '%s' \"\$line\" > '$work/received'" & ;;
    esac
    client=$!
    local window
    # Only a mapped window takes the focus: under load xterm names its window before mapping it.
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1)
    [ -n "$window" ] || return 1
    for _ in $(seq 100); do
        xdotool windowfocus "$window" 2>/dev/null
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ] && break
        sleep 0.1
    done
    sleep 0.3
}

for _ in 1 2 3; do
    (while :; do :; done) &
    pids+=($!)
done

total=0
lost_total=0
seed=0
for layout in us de fr; do
    setxkbmap "$layout" || exit 1
    for kind in gtk qt xterm; do
        seed=$((seed + 1))
        make_line "$seed"
        : >"$work/received"
        if ! start_client "tallyport-target-$seed" "$kind"; then
            echo "$layout $kind: the client's window did not appear" >&2
            exit 1
        fi
        "$cli" type --backend x11 --terminator return "$(cat "$work/escaped")" || exit 1
        timeout 60 tail --pid="$client" -f /dev/null
        kill "$client" 2>/dev/null
        n=$(python3 -c 'import sys; print(len(open(sys.argv[1], encoding="utf-8").read()))' "$work/expected")
        lost=$(count_lost)
        echo "$layout $kind: $lost of $n characters lost"
        if [ "$lost" -gt 0 ]; then
            echo "  expected: $(cat "$work/expected")"
            echo "  received: $(cat "$work/received")"
        fi
        total=$((total + n))
        lost_total=$((lost_total + lost))
    done
done
echo "characters lost in real clients under load: $lost_total of $total"
[ "$lost_total" -eq 0 ]
