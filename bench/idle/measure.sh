#!/usr/bin/env bash
# Idle cost of 100 Large clocks against a floor program (100 plain frameless Qt labels,
# each updated once a second), side by side in one run on a private Xvfb with icewm.
# Prints idle CPU (% of one core), instructions per tick (callgrind, when valgrind is
# there), resident memory and start-up times, each with its ratio to the floor; then the
# start-up times with 1, 10 and 100 clocks against the floor with as many labels.
#
#   bench/idle/measure.sh [BUILD_DIR] [SECONDS]
#
# BUILD_DIR holds the built program (default: build); SECONDS is the idle sample of CPU and of
# instructions (default 60: in hh:nn the texts change once a minute, so a shorter window reads
# next to nothing or a whole change, depending on where the minute falls).
# Set CALLGRIND=0 to skip the instruction counts (they take a few minutes); RUNS sets how many
# starts the start-up times are the median of (default 3). UPDATES=manual turns the automatic
# update check off in the clocks' settings (by default it runs at the first tick, as a user's
# does, in the fetch helper, whose memory is not the program's). Not part of scripts/test.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-60}
runs=${RUNS:-3}
callgrind=${CALLGRIND:-1}
program="$build/src/app/vorda"
[ -x "$program" ] || { echo "no program at $program: build first" >&2; exit 2; }
command -v valgrind >/dev/null || callgrind=0

work=$(mktemp -d /tmp/vorda-idle.XXXXXX)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# Tools: the floor program and the map watcher, built from the sources beside this script.
g++ -O2 -fPIC -std=c++17 -o "$work/floor" "$here/floor.cpp" $(pkg-config --cflags --libs Qt6Widgets)
g++ -O2 -std=c++17 -o "$work/mapwatch" "$here/mapwatch.cpp" -lX11

# A private X server with a window manager.
display=""
for n in $(seq 90 140); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free display" >&2; exit 2; }
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=$display
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
# Nothing here reads or writes the user's own folders.
export HOME=$work XDG_DATA_HOME=$work/.local/share XDG_CONFIG_HOME=$work/.config XDG_CACHE_HOME=$work/.cache
export XDG_STATE_HOME=$work/.local/state
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
HOME=$work icewm >"$work/icewm.log" 2>&1 &
pids+=($!)
# A session bus, as a desktop has: without one every start of either program would launch its own.
if command -v dbus-launch >/dev/null; then
    eval "$(HOME=$work dbus-launch --sh-syntax)"
    pids+=("$DBUS_SESSION_BUS_PID")
fi
for _ in $(seq 200); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.05; done
sleep 0.5

# Settings with COUNT (default 100) Large clocks in a grid, in the given format (1 hh:nn, 2 hh:nn:ss).
settings() {
    local folder=$1 format=$2 count=${3:-100}
    mkdir -p "$folder/Vorda"
    {
        if [ "${UPDATES:-auto}" = manual ]; then printf 'AutoUpdateManual 1\n'; fi
        for i in $(seq 0 $((count - 1))); do
            printf 'New "Large"\n X  %d\n Y  %d\n ColorName  "Ame"\n City  "Tokyo"\n Format  %d\nEnd\n' \
                $((172 * (i % 11))) $((90 * (i / 11))) "$format"
        done
    } >"$folder/Vorda/vorda.ini"
}

# CPU time in nanoseconds of all the process's threads.
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{s += $1} END {printf "%.0f", s}'; }
rss_kib() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status"; }

# starts NAME WMCLASS COUNT ENV... -- COMMAND...: times from start to the first and to all COUNT
# windows mapped, median of RUNS starts; the last start keeps running as $started.
declare -A cpu rss first all ir
started=""
starts() {
    local name=$1 class=$2 count=$3; shift 3
    local envs=()
    while [ "$1" != "--" ]; do envs+=("$1"); shift; done
    shift
    local firsts=() alls=() pid line
    for r in $(seq "$runs"); do
        line=$(env "${envs[@]}" "$work/mapwatch" "$class" "$count" 60 "$@")
        read -r pid f a <<<"$line"
        pids+=("$pid")
        firsts+=("$f"); alls+=("$a")
        if [ "$r" -lt "$runs" ]; then kill "$pid"; wait "$pid" 2>/dev/null || true; sleep 0.5; fi
    done
    first[$name]=$(printf '%s\n' "${firsts[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")
    all[$name]=$(printf '%s\n' "${alls[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")
    started=$pid
}

