#!/usr/bin/env bash
# Builds the Debian package of a configured build folder and checks it: the
# files it must hold, the desktop entry and AppStream metainfo validate, and
# the program from the unpacked tree starts on a private X server, finds its
# data, loads its sound module from its private library folder when an alarm
# sounds, starts its fetch helper for the first tick's update check, the helper
# loads the network module beside it, and the program ends with exit code 0 on
# SIGTERM. lintian reports no error or warning on either package.
#   tests/e2e/check_package.sh <build folder>
set -euo pipefail
build=$(cd "${1:?usage: check_package.sh <build folder>}" && pwd)
work=$build/package-check
rm -rf "$work"
mkdir -p "$work"

fail() { echo "check_package: $*" >&2; exit 1; }

targets=(vorda)
grep -q '^VORDA_SERVICE:BOOL=ON' "$build/CMakeCache.txt" && targets+=(vorda-service)
cmake --build "$build" --target "${targets[@]}" >/dev/null
(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$work"/vorda_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no .deb produced"

dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|' >"$work/contents.txt"
for path in \
    /usr/bin/vorda \
    /usr/lib/vorda/vorda-sound.so \
    /usr/lib/vorda/vorda-net.so \
    /usr/lib/vorda/vorda-fetch \
    /usr/share/vorda/cities.dat \
    /usr/share/vorda/alarm1.wav \
    /usr/share/vorda/logo172b.bmp \
    /usr/share/vorda/logo172w.bmp \
    /usr/share/vorda/skin-large.png \
    /usr/share/vorda/icons/vorda.svg \
    /usr/share/vorda/autostart/example.vorda.Vorda.desktop \
    /usr/share/applications/example.vorda.Vorda.desktop \
    /usr/share/metainfo/example.vorda.Vorda.metainfo.xml \
    /usr/share/icons/hicolor/48x48/apps/example.vorda.Vorda.png \
    /usr/share/icons/hicolor/256x256/apps/example.vorda.Vorda.png \
    /usr/share/icons/hicolor/scalable/apps/example.vorda.Vorda.svg \
    /usr/share/icons/hicolor/symbolic/apps/example.vorda.Vorda-symbolic.svg \
    /usr/share/man/man1/vorda.1.gz \
    /usr/share/doc/vorda/copyright \
    /usr/share/doc/vorda/changelog.gz; do
    grep -qx "$path" "$work/contents.txt" || fail "missing in the package: $path"
done
[ "$(dpkg-deb -f "$deb" Package)" = vorda ] || fail "wrong package name"
# lint DEB: lintian finds no error and no warning.
lint() {
    local log=$work/lintian-$(basename "$1").log
    lintian --fail-on error,warning "$1" >"$log" 2>&1 || { cat "$log" >&2; fail "lintian on $1"; }
}
lint "$deb"
# The program links no audio library; the sound module's libraries still come with the package.
dpkg-deb -f "$deb" Depends | grep -q 'libqt6multimedia6' || fail "the package does not depend on Qt Multimedia"
[ "$(dpkg-deb -f "$deb" Recommends)" = "xdg-utils, qt6-wayland, qt6-translations-l10n" ] ||
    fail "the package does not recommend xdg-utils, qt6-wayland and qt6-translations-l10n"

root=$work/root
dpkg-deb -x "$deb" "$root"
# The manual page is --help: its environment and files lists become sections of their own.
for section in OPTIONS ENVIRONMENT FILES; do
    zcat "$root/usr/share/man/man1/vorda.1.gz" | grep -qx "\.SH $section" || fail "vorda.1 has no $section section"
done
ldd "$root/usr/bin/vorda" | grep -q 'libQt6Multimedia' && fail "the program links Qt Multimedia"
ldd "$root/usr/bin/vorda" | grep -q 'libQt6Network' && fail "the program links Qt Network"
desktop-file-validate "$root/usr/share/applications/example.vorda.Vorda.desktop" || fail "desktop entry does not validate"
desktop-file-validate "$root/usr/share/vorda/autostart/example.vorda.Vorda.desktop" || fail "autostart entry does not validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/example.vorda.Vorda.metainfo.xml" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log" >&2; fail "metainfo does not validate"; }

# The unpacked program, started from /, with a clock whose city only the shipped database knows
# and whose countdown, with the shipped sound, ran out long ago: it fires at the first tick.
pids=()
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill -TERM "${pids[i]}" 2>/dev/null || true; done
    wait 2>/dev/null || true
}
trap cleanup EXIT
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
read -r -t 15 -u "$displayfd" number || fail "Xvfb did not start"

data=$work/data
mkdir -p "$data/Vorda"
printf 'New "Large"\n X  100\n Y  100\n City  "Tokyo"\n Alarm 0\n  CountdownOn  1\n  CountdownSet  600\n  AlarmFile  "alarm1.wav"\n  DueTime  40000\n End\nEnd\n' \
    >"$data/Vorda/vorda.ini"
