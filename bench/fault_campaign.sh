#!/bin/bash
# Randomized fault campaign of downloads from the virtual scanner: random memories, models, line
# timings, scanner faults, --delete and output targets (unwritable ones too), each outcome classed as
# success, clean failure, hang, crash, corruption or lost scans. Needs python3; as root it also mounts
# small tmpfs disks (read-only, full, nearly full). Then keyboard mode ended by SIGTERM, SIGINT or a lost
# line while queued scans arrive: every scan the scanner saw answered must have been typed, and no other.
# Last `settings set` while the tray program holds the settings and stores them: the value set must be kept.
# Exit status 1 when any case went wrong.
#   bench/fault_campaign.sh [BUILD_DIR] [CASES] [WEDGE_CASES] [RACE_ROUNDS] [more options of fault_campaign.py]
#   (defaults: build, 500, 60, 100; e.g. --seed N to repeat a run, --jobs N, --log FILE)
set -u
build=${1:-build}
cases=${2:-500}
wedge_cases=${3:-60}
race_rounds=${4:-100}
shift $(($# < 4 ? $# : 4))
exec nice python3 "$(dirname "$0")/fault_campaign.py" --build "$build" --cases "$cases" --wedge-cases "$wedge_cases" \
    --race-rounds "$race_rounds" "$@"
