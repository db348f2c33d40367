#!/bin/bash
# SPDX-License-Identifier: MIT
# Whole-process figures of the game, as medians (min, max) of several runs: the time from start
# to the first frame, the resident memory after it, and the CPU over IDLE_SECONDS idling with
# a game on screen, the program's own and the X server's over the same seconds. Headless, the
# first frame is the first `dump` answered, and a run whose script is one `dump` is timed from
# start to exit with its peak resident memory; in a window (under Xvfb, 1280x1024, so scale 3:
# 720x960) it is the window mapped, which the host does with its first frame. The same figures
# for a bare SDL2 window of our own (the floor) and for the peer games kshisen and
# gnome-mahjongg when they are installed, side by side as ratios, then the targets.
#
# Environment: BUILD (default build/default), RUNS (5), IDLE_SECONDS (30).
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build/default}
PELLISAN=$BUILD/pellisan/pellisan
RUNS=${RUNS:-5}
IDLE_SECONDS=${IDLE_SECONDS:-30}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/pellisan-measure-XXXXXX")
XVFB_PID=""
XEV_PID=""
BUS_PID=""
# Debian installs its games into /usr/games, which root's PATH leaves out.
PATH=$PATH:/usr/games

# Each step may find its process gone already; none of them may end the clean-up early.
cleanup() {
    [ -z "$XEV_PID" ] || kill "$XEV_PID" 2>/dev/null || true
    [ -z "$BUS_PID" ] || kill "$BUS_PID" 2>/dev/null || true
    if [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null; then
        wait "$XVFB_PID" 2>/dev/null || true
    fi
    rm -rf "$WORK"
}
trap cleanup EXIT

[ -x "$PELLISAN" ] || { echo "measure.sh: no $PELLISAN; build first (make build)"; exit 1; }

# Microseconds from bash itself: starting `date` would cost about a millisecond a reading.
now_us() {
    local now=$EPOCHREALTIME
    echo $((10#${now%.*} * 1000000 + 10#${now#*.}))
}

# min, median and max of the numbers on standard input, in the given printf format.
summary() {
    sort -g | awk -v format="$1" '{ v[NR] = $1 }
        END { if (NR == 0) { print "-"; exit }
              m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
              printf format " (" format " to " format ")", m, v[1], v[NR] }'
}

median() {
    sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) exit
        print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

ratio() {
    local a b
    a=$(median <"$1")
    b=$(median <"$2")
    awk -v a="$a" -v b="$b" 'BEGIN { if (a == "" || b == "" || b == 0) print "-";
                                      else printf "%.2fx", a / b }'
}

rss_kb() { awk '/^VmRSS/ { print $2 }' "/proc/$1/status"; }
# CPU time in nanoseconds from each thread's schedstat, as "THREAD NANOSECONDS" lines: a tick
# count of 10 ms is too coarse for an idle half minute.
thread_cpu() {
    local task
    for task in /proc/"$1"/task/*; do
        echo "${task##*/} $(cut -d ' ' -f 1 "$task/schedstat" 2>/dev/null || echo 0)"
    done
}
# The nanoseconds spent between two samples of thread_cpu: a thread that began in between
# counts whole, one that ended in between (an idle worker, say) is left out.
cpu_between() {
    awk 'NR == FNR { before[$1] = $2; next }
         { s += $2 - ($1 in before ? before[$1] : 0) } END { print s + 0 }' "$1" "$2"
}

# ---- Headless: the first dump --------------------------------------------------------------
# The trace goes into a pipe read line by line; the command after the dump writes a screenshot
# into a second pipe that nobody reads yet, which holds the process still after its first
# frame while its memory is read.
DEVICE=$WORK/device
"$PELLISAN" --device "$DEVICE" --headless --script /dev/null >/dev/null 2>&1 || true

headless_run() {
    local trace=$WORK/trace hold=$WORK/hold.ppm script=$WORK/script line start first pid rss
    rm -f "$trace" "$hold"
    mkfifo "$trace" "$hold"
    printf 'dump\nshot %s\n' "$hold" >"$script"
    start=$(now_us)
    "$PELLISAN" --device "$DEVICE" --script "$script" --trace "$trace" &
    pid=$!
    exec 3<"$trace"
    while IFS= read -r line <&3; do
        [[ $line == *" dump" ]] && break
    done
    first=$(now_us)
    rss=$(rss_kb "$pid")
    cat "$hold" >/dev/null
    cat <&3 >/dev/null
    exec 3<&-
    wait "$pid"
    echo "$(((first - start) / 1000)).$(((first - start) % 1000 / 100)) $rss" >>"$WORK/headless"
}

# A run whose script holds one `dump`, from start to exit; then the same run under GNU time
# (when installed) for its peak resident memory, apart so that the time is the program's alone.
headless_exit_run() {
    local script=$WORK/dump-only start end
    printf 'dump\n' >"$script"
    start=$(now_us)
    "$PELLISAN" --device "$DEVICE" --script "$script" --trace /dev/null
    end=$(now_us)
    echo "$(((end - start) / 1000)).$(((end - start) % 1000 / 100))" >>"$WORK/exit"
    if [ -x /usr/bin/time ]; then
        /usr/bin/time -f '%M' -o "$WORK/peak" \
            "$PELLISAN" --device "$DEVICE" --script "$script" --trace /dev/null
        cat "$WORK/peak" >>"$WORK/exit.peak"
    fi
}

# ---- In a window under Xvfb ----------------------------------------------------------------
start_xvfb() {
    command -v Xvfb >/dev/null || return 1
    Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$WORK/display" 2>/dev/null &
    XVFB_PID=$!
    for _ in $(seq 100); do
        [ -s "$WORK/display" ] && break
        sleep 0.05
    done
    [ -s "$WORK/display" ] || return 1
    export DISPLAY=":$(cat "$WORK/display")"
}

# Every windowed program runs with a home and runtime folder of its own under $WORK (the
# peers write their settings there, not into the user's home) and, when dbus-daemon is
# installed, on a session bus of its own, which the KDE peer needs to start at all.
private_session() {
    export HOME=$WORK/home XDG_RUNTIME_DIR=$WORK/runtime XDG_CONFIG_HOME=$WORK/home/.config
    export XDG_DATA_HOME=$WORK/home/.local/share XDG_CACHE_HOME=$WORK/home/.cache
    mkdir -p "$HOME" && mkdir -m 700 -p "$XDG_RUNTIME_DIR"
    command -v dbus-daemon >/dev/null || return 0
    dbus-daemon --session --fork --print-address=5 --print-pid=6 5>"$WORK/bus" 6>"$WORK/bus.pid"
    BUS_PID=$(cat "$WORK/bus.pid")
    DBUS_SESSION_BUS_ADDRESS=$(cat "$WORK/bus")
    export DBUS_SESSION_BUS_ADDRESS
}

# The moment a top-level window is mapped: xev reports the root window's MapNotify events into
# a pipe that `read` waits on, so the time is taken as the event arrives, without polling.
# watch_maps starts the report (before the program); first_map waits for the first window
# that is not override-redirect (20 s at most) and sets `mapped`.
watch_maps() {
    rm -f "$WORK/maps"
    mkfifo "$WORK/maps"
    xev -root -event substructure >"$WORK/maps" 2>/dev/null &
    XEV_PID=$!
    exec 8<"$WORK/maps"
    # xev selects the events only once it is connected.
    sleep 0.2
}

first_map() {
    local line map=""
    mapped=""
    while IFS= read -r -t 20 line <&8; do
        case $line in
            MapNotify*) map=yes ;;
            *"override NO"*) [ -n "$map" ] && mapped=$(now_us) && break ;;
            *"override YES"*) map="" ;;
        esac
    done
    kill "$XEV_PID" 2>/dev/null || true
    wait "$XEV_PID" 2>/dev/null || true
    exec 8<&-
}

