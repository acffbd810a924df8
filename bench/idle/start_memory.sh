#!/usr/bin/env bash
# Memory of the program at start, idle in the tray, on a private Xvfb with icewm: resident
# (VmRSS) and proportional (Pss, from smaps_rollup) size, median of RUNS starts, and which
# network and sound libraries are mapped. With PRELOAD set (a colon-separated list of
# libraries), each start has them preloaded: the program with those libraries mapped from
# the start, as if it linked them.
#
#   bench/idle/start_memory.sh [BUILD_DIR] [RUNS]
#
# One Large clock, the settings a first start writes otherwise; SETTLE seconds (default 5)
# after its window is mapped. Not part of scripts/test.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-5}
settle=${SETTLE:-5}
program="$build/src/app/vorda"
[ -x "$program" ] || { echo "no program at $program: build first" >&2; exit 2; }

work=$(mktemp -d /tmp/vorda-startmem.XXXXXX)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 15 -u "$displayfd" number || { echo "Xvfb did not start" >&2; exit 2; }
export DISPLAY=:$number
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
# Nothing here reads or writes the user's own folders.
export HOME=$work XDG_DATA_HOME=$work/.local/share XDG_CONFIG_HOME=$work/.config XDG_CACHE_HOME=$work/.cache
export XDG_STATE_HOME=$work/.local/state
icewm >"$work/icewm.log" 2>&1 &
pids+=($!)
if command -v dbus-launch >/dev/null; then
    eval "$(dbus-launch --sh-syntax)"
    pids+=("$DBUS_SESSION_BUS_PID")
fi
for _ in $(seq 150); do xwininfo -root -tree 2>/dev/null | grep -q '"SystemTray"' && break; sleep 0.1; done

kib() { awk -v k="$2" '$1 == k ":" {print $2}' "$1"; }
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

rss=() pss=() mapped=""
for r in $(seq "$runs"); do
    data=$work/data$r
    mkdir -p "$data/Vorda"
    printf 'New "Large"\n X  40\n Y  40\n City  "Tokyo"\nEnd\n' >"$data/Vorda/vorda.ini"
    APPDATA=$data LD_PRELOAD=${PRELOAD:-} "$program" >"$work/vorda$r.log" 2>&1 &
    pid=$!
    pids+=("$pid")
    for _ in $(seq 200); do
        xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1 && break
        sleep 0.05
    done
    sleep "$settle"
    kill -0 "$pid" 2>/dev/null || { echo "the program ended: $(cat "$work/vorda$r.log")" >&2; exit 1; }
    rss+=("$(kib "/proc/$pid/status" VmRSS)")
    pss+=("$(kib "/proc/$pid/smaps_rollup" Pss)")
    mapped=$(grep -oE '(libQt6Network|libQt6Multimedia|vorda-net|vorda-sound|libssl|libpulse|libasound)[^ /]*' \
        "/proc/$pid/maps" | sort -u | tr '\n' ' ' || true)
    kill "$pid"
    wait "$pid" 2>/dev/null || true
done
printf 'RSS KiB: %s (median %s)\n' "${rss[*]}" "$(printf '%s\n' "${rss[@]}" | median)"
printf 'PSS KiB: %s (median %s)\n' "${pss[*]}" "$(printf '%s\n' "${pss[@]}" | median)"
printf 'mapped: %s\n' "${mapped:-none of them}"
