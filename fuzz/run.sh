#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs each libFuzzer target of the `fuzz` build for SECONDS (default 60), from its seed corpus
# in fuzz/corpus/<target>/ plus what earlier runs found in build/fuzz/corpus/<target>/, as many
# at a time as there are cores (FUZZ_JOBS). A finding fails the run; its input is kept in
# build/fuzz/artifacts/ and the end of its log is printed.
set -eu

SECONDS_EACH=${1:-60}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$ROOT/build/fuzz
FUZZ_JOBS=${FUZZ_JOBS:-$(nproc)}
export LSAN_OPTIONS="suppressions=$ROOT/fuzz/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1"
export ROOT BUILD SECONDS_EACH
mkdir -p "$BUILD/artifacts"

printf '%s\n' settings wav script | xargs -P "$FUZZ_JOBS" -I{} sh -c '
    target={}
    corpus=$BUILD/corpus/$target
    log=$BUILD/fuzz_$target.log
    mkdir -p "$corpus"
    if ! "$BUILD/fuzz/fuzz_$target" "$corpus" "$ROOT/fuzz/corpus/$target" \
        -max_total_time="$SECONDS_EACH" -timeout=60 -max_len=4096 -print_final_stats=1 \
        -artifact_prefix="$BUILD/artifacts/$target-" >"$log" 2>&1; then
        tail -n 60 "$log"
        echo "fuzz_$target found a fault: input in $BUILD/artifacts/, log in $log"
        exit 1
    fi
    runs=$(sed -n "s/^stat::number_of_executed_units: *//p" "$log")
    rate=$(sed -n "s/^stat::average_exec_per_sec: *//p" "$log")
    echo "fuzz_$target: $SECONDS_EACH s, $runs inputs ($rate a second)"'
