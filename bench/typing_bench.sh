#!/usr/bin/env bash
# Typing throughput into a real X client: `tallyport-cli type --backend x11` beside `xdotool type --delay 0`,
# on the same virtual display, into the same recording client, with the same text. Reports characters per
# second for both, their ratio, and how many characters each lost, got wrong or added; then the characters
# lost in real applications (GTK, Qt, xterm) on a loaded machine, and the Wayland back end's speed into a
# native terminal on a headless sway and through the desktop portal into a Qt line edit on a headless mutter
# (ASCII).
#   bench/typing_bench.sh [BUILD_DIR] [CHARACTERS] [LAYOUT] [ascii|latin1]
# ascii draws from printable ASCII; latin1 adds the Latin-1 letters and signs, most of which a layout lacks.
set -euo pipefail
build=$(realpath "${1:-build}")
count=${2:-10000}
layout=${3:-us}
alphabet=${4:-ascii}
cli="$build/tools/cli/tallyport-cli"
recorder="$build/tools/xkeyrecorder/tallyport-xkeyrecorder"
for program in "$cli" "$recorder"; do
    [ -x "$program" ] || { echo "missing $program: build it first" >&2; exit 1; }
done
command -v xdotool >/dev/null || { echo "xdotool is not installed" >&2; exit 1; }

source "$(dirname "$0")/support/scratch_and_display.sh"

start_virtual_display 640x480
setxkbmap "$layout"

# A fixed random mix, without the backslash (the type command reads it as an escape). The file holds the
# Latin-1 bytes the recorder will write; the type command gets them as \xHH, xdotool as UTF-8.
python3 - "$count" "$alphabet" "$work" <<'PY'
import random, sys
count, alphabet, work = int(sys.argv[1]), sys.argv[2], sys.argv[3]
codes = [c for c in range(0x20, 0x7f) if c != 0x5c]
if alphabet == 'latin1':
    codes += list(range(0xa1, 0x100))
rng = random.Random(4020)
text = bytes(rng.choice(codes) for _ in range(count))
open(work + '/text', 'wb').write(text)
open(work + '/escaped', 'w').write(''.join(chr(b) if b < 0x80 else '\\x%02x' % b for b in text))
open(work + '/utf8', 'w', encoding='utf-8').write(text.decode('latin-1'))
PY
escaped=$(cat "$work/escaped")
utf8=$(cat "$work/utf8")

mkfifo "$work/events"
"$recorder" --output "$work/received" >"$work/events" 2>/dev/null &
pids+=($!)
exec 6<"$work/events"
read -r ready _ <&6
[ "$ready" = ready ] || { echo "recorder did not start" >&2; exit 1; }

now() { date +%s%N; }

# Waits until the recorder has written `count` bytes or its file has stopped growing for a second.
wait_received() {
    local last=-1 size stable=0
    while :; do
        size=$(stat -c %s "$work/received" 2>/dev/null || echo 0)
        if [ "$size" -ge "$count" ]; then return; fi
        if [ "$size" -eq "$last" ]; then stable=$((stable + 1)); else stable=0; fi
        [ "$stable" -ge 20 ] && return
        last=$size
        sleep 0.05
    done
}

compare() {
    python3 - "$work/text" "$work/received" <<'PY'
import difflib, sys
sent = open(sys.argv[1], 'rb').read()
got = open(sys.argv[2], 'rb').read()
lost = wrong = extra = 0
for op, a1, a2, b1, b2 in difflib.SequenceMatcher(None, sent, got, autojunk=False).get_opcodes():
    if op == 'delete': lost += a2 - a1
    elif op == 'insert': extra += b2 - b1
    elif op == 'replace':
        wrong += min(a2 - a1, b2 - b1)
        lost += max(0, (a2 - a1) - (b2 - b1)); extra += max(0, (b2 - b1) - (a2 - a1))
print(f"{lost} {wrong} {extra}")
PY
}

run() {  # name command...
    local name=$1; shift
    : >"$work/received"
    local start end
    start=$(now)
    "$@"
    end=$(now)
    wait_received
    local ms=$(( (end - start) / 1000000 ))
    [ "$ms" -gt 0 ] || ms=1
    read -r lost wrong extra < <(compare)
    local rate=$(( count * 1000 / ms ))
    printf '%-10s %6d chars in %6d ms = %7d chars/s   lost %d, wrong %d, extra %d\n' \
        "$name" "$count" "$ms" "$rate" "$lost" "$wrong" "$extra"
    echo "$rate" >"$work/rate-$name"
}

echo "layout $layout, $alphabet text, display $DISPLAY"
run tallyport "$cli" type --backend x11 --terminator none "$escaped"
run xdotool xdotool type --delay 0 "$utf8"
ours=$(cat "$work/rate-tallyport"); theirs=$(cat "$work/rate-xdotool")
python3 -c "print(f'ratio tallyport/xdotool = {$ours / max($theirs, 1):.2f}')"

# The same kind of text through the Wayland back end, into a native terminal on a headless sway.
if command -v sway >/dev/null && command -v foot >/dev/null; then
    bash "$(dirname "$0")/../tests/keyboard/wayland_sway_e2e.sh" "$cli" "$build/tools/scanner/tallyport-scanner" \
        "$build/tools/qtlineedit/tallyport-qtlineedit" --bench "$count" | grep '^wayland' || true
fi

# A plain Xlib client reading keys through an input context (the recorder's --input-method mode), whose
# key map Xlib refreshes late, under load: runs of the test that types four lines needing spare keys, the
# last right after the one before. TYPING_BENCH_IM_RUNS sets how many (each takes over 3 s).
keyboard_tests="$build/tests/test_keyboard"
if [ -x "$keyboard_tests" ]; then
    runs=${TYPING_BENCH_IM_RUNS:-30}
    busy=()
    for _ in 1 2 3; do
        (while :; do :; done) &
        busy+=($!)
        pids+=($!) # ended on the way out too
    done
    failed=$("$keyboard_tests" --gtest_filter='X11TypingInputMethod.*' --gtest_repeat="$runs" 2>&1 |
        grep -c '^\[  FAILED  \] X11TypingInputMethod\.' || true)
    kill "${busy[@]}" 2>/dev/null
    echo "input-method client under load: $failed of $runs runs lost characters"
fi

# Through the desktop portal, into a native Qt line edit on a headless mutter (GNOME's compositor).
if command -v mutter >/dev/null && [ -x /usr/libexec/xdg-desktop-portal ]; then
    bash "$(dirname "$0")/../tests/keyboard/portal_mutter_e2e.sh" "$cli" "$build/tools/scanner/tallyport-scanner" \
        "$build/tools/qtlineedit/tallyport-qtlineedit" --bench "$count" | grep '^portal' || true
fi

# The real applications under load, as the tests check them: GTK, Qt and xterm, us/de/fr, cores busy.
qtlineedit="$build/tools/qtlineedit/tallyport-qtlineedit"
if [ -x "$qtlineedit" ] && command -v zenity >/dev/null && command -v xterm >/dev/null; then
    bash "$(dirname "$0")/../tests/keyboard/real_clients_under_load.sh" "$cli" "$qtlineedit" |
        grep '^characters lost' || true
else
    echo "characters lost in real clients under load: not measured (zenity, xterm or $qtlineedit missing)"
fi