# run NAME WMCLASS ENV... -- COMMAND...: start-up times with 100 windows, then idle CPU and RSS.
run() {
    local name=$1 class=$2; shift 2
    local envs=()
    while [ "$1" != "--" ]; do envs+=("$1"); shift; done
    shift
    local pid line
    starts "$name" "$class" 100 "${envs[@]}" -- "$@"
    pid=$started
    sleep 3 # let start-up work settle
    local t0 t1
    t0=$(cpu_ns "$pid")
    sleep "$seconds"
    t1=$(cpu_ns "$pid")
    cpu[$name]=$(awk -v d=$((t1 - t0)) -v s="$seconds" 'BEGIN {printf "%.2f", 100 * d / 1e9 / s}')
    rss[$name]=$(awk -v k="$(rss_kib "$pid")" 'BEGIN {printf "%.1f", k / 1024}')
    kill "$pid"
    sleep 0.5

    if [ "$callgrind" = 1 ]; then
        # Instructions over the idle window once every window is up, divided by the ticks.
        local out="$work/callgrind.$name"
        line=$(env "${envs[@]}" "$work/mapwatch" "$class" 100 600 \
            valgrind --tool=callgrind --callgrind-out-file="$out.%p" "$@" 2>/dev/null) || true
        read -r pid _ <<<"$line"
        ir[$name]="n/a"
        if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
            pids+=("$pid")
            sleep 5
            callgrind_control -z "$pid" >/dev/null 2>&1 || true
            sleep "$seconds"
            callgrind_control -d "$pid" >/dev/null 2>&1 || true
            sleep 1
            kill "$pid" 2>/dev/null || true
            sleep 1
            ir[$name]=$(cat "$out".* 2>/dev/null | awk -v n="$seconds" '/^totals:|^summary:/ {s = $2} END {printf "%.1f", s / n / 1e6}')
        fi
    fi
}

settings "$work/hhnn" 1
settings "$work/hhnnss" 2
run floor floor -- "$work/floor" 100
run hhnn vorda "APPDATA=$work/hhnn" "HOME=$work/hhnn" -- "$program"
run hhnnss vorda "APPDATA=$work/hhnnss" "HOME=$work/hhnnss" -- "$program"
# Start-up with fewer windows, where the fixed cost of a start shows.
for count in 1 10; do
    settings "$work/hhnn$count" 1 "$count"
    starts "floor$count" floor "$count" -- "$work/floor" "$count"
    kill "$started"; sleep 0.5
    starts "hhnn$count" vorda "$count" "APPDATA=$work/hhnn$count" "HOME=$work/hhnn$count" -- "$program"
    kill "$started"; sleep 0.5
done
first[floor100]=${first[floor]} all[floor100]=${all[floor]} first[hhnn100]=${first[hhnn]} all[hhnn100]=${all[hhnn]}

ratio() { awk -v a="$1" -v b="$2" -v u="$3" 'BEGIN { if (b > 0) printf "%s%s (%.2fx)", a, u, a / b; else printf "%s%s", a, u }'; }
row() { # label unit floor hh:nn hh:nn:ss
    printf '| %s | %s%s | %s | %s |\n' "$1" "$3" "$2" "$(ratio "$4" "$3" "$2")" "$(ratio "$5" "$3" "$2")"
}
echo
echo "| | floor | Vorda hh:nn | Vorda hh:nn:ss |"
echo "|---|---|---|---|"
row "CPU of one core, idle (${seconds} s)" " %" "${cpu[floor]}" "${cpu[hhnn]}" "${cpu[hhnnss]}"
if [ "$callgrind" = 1 ]; then
    row "instructions per tick (callgrind)" " M" "${ir[floor]}" "${ir[hhnn]}" "${ir[hhnnss]}"
else
    echo "| instructions per tick (callgrind) | skipped | | |"
fi
row "RSS" " MiB" "${rss[floor]}" "${rss[hhnn]}" "${rss[hhnnss]}"
row "start to first window mapped" " ms" "${first[floor]}" "${first[hhnn]}" "${first[hhnnss]}"
row "start to all 100 mapped" " ms" "${all[floor]}" "${all[hhnn]}" "${all[hhnnss]}"
echo
echo "| start-up, hh:nn | floor | Vorda |"
echo "|---|---|---|"
for count in 1 10 100; do
    printf '| first window mapped, %s clocks | %s ms | %s |\n' "$count" "${first[floor$count]}" \
        "$(ratio "${first[hhnn$count]}" "${first[floor$count]}" " ms")"
    printf '| all %s mapped | %s ms | %s |\n' "$count" "${all[floor$count]}" \
        "$(ratio "${all[hhnn$count]}" "${all[floor$count]}" " ms")"
done