# window_run NAME IDLE COMMAND...: one start, its first frame, memory and CPU over IDLE
# seconds into $WORK/NAME.
window_run() {
    local name=$1 idle=$2 start pid mapped="" rss
    shift 2
    watch_maps
    start=$(now_us)
    "$@" >/dev/null 2>&1 &
    pid=$!
    first_map
    if [ -z "$mapped" ] || ! kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        echo "no window"
        return 1
    fi
    sleep 1
    rss=$(rss_kb "$pid")
    thread_cpu "$pid" >"$WORK/cpu0"
    thread_cpu "$XVFB_PID" >"$WORK/x0"
    sleep "$idle"
    thread_cpu "$pid" >"$WORK/cpu1"
    thread_cpu "$XVFB_PID" >"$WORK/x1"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo "$(((mapped - start) / 1000)) $rss $(cpu_between "$WORK/cpu0" "$WORK/cpu1")" \
        "$(cpu_between "$WORK/x0" "$WORK/x1")" >>"$WORK/$name"
}

# measure NAME COMMAND...: a first start that is not counted (programs set up their settings
# and caches on their first start in a new home; a player's later starts find them), then
# RUNS counted ones.
measure() {
    local name=$1
    shift
    window_run "warm-up" 0 "$@" || return 1
    for _ in $(seq "$RUNS"); do
        window_run "$name" "$IDLE_SECONDS" "$@" || return 1
    done
}

column() { awk -v c="$2" '{ print $c }' "$WORK/$1"; }
# Idle CPU in per cent: the program's (column 3), the X server's (column 4) or both.
cpu_percent() {
    awk -v s="$IDLE_SECONDS" -v of="$2" '{
        own = $3; x = $4
        print (of == "program" ? own : of == "x" ? x : own + x) * 100 / 1e9 / s }' "$WORK/$1"
}
mb() { awk '{ print $1 / 1024 }'; }