# A loopback listener for the update check: it keeps the request it gets and never answers.
python3 -u -c '
import socket, sys, time
listener = socket.socket()
listener.bind(("127.0.0.1", 0))
listener.listen(1)
print(listener.getsockname()[1])
client, _ = listener.accept()
print(client.recv(65536).decode("latin-1"))
time.sleep(60)
' >"$work/listener.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/listener.log" ] && break; sleep 0.05; done
update_port=$(head -n 1 "$work/listener.log")
[[ $update_port =~ ^[0-9]+$ ]] || fail "the update listener did not start"
(cd / && DISPLAY=:$number APPDATA=$data HOME=$data VORDA_UPDATE_HOST=http://127.0.0.1:$update_port \
    exec "$root/usr/bin/vorda") >"$work/vorda.log" 2>&1 &
vorda=$!
pids+=($vorda)
for _ in $(seq 200); do
    DISPLAY=:$number xdotool search --onlyvisible --class '^vorda$' >/dev/null 2>&1 && break
    kill -0 "$vorda" 2>/dev/null || fail "the packaged program ended early (see $work/vorda.log)"
    sleep 0.1
done
DISPLAY=:$number xdotool search --onlyvisible --class '^vorda$' >/dev/null 2>&1 || fail "no clock window"
# The desktop entry's StartupWMClass names the windows' class.
window=$(DISPLAY=:$number xdotool search --onlyvisible --class '^vorda$' | head -n 1)
wm_class=$(grep '^StartupWMClass=' "$root/usr/share/applications/example.vorda.Vorda.desktop" | cut -d= -f2)
DISPLAY=:$number xprop -id "$window" WM_CLASS | grep -qF "\"$wm_class\"" ||
    fail "the windows' WM_CLASS is not the desktop entry's StartupWMClass ($wm_class)"
# expect_loaded MODULE WHAT: the program maps its private module within ten seconds.
expect_loaded() {
    local module=$root/usr/lib/vorda/$1
    for _ in $(seq 100); do
        grep -qF "$module" "/proc/$vorda/maps" 2>/dev/null && return 0
        sleep 0.1
    done
    fail "$2 did not load $module (see $work/vorda.log)"
}
expect_loaded vorda-sound.so "the alarm's sound"
# The first tick's update check runs its exchange in the fetch helper, which loads the network
# module; the program itself never maps it.
helper=$root/usr/lib/vorda/vorda-fetch
for _ in $(seq 100); do
    grep -qF "GET /version/" "$work/listener.log" && break
    sleep 0.1
done
grep -qF "GET /version/" "$work/listener.log" || fail "the update check's request did not arrive (see $work/vorda.log)"
pgrep -P "$vorda" -x vorda-fetch >/dev/null || fail "the request did not come from the fetch helper"
grep -qF "/vorda-net.so" "/proc/$vorda/maps" && fail "the program mapped the network module itself"
# The helper alone, as the program starts it: one order on standard input, events on standard output.
field() { printf '%d:%s\n' "${#1}" "$1"; }
order() {
    field "vorda-fetch 1"; field GET; field "http://127.0.0.1:$1/"; field ""; field ""
    field ""; field 0; field ""; field ""; field 0; field 0; field 0; field "$1"
}
events=$(order 9 | "$helper") || fail "the fetch helper ended with an error"
[[ $events == *"6:failed"* ]] || fail "the fetch helper did not report the refused connection: $events"
kill -TERM "$vorda"
code=0
wait "$vorda" || code=$?
[ "$code" -eq 0 ] || fail "exit code $code after SIGTERM"
grep -q 'City  "Tokyo"' "$data/Vorda/vorda.ini" || fail "the clock lost its city: database not found"
echo "check_package: $deb passes"

# The service's own package: the program and its systemd unit; it issues an ID with a new SQLite file.
if [[ " ${targets[*]} " == *" vorda-service "* ]]; then
    service_deb=$(ls "$work"/vorda-service_*.deb 2>/dev/null | head -n 1)
    [ -n "$service_deb" ] || fail "no vorda-service .deb produced"
    [ "$(dpkg-deb -f "$service_deb" Package)" = vorda-service ] || fail "wrong service package name"
    dpkg-deb -c "$service_deb" | awk '{print $NF}' | sed 's|^\./|/|' >"$work/service-contents.txt"
    lint "$service_deb"
    dpkg-deb -e "$service_deb" "$work/service-control"
    for script in postinst prerm postrm; do
        [ -x "$work/service-control/$script" ] || fail "the service package has no $script"
    done
    grep -q 'deb-systemd-helper enable' "$work/service-control/postinst" || fail "the service's postinst does not enable the unit"
    for path in /usr/bin/vorda-service /usr/lib/systemd/system/vorda-service.service \
        /usr/share/man/man8/vorda-service.8.gz /usr/share/doc/vorda-service/copyright; do
        grep -qx "$path" "$work/service-contents.txt" || fail "missing in the service package: $path"
    done
    service_root=$work/service-root
    dpkg-deb -x "$service_deb" "$service_root"
    id=$("$service_root/usr/bin/vorda-service" new-id --db "$work/service.sqlite") || fail "vorda-service new-id failed"
    [ ${#id} -eq 32 ] || fail "vorda-service new-id printed '$id'"
    echo "check_package: $service_deb passes"
fi
