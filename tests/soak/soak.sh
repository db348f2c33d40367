#!/bin/sh
# SPDX-License-Identifier: MIT
# The full random play test: test_soak of BUILD (default build/sanitize) once per seed, the
# seeds in parallel, EVENTS random events each (default 8 seeds of 12,500: 100,000 events).
# Prints each seed's counts; a failing seed's log is printed whole. Then the long runs of the
# device-file races: RACE_ROUNDS store-read-play rounds against links swapped in meanwhile
# (default 100,000) and FIRST_START_KILLS first starts killed while installing (default 400).
set -u

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${BUILD:-$ROOT/build/sanitize}
SEEDS=${SEEDS:-"1 2 3 4 5 6 7 8"}
EVENTS=${EVENTS:-12500}
JOBS=${JOBS:-$(nproc)}
LOGS=$BUILD/soak
mkdir -p "$LOGS"

echo "random play: seeds $SEEDS, $EVENTS events each, $BUILD"
printf '%s\n' $SEEDS | xargs -P "$JOBS" -I{} sh -c '
    SOAK_SEEDS={} SOAK_EVENTS='"$EVENTS"' SDL_AUDIODRIVER=dummy \
        "'"$BUILD"'/tests/test_soak" >"'"$LOGS"'/seed-{}.log" 2>&1
    status=$?
    if [ $status -eq 0 ]; then
        grep -A1 "^random play seed" "'"$LOGS"'/seed-{}.log"
    else
        cat "'"$LOGS"'/seed-{}.log"
        echo "random play seed {} FAILED"
    fi
    exit $status'
status=$?
[ $status -eq 0 ] && echo "random play: every seed passed" || echo "random play: a seed failed"

# One long run of a test, quiet unless it fails.
long_run() {
    name=$1
    shift
    if env "$@" >"$LOGS/$name.log" 2>&1; then
        grep -E "rounds against|killed first starts" "$LOGS/$name.log"
        echo "$name: passed"
    else
        cat "$LOGS/$name.log"
        echo "$name: FAILED"
        return 1
    fi
}
long_run link-swaps RACE_ROUNDS="${RACE_ROUNDS:-100000}" \
    "$BUILD/tests/test_records" --gtest_filter='ConfigRace.*' || status=1
long_run killed-first-starts FIRST_START_KILLS="${FIRST_START_KILLS:-400}" SDL_AUDIODRIVER=dummy \
    "$BUILD/tests/test_scenarios" --gtest_filter='FirstStart.*' || status=1
exit $status
