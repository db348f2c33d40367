#!/bin/bash
# SPDX-License-Identifier: MIT
# Writes platform/startup_order.txt: the device library's functions that a windowed start runs
# up to its first idle seconds, as the linker's symbol ordering file. They are sorted by name,
# so that the list changes only where the start does: a start runs them all, and their order
# among themselves matters little. Linked in that order (platform/CMakeLists.txt), they share a few pages at the start of
# the library's code instead of being spread over all of it, and the pages of what a start
# does not run (dialogs, the edit box, the tree view, scripts) are never mapped. Run it again
# after larger changes to the start; a stale list costs memory, never correctness.
#
# Needs valgrind (callgrind), Xvfb and a build (BUILD, default build/default).
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build/default}
PELLISAN=$BUILD/pellisan/pellisan
LIBRARY=$BUILD/platform/libceplatform.so
OUTPUT=$ROOT/platform/startup_order.txt
WORK=$(mktemp -d "${TMPDIR:-/tmp}/pellisan-order-XXXXXX")
XVFB_PID=""
RUN_PID=""

cleanup() {
    [ -z "$RUN_PID" ] || kill -KILL "$RUN_PID" 2>/dev/null || true
    [ -z "$XVFB_PID" ] || kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT

Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$WORK/display" 2>/dev/null &
XVFB_PID=$!
for _ in $(seq 100); do
    [ -s "$WORK/display" ] && break
    sleep 0.05
done
export DISPLAY=":$(cat "$WORK/display")" SDL_AUDIODRIVER=dummy
export HOME=$WORK/home XDG_RUNTIME_DIR=$WORK/runtime XDG_CONFIG_HOME=$WORK/home/.config
mkdir -p "$HOME" && mkdir -m 700 -p "$XDG_RUNTIME_DIR"

# A first start sets up the device folder and the settings; the one profiled is a later start,
# as most are.
"$PELLISAN" --device "$WORK/device" >/dev/null 2>&1 &
RUN_PID=$!
sleep 2
kill "$RUN_PID"
wait "$RUN_PID" 2>/dev/null || true

valgrind --tool=callgrind --demangle=no --callgrind-out-file="$WORK/profile" \
    "$PELLISAN" --device "$WORK/device" >/dev/null 2>&1 &
RUN_PID=$!
# Under valgrind the start takes some seconds; the profile is taken while idle, before exit.
sleep "${SECONDS_TO_IDLE:-15}"
callgrind_control --dump "$RUN_PID" >/dev/null 2>&1
kill -KILL "$RUN_PID"
wait "$RUN_PID" 2>/dev/null || true
RUN_PID=""

# In the profile, "ob=(N) file" and "fn=(N) name" name an object and a function the first time
# and refer to them by number after; a function's own lines follow its "fn=".
{
    echo "# The functions of libceplatform.so a windowed start runs, sorted by name; written by"
    echo "# bench/startup_order.sh."
    awk -v library="$(basename "$LIBRARY")" '
        match($0, /^c?ob=\([0-9]+\)/) {
            id = substr($0, 1, RLENGTH); sub(/^c?ob=/, "", id)
            if (length($0) > RLENGTH) objects[id] = substr($0, RLENGTH + 2)
            if ($0 ~ /^ob=/) current = objects[id]
            next
        }
        match($0, /^c?fn=\([0-9]+\)/) {
            id = substr($0, 1, RLENGTH); sub(/^c?fn=/, "", id)
            if (length($0) > RLENGTH) functions[id] = substr($0, RLENGTH + 2)
            # Code without a symbol shows as its address, which no linker can place.
            if ($0 ~ /^fn=/ && current ~ ("/" library "$") && functions[id] !~ /^0x/) {
                name = functions[id]; sub(/\047[0-9]+$/, "", name)
                if (!(name in seen)) { seen[name] = 1; print name }
            }
        }' "$WORK"/profile* | LC_ALL=C sort
} >"$OUTPUT.new"
mv "$OUTPUT.new" "$OUTPUT"
echo "startup_order.sh: $(grep -vc '^#' "$OUTPUT") functions in $OUTPUT"
