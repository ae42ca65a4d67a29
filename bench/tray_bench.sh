#!/usr/bin/env bash
# The tray program as a user meets it, on its own virtual display with a notification area (trayer) and a
# virtual scanner on COM1:
#   start    exec of `tallyport STARTUP` to its icon docked and viewable (median of RUNS starts), beside
#            a bare Qt tray program with the same icon as the floor
#   click    left click on the icon to the window "Tallyport" mapped (median of RUNS, closed in between)
#   idle     CPU time and wake-ups over IDLE_SECONDS in standby and in keyboard mode with the port open
#            and silent, from /proc: utime+stime (10 ms ticks) and the threads' exact run time
#   memory   VmRSS, VmHWM and Pss in standby
#   bench/tray_bench.sh [BUILD_DIR] [RUNS] [IDLE_SECONDS]
set -euo pipefail
build=$(realpath "${1:-build}")
runs=${2:-10}
idle_seconds=${3:-60}
tallyport="$build/tools/tallyport/tallyport"
cli="$build/tools/cli/tallyport-cli"
scanner="$build/tools/scanner/tallyport-scanner"
timer="$build/bench/bench_x_map_timer"
plain="$build/bench/bench_plain_tray"
for program in "$tallyport" "$cli" "$scanner" "$timer" "$plain"; do
    [ -x "$program" ] || { echo "missing $program: build it first" >&2; exit 1; }
done
for tool in Xvfb trayer; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done

source "$(dirname "$0")/support/scratch_and_display.sh"

export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state"
export XDG_RUNTIME_DIR="$work/runtime" TALLYPORT_PORTS="$work/ports"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_STATE_HOME" "$XDG_RUNTIME_DIR" "$TALLYPORT_PORTS"
chmod 700 "$XDG_RUNTIME_DIR"

start_virtual_display 1024x768
trayer --edge top --align right --widthtype request --height 24 >/dev/null 2>&1 &
pids+=($!)

mkfifo "$work/scanner-out"
"$scanner" --link "$TALLYPORT_PORTS/COM1" >"$work/scanner-out" 2>"$work/scanner.log" &
pids+=($!)
exec 6<"$work/scanner-out"
read -r ready _ <&6
[ "$ready" = port ] || { echo "the virtual scanner did not start" >&2; exit 1; }

"$cli" settings set VA-SCAMOD Q
# Wait for the notification area before timing anything against it.
until xwininfo -root -tree 2>/dev/null | grep -q '"panel"'; do sleep 0.05; done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
spread() { sort -n | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%s..%s", lo, hi }'; }

# Stops a program the timer started (not our child) and waits until it is gone.
stop() {
    kill "$1" 2>/dev/null || true
    while kill -0 "$1" 2>/dev/null; do sleep 0.02; done
}

# Starts PROGRAM [ARGS] and sets icon_ms, icon_window and icon_pid.
start_with_icon() {
    local line
    line=$("$timer" icon "$@" 2>>"$work/programs.log")
    read -r icon_ms icon_window icon_pid <<<"$line"
}

report_starts() {
    local name=$1
    shift
    : >"$work/starts"
    for ((i = 0; i < runs; i++)); do
        start_with_icon "$@"
        echo "$icon_ms" >>"$work/starts"
        stop "$icon_pid"
    done
    printf '%-34s median %7.2f ms  (%s)\n' "start to icon, $name" "$(median <"$work/starts")" \
        "$(spread <"$work/starts")"
}

# One line per thread: id, run time in ns (exact, from the scheduler), context switches (its wake-ups).
thread_sample() {
    local task
    for task in /proc/"$1"/task/*; do
        echo "${task##*/} $(cut -d' ' -f1 "$task/schedstat")" \
            "$(awk '/ctxt_switches/ { s += $2 } END { print s }' "$task/status")"
    done
}

# utime+stime of the whole process, threads that ended included, in ms (10 ms ticks).
tick_ms() { awk -v hz="$(getconf CLK_TCK)" '{ print ($14 + $15) * 1000 / hz }' "/proc/$1/stat"; }

# Threads that end within the interval (Qt's idle pool threads after 30 s) add nothing: their last moment
# is lost, a few microseconds.
report_idle() {
    local name=$1 pid=$2 ticks0 ticks1
    sleep 2 # past the start's one-off work
    thread_sample "$pid" >"$work/threads-before"
    ticks0=$(tick_ms "$pid")
    sleep "$idle_seconds"
    thread_sample "$pid" >"$work/threads-after"
    ticks1=$(tick_ms "$pid")
    awk -v name="$name" -v s="$idle_seconds" -v ticks=$((ticks1 - ticks0)) '
        NR == FNR { ns[$1] = $2; sw[$1] = $3; next }
        { dns += $2 - ns[$1]; dsw += $3 - sw[$1] }
        END { printf "%-34s %7.2f ms CPU per minute (ticks: %d ms in %d s), %d wake-ups\n",
              "idle, " name, dns / 1e6 * 60 / s, ticks, s, dsw }' "$work/threads-before" "$work/threads-after"
}

report_memory() {
    local pid=$1
    awk '/^VmRSS|^VmHWM/ { printf "%s %.1f MB  ", $1, $2 / 1024 }' "/proc/$pid/status"
    awk '/^Pss:/ { printf "Pss: %.1f MB", $2 / 1024 }' "/proc/$pid/smaps_rollup"
    echo
}

echo "tray program benchmark on $(nproc) cores (load $(cut -d' ' -f1-3 /proc/loadavg)), display $DISPLAY," \
    "$runs runs, $idle_seconds s idle"
# The installation run, once, so that the starts below are starts at logon.
start_with_icon "$tallyport"
stop "$icon_pid"
report_starts "plain Qt tray program" "$plain"
report_starts "tallyport STARTUP" "$tallyport" STARTUP

start_with_icon "$tallyport" STARTUP
: >"$work/clicks"
for ((i = 0; i < runs; i++)); do
    "$timer" click "$icon_window" Tallyport >>"$work/clicks"
    sleep 0.2
    "$timer" close Tallyport >/dev/null
    sleep 0.2
done
printf '%-34s median %7.2f ms  (%s), the first %s ms\n' "tray click to window" \
    "$(median <"$work/clicks")" "$(spread <"$work/clicks")" "$(head -n1 "$work/clicks")"
stop "$icon_pid"

start_with_icon "$tallyport" STARTUP
report_idle "standby" "$icon_pid"
printf '%-34s ' "memory, standby"
report_memory "$icon_pid"
stop "$icon_pid"

# Keyboard mode from the start: the stored mode switch, set through an options file.
"$cli" export-options "$work/options.reg" >/dev/null
sed -i 's/^"Mode"=dword:00000000/"Mode"=dword:00000001/' "$work/options.reg"
"$cli" import-options "$work/options.reg" >/dev/null
start_with_icon "$tallyport" STARTUP
sleep 0.5
ls -l "/proc/$icon_pid/fd" | grep -q "$(readlink "$TALLYPORT_PORTS/COM1")" ||
    { echo "keyboard mode did not open COM1" >&2; exit 1; }
report_idle "keyboard mode, port open" "$icon_pid"
printf '%-34s ' "memory, keyboard mode"
report_memory "$icon_pid"
stop "$icon_pid"
