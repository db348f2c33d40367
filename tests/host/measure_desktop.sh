#!/bin/bash
# Whole-process figures of the desktop window under Xvfb: the time from start to the first
# frame on screen, the resident memory once idle, and the CPU used while idle for 10 s.
#   tests/host/measure_desktop.sh build/default/pellisan [host options]
set -u
binary="$1"
shift
display=":97"
Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null' EXIT
export DISPLAY="$display"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
if ! kill -0 "$xvfb" 2>/dev/null || ! xdpyinfo >/dev/null 2>&1; then
    echo "Xvfb did not start on $display (is it in use?)"
    exit 1
fi
root=$(mktemp -d)
start=$(date +%s%N)
"$binary" --device "$root/device" "$@" >/dev/null 2>"$root/stderr" &
program=$!
until xwininfo -name "Pellisan Zidide" 2>/dev/null | grep -q IsViewable; do
    if ! kill -0 "$program" 2>/dev/null; then
        echo "the program ended before its first frame:" && cat "$root/stderr"
        exit 1
    fi
    sleep 0.002
done
echo "first frame: $(( ($(date +%s%N) - start) / 1000000 )) ms"
xwininfo -name "Pellisan Zidide" | awk '/Width|Height/ {printf "%s %s  ", $1, $2} END {print ""}'
sleep 3
awk '/VmRSS/ {print "resident memory: " $2 " kB"}' "/proc/$program/status"
echo "threads: $(ls "/proc/$program/task" | wc -l)"
ticks() { awk '{print $14 + $15}' "/proc/$program/stat"; }
before=$(ticks)
sleep 10
after=$(ticks)
echo "idle CPU: $(echo "scale=2; 100 * ($after - $before) / $(getconf CLK_TCK) / 10" | bc) %"
kill "$program"
wait "$program"
echo "exit code after SIGTERM: $?"
rm -rf "$root"
