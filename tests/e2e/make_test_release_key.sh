#!/usr/bin/env bash
# Makes a release key pair for the end-to-end tests' own build of the program:
# DIR/key.pem (the private half, for tools/release/publish) and
# DIR/TestReleaseKey.cpp (the public half, compiled into that build only).
set -euo pipefail
dir=$1
rm -rf "$dir.new" && mkdir -p "$dir.new"
hex=$("$(dirname "$0")/../../tools/release/sign" --new-key "$dir.new/key.pem")
cat >"$dir.new/TestReleaseKey.cpp" <<CPP
#include "online/ReleaseSignature.h"

// A key made for the end-to-end tests at build time; only their build trusts it.
const char vorda::ReleaseSignature::ReleaseKeyHex[] = "$hex";
CPP
rm -rf "$dir" && mv "$dir.new" "$dir"
