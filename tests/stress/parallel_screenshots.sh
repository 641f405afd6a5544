#!/usr/bin/env bash
# Stress test of headless runs side by side: ROUNDS rounds of JOBS parallel
# `--headless --autopilot --screenshot FILE --at T` runs of the release
# build, each in a fresh data folder, with core dumps on. A run that does not
# exit 0 with its picture written is a failure; its core (if any) is kept
# and its stack printed with gdb. Bounded: ROUNDS × JOBS runs of at most
# --seconds each, killed after a timeout.
#
#   tests/stress/parallel_screenshots.sh [BINARY] [ROUNDS] [JOBS]
#
# SHARED=1 gives the runs of a round one data folder, as runs side by side
# with the default data folder have.
# Exit status 0 when every run ended well.
set -u
here=$(cd "$(dirname "$0")" && pwd)
binary=${1:-$here/../../build/release/game/altar-dash}
rounds=${2:-10}
jobs=${3:-10}
binary=$(cd "$(dirname "$binary")" && pwd)/$(basename "$binary")
work=$(mktemp -d /tmp/altar-parallel-XXXXXX)
export SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
ulimit -c unlimited
failures=0
runs=0
for round in $(seq 1 "$rounds"); do
  pids=()
  for job in $(seq 1 "$jobs"); do
    dir=$work/r$round-j$job
    mkdir -p "$dir"
    # Different moments and clock starts, so the runs are not all alike.
    at=$(( (job * 7 + round * 3) % 20 + 2 ))
    data=$dir/data
    [ "${SHARED:-0}" = 1 ] && data=$work/shared-r$round
    ( cd "$dir" && exec timeout -s KILL 300 "$binary" --headless --data-dir "$data" --autopilot \
        --clock-start $((1700000000000 + round * 1000 + job)) --screenshot "$dir/shot.png" --at "$at" \
        >"$dir/out.txt" 2>"$dir/err.txt" ) &
    pids+=($!)
  done
  for i in "${!pids[@]}"; do
    wait "${pids[$i]}"
    status=$?
    runs=$((runs + 1))
    dir=$work/r$round-j$((i + 1))
    if [ "$status" -ne 0 ] || [ ! -s "$dir/shot.png" ]; then
      failures=$((failures + 1))
      echo "round $round job $((i + 1)): status $status ($dir)"
      tail -n 3 "$dir/err.txt" | sed 's/^/    /'
      core=$(ls "$dir"/core* 2>/dev/null | head -n 1)
      if [ -n "$core" ]; then
        gdb -q -batch -ex "thread apply all bt 12" "$binary" "$core" 2>/dev/null | grep -E '^(Thread|#)' | head -n 60 |
          sed 's/^/    /'
      fi
    else
      rm -rf "$dir"
    fi
  done
done
echo "runs: $runs; failures: $failures; kept in $work"
[ "$failures" -eq 0 ] && rm -rf "$work"
[ "$failures" -eq 0 ]
