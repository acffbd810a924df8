#!/bin/sh
# Runs a test program in network and mount namespaces of its own (as an
# unprivileged user): the only interface is loopback, which also carries
# 192.0.2.2 and fd00::2 (addresses of this machine to the test), 198.51.100.7
# (standing for a public server elsewhere) and 10.9.8.7 (for an intranet
# server), with a hosts file that names them. Nothing it sends can leave the
# machine. Where user namespaces are not allowed the program runs as it is
# (without VORDA_TEST_NAMESPACE) and skips what needs them.
set -u
hosts=$(mktemp) || exit 1
trap 'rm -f "$hosts"' EXIT
cat >"$hosts" <<HOSTS
127.0.0.1 localhost
::1 localhost
192.0.2.2 box.vorda.test
fd00::2 box6.vorda.test
198.51.100.7 remote.vorda.test
10.9.8.7 intranet.vorda.test
HOSTS
if unshare -rnm true 2>/dev/null && command -v ip >/dev/null 2>&1; then
    unshare -rnm sh -c '
        hosts=$1; shift
        ip link set lo up &&
        ip addr add 192.0.2.2/32 dev lo &&
        ip addr add 198.51.100.7/32 dev lo &&
        ip addr add 10.9.8.7/32 dev lo &&
        ip -6 addr add fd00::2/128 dev lo nodad &&
        mount --bind "$hosts" /etc/hosts &&
        VORDA_TEST_NAMESPACE=1 "$@"' sh "$hosts" "$@"
else
    "$@"
fi
