# Sourced by the benchmark scripts: a scratch folder `$work`, background jobs in `pids` that end (newest
# first) with the script, and a virtual display of its own.
work=$(mktemp -d)
pids=()
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# start_virtual_display WIDTHxHEIGHT: Xvfb on the first free display number, exported as DISPLAY.
start_virtual_display() {
    Xvfb -displayfd 5 -screen 0 "$1x24" -nolisten tcp 5>"$work/display" 2>/dev/null &
    pids+=($!)
    until [ -s "$work/display" ]; do sleep 0.05; done
    export DISPLAY=":$(head -n1 "$work/display")"
}
