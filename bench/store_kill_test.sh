#!/bin/bash
# Kills a store writer with SIGKILL at random moments, again and again, and checks after every kill
# that the store reads back whole, consistent, and with every round the writer had reported saved.
#   bench/store_kill_test.sh [BUILD_DIR] [KILLS]      (defaults: build, 300)
set -u
build=${1:-build}
kills=${2:-300}
writer="$build/bench/bench_store_kill_writer"
[ -x "$writer" ] || { echo "build the target bench_store_kill_writer first ($writer)" >&2; exit 2; }

home=$(mktemp -d "${TMPDIR:-/tmp}/tallyport-kill-XXXXXX")
trap 'rm -rf "$home"' EXIT
export XDG_CONFIG_HOME="$home/config"
mkdir -p "$XDG_CONFIG_HOME/tallyport"
store="$XDG_CONFIG_HOME/tallyport/registry.reg"

committed=0
during_save=0
broken=0
for ((k = 1; k <= kills; k++)); do
    "$writer" write >"$home/out" 2>"$home/err" &
    pid=$!
    sleep "0.$(printf '%03d' $((RANDOM % 60)))"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    last=$(tail -n 1 "$home/out")
    [ -n "$last" ] && committed=$last
    # A temporary file left behind means the kill came in the middle of a save.
    if [ -e "$store.tmp" ]; then
        during_save=$((during_save + 1))
        rm -f "$store.tmp"
    fi
    if ! result=$("$writer" check "$committed"); then
        broken=$((broken + 1))
        echo "kill $k: $result" >&2
        cp "$store" "${TMPDIR:-/tmp}/tallyport-kill-broken-$k.reg" 2>/dev/null
    fi
done
echo "kills: $kills, of them in the middle of a save: $during_save, rounds saved: $committed, broken reads: $broken"
[ "$broken" -eq 0 ]
