#!/bin/sh
# Runs a command inside a private D-Bus session whose Secret Service is an
# unlocked gnome-keyring, with HOME, the XDG folders and APPDATA in a temporary folder
# (VORDA_PRIVATE_HOME tells the test program to keep them: the keyring lives there).
set -u
tmp=$(mktemp -d)
export HOME="$tmp" XDG_DATA_HOME="$tmp/.local/share" XDG_CONFIG_HOME="$tmp/.config" XDG_CACHE_HOME="$tmp/.cache" \
    XDG_STATE_HOME="$tmp/.local/state" XDG_RUNTIME_DIR="$tmp/run" APPDATA="$tmp/appdata" VORDA_PRIVATE_HOME=1
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME" "$XDG_RUNTIME_DIR" "$APPDATA"
chmod 700 "$XDG_RUNTIME_DIR"
export VORDA_TEST_KEYRING=1
dbus-run-session -- sh -c '
printf "pw\n" | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1
printf "pw\n" | gnome-keyring-daemon --start --components=secrets >/dev/null 2>&1
exec "$@"' sh "$@"
status=$?
rm -rf "$tmp"
exit $status