report_window() {
    local name=$1 label=$2
    column "$name" 1 >"$WORK/$name.start"
    column "$name" 2 | mb >"$WORK/$name.rss"
    cpu_percent "$name" program >"$WORK/$name.cpu"
    cpu_percent "$name" x >"$WORK/$name.xcpu"
    cpu_percent "$name" both >"$WORK/$name.allcpu"
    printf '%-24s start %s ms, memory %s MB\n' "$label" \
        "$(summary '%.0f' <"$WORK/$name.start")" "$(summary '%.1f' <"$WORK/$name.rss")"
    printf '%-24s idle CPU %s %%, X server %s %%, both %s %%\n' "" \
        "$(summary '%.3f' <"$WORK/$name.cpu")" "$(summary '%.3f' <"$WORK/$name.xcpu")" \
        "$(summary '%.3f' <"$WORK/$name.allcpu")"
}

# target LABEL A B LIMIT: whether median(A) / median(B) is at most LIMIT.
target() {
    local a b
    a=$(median <"$2")
    b=$(median <"$3")
    awk -v l="$1" -v a="$a" -v b="$b" -v limit="$4" 'BEGIN {
        if (b == 0) { printf "target %-52s -, the floor measured 0\n", l; exit }
        printf "target %-52s %.2f, limit %.2f: %s\n", l, a / b, limit,
               a / b <= limit ? "met" : "not met" }'
}

report_ratio() {
    printf '%-24s start %s, memory %s, idle CPU %s, X server %s, both %s\n' "ratio to $2" \
        "$(ratio "$WORK/pellisan.start" "$WORK/$1.start")" \
        "$(ratio "$WORK/pellisan.rss" "$WORK/$1.rss")" \
        "$(ratio "$WORK/pellisan.cpu" "$WORK/$1.cpu")" \
        "$(ratio "$WORK/pellisan.xcpu" "$WORK/$1.xcpu")" \
        "$(ratio "$WORK/pellisan.allcpu" "$WORK/$1.allcpu")"
}

# limit LABEL VALUE LIMIT UNIT: whether a median is at most its limit.
limit() {
    awk -v l="$1" -v v="$2" -v limit="$3" -v unit="$4" 'BEGIN {
        printf "target %-52s %.2f %s, limit %.2f %s: %s\n", l, v, unit, limit, unit,
               v <= limit ? "met" : "not met" }'
}

c++ -O2 -std=c++20 "$ROOT/bench/bare_window/bare_window.cpp" \
    $(pkg-config --cflags --libs sdl2) -o "$WORK/bare_window"

echo "pellisan ($PELLISAN), $RUNS runs each, medians (min to max)"
for _ in $(seq "$RUNS"); do headless_run; done
for _ in $(seq "$RUNS"); do headless_exit_run; done
printf '%-24s first dump %s ms, memory %s MB\n' "headless" \
    "$(awk '{ print $1 }' "$WORK/headless" | summary '%.1f')" \
    "$(awk '{ print $2 }' "$WORK/headless" | mb | summary '%.1f')"
touch "$WORK/exit.peak"
mb <"$WORK/exit.peak" >"$WORK/exit.peak.mb"
printf '%-24s start to exit %s ms, peak memory %s MB\n' "headless, one dump" \
    "$(summary '%.1f' <"$WORK/exit")" "$(summary '%.1f' <"$WORK/exit.peak.mb")"
limit "headless one-dump run, start to exit" "$(median <"$WORK/exit")" 10 ms
[ -s "$WORK/exit.peak.mb" ] &&
    limit "headless one-dump run, peak memory" "$(median <"$WORK/exit.peak.mb")" 8 MB

if ! start_xvfb; then
    echo "window: Xvfb cannot be started; no windowed figures"
    exit 0
fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
private_session
echo "window (Xvfb $DISPLAY, 1280x1024), idle CPU over $IDLE_SECONDS s"
windowed=yes
if ! measure pellisan "$PELLISAN" --device "$DEVICE"; then
    echo "pellisan: no window appeared (the desktop host); no windowed figures for it"
    windowed=""
fi
measure bare "$WORK/bare_window"
[ -n "$windowed" ] && report_window pellisan "pellisan"
report_window bare "bare SDL2 window"
[ -n "$windowed" ] && report_ratio bare "bare window"

for peer in kshisen gnome-mahjongg; do
    if ! command -v "$peer" >/dev/null; then
        echo "$peer: not installed"
        continue
    fi
    if measure "$peer" "$peer"; then
        report_window "$peer" "$peer"
        [ -n "$windowed" ] && report_ratio "$peer" "$peer"
    else
        echo "$peer: no window appeared"
    fi
done

[ -n "$windowed" ] || exit 0
target "start, to the bare window's" "$WORK/pellisan.start" "$WORK/bare.start" 1.00
limit "memory, the bare window's + 1.5 MB" "$(median <"$WORK/pellisan.rss")" \
    "$(awk -v b="$(median <"$WORK/bare.rss")" 'BEGIN { print b + 1.5 }')" MB
target "idle CPU with the X server's, to the bare window's" "$WORK/pellisan.allcpu" \
    "$WORK/bare.allcpu" 0.50
