#!/bin/sh
# Runs each libFuzzer target of the `fuzz` build for SECONDS (default 60), from its seed corpus
# in fuzz/corpus/<target>/ plus what earlier runs found in build/fuzz/corpus/<target>/. A
# finding stops the run; its input is kept in build/fuzz/artifacts/.
set -eu

SECONDS_EACH=${1:-60}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$ROOT/build/fuzz
export LSAN_OPTIONS="suppressions=$ROOT/fuzz/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1"
mkdir -p "$BUILD/artifacts"

for target in settings wav script; do
    corpus=$BUILD/corpus/$target
    mkdir -p "$corpus"
    echo "fuzz_$target: $SECONDS_EACH s"
    if ! "$BUILD/fuzz/fuzz_$target" "$corpus" "$ROOT/fuzz/corpus/$target" \
        -max_total_time="$SECONDS_EACH" -timeout=60 -max_len=4096 -print_final_stats=1 \
        -artifact_prefix="$BUILD/artifacts/$target-" >"$BUILD/fuzz_$target.log" 2>&1; then
        tail -n 60 "$BUILD/fuzz_$target.log"
        echo "fuzz_$target found a fault: input in $BUILD/artifacts/, log in $BUILD/fuzz_$target.log"
        exit 1
    fi
    grep -E "^stat::number_of_executed_units|^Done" "$BUILD/fuzz_$target.log" || true
done
