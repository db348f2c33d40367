#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the trees `make test` runs, the normal, the sanitizer and the fuzz build, side by side
# with JOBS jobs each, so that one tree's configure, link and generator steps, which run on one
# core, leave the other cores to the compiles of the others. Each build's output goes to
# build/<preset>.log; a failing build's log is printed and the script fails.
set -u

JOBS=${JOBS:-$(nproc)}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
mkdir -p build

build() {
    preset=$1
    shift
    cmake --preset "$preset" >"build/$preset.log" 2>&1 &&
        cmake --build --preset "$preset" -j "$JOBS" "$@" >>"build/$preset.log" 2>&1
}

build default & default=$!
build sanitize & sanitize=$!
build fuzz --target fuzz_settings fuzz_wav fuzz_script & fuzz=$!

status=0
for tree in default:$default sanitize:$sanitize fuzz:$fuzz; do
    if ! wait "${tree#*:}"; then
        tail -n 80 "build/${tree%%:*}.log"
        echo "the ${tree%%:*} build failed: its log is build/${tree%%:*}.log"
        status=1
    fi
done
[ $status -eq 0 ] && echo "built: default, sanitize, fuzz"
exit $status
