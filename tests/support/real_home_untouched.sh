#!/bin/sh
# Runs a test program as if started by a user whose data folder holds a layout, with nothing
# but HOME pointing there, and fails when the layout is not exactly as it was afterwards.
set -eu
[ $# -ge 1 ] || { echo "usage: $0 TEST-PROGRAM [ARGS...]" >&2; exit 2; }
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/.local/share/Vorda"
layout=$home/.local/share/Vorda/vorda.ini
printf 'New "Large"\n X  40\n Y  40\n City  "Oslo"\nEnd\n' >"$layout"
before=$(sha256sum <"$layout")
env -u APPDATA -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u VORDA_PRIVATE_HOME HOME="$home" "$@" >/dev/null
after=$(sha256sum <"$layout" 2>/dev/null || echo gone)
[ "$before" = "$after" ] || { echo "the test program changed the user's own settings file" >&2; exit 1; }
[ "$(ls -A "$home/.local/share/Vorda")" = "vorda.ini" ] || { echo "the test program wrote into the user's data folder" >&2; exit 1; }
