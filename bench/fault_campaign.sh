#!/bin/bash
# Randomized fault campaign of downloads from the virtual scanner: random memories, models, line
# timings, scanner faults, --delete and output targets (unwritable ones too), each outcome classed as
# success, clean failure, hang, crash, corruption or lost scans. Needs python3; as root it also mounts
# small tmpfs disks (read-only, full, nearly full). Exit status 1 when any case went wrong.
#   bench/fault_campaign.sh [BUILD_DIR] [CASES] [more options of bench/fault_campaign.py]
#   (defaults: build, 500; e.g. --seed N to repeat a run, --jobs N, --log FILE)
set -u
build=${1:-build}
cases=${2:-500}
shift $(($# < 2 ? $# : 2))
exec nice python3 "$(dirname "$0")/fault_campaign.py" --build "$build" --cases "$cases" "$@"
