#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs the README's play command headless with a short script, in a device folder of its own,
# and checks that the game started, answered the script and ended normally.
set -eu
repo="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# `make -C` runs the game in the repository's folder: the script's screenshot goes to this run's
# own folder instead.
sed "s|^shot |shot $work/|" "$repo/tests/play/first-taps.script" >"$work/first-taps.script"
status=0
make -s -C "$repo" play \
    ARGS="--device $work/device --headless --script $work/first-taps.script --trace -" \
    >"$work/trace" 2>"$work/errors" || status=$?

fail() {
    echo "make play check failed: $1" >&2
    echo "--- trace" >&2; cat "$work/trace" >&2
    echo "--- standard error" >&2; cat "$work/errors" >&2
    exit 1
}
[ "$status" -eq 0 ] || fail "exit code $status"
grep -q '^0 sound "\\\\Windows\\\\zidide_newgame.wav" played$' "$work/trace" || fail "no New Game sound"
grep -q '^PELLISAN id=0 "Pellisan Zidide" 0,26,240,268' "$work/trace" || fail "no main window in the dump"
grep -q '^1000 exit 0$' "$work/trace" || fail "the run did not end with exit 0"
[ "$(grep -c 'zidide_tiletap.wav" played$' "$work/trace")" -eq 2 ] || fail "not two tile taps"
[ -s "$work/first-taps.png" ] || fail "no screenshot"
echo "make play check: passed"
