#!/bin/sh
# Runs a command inside a private D-Bus session whose Secret Service is an
# unlocked gnome-keyring, with HOME and the XDG folders in a temporary folder.
set -u
tmp=$(mktemp -d)
export HOME="$tmp" XDG_DATA_HOME="$tmp/.local/share" XDG_CONFIG_HOME="$tmp/.config" XDG_RUNTIME_DIR="$tmp/run"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export VORDA_TEST_KEYRING=1
dbus-run-session -- sh -c '
printf "pw\n" | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1
printf "pw\n" | gnome-keyring-daemon --start --components=secrets >/dev/null 2>&1
exec "$@"' sh "$@"
status=$?
rm -rf "$tmp"
exit $status
