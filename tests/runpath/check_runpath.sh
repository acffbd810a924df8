#!/bin/sh
# Every program and library the build made may look for libraries only in real
# folders: absolute ones or ones relative to its own place ($ORIGIN). An empty
# or relative RUNPATH/RPATH entry is looked up from the working folder, where
# anyone may have put a library of the same name. Prints each file with a bad
# entry and fails when there is one.
#   tests/runpath/check_runpath.sh <build folder>
set -u
build="${1:?usage: check_runpath.sh <build folder>}"

# The one bad entry of a list, if any: empty, or neither absolute nor $ORIGIN-relative.
bad_entry() {
    rest="$1:"
    while [ -n "$rest" ]; do
        entry=${rest%%:*}
        rest=${rest#*:}
        case "$entry" in
        /* | '$ORIGIN' | '$ORIGIN/'* | '${ORIGIN}' | '${ORIGIN}/'*) ;;
        *) echo "'$entry'"; return ;;
        esac
    done
}

checked=0
bad=0
# Programs are executable; libraries and modules end in .so or .so.N. The unpacked
# package of check_package.sh is the installed layout, not the build's.
files=$(find "$build" -type f \( -perm -u+x -o -name '*.so' -o -name '*.so.*' \) ! -path '*/package-check/*')
for file in $files; do
    [ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" = '177ELF' ] || continue
    checked=$((checked + 1))
    for value in $(readelf -d "$file" 2>/dev/null | sed -n 's/.*(R\(UN\)\{0,1\}PATH).*: \[\(.*\)\]$/\2/p'); do
        entry=$(bad_entry "$value")
        if [ -n "$entry" ]; then
            echo "$file: library path [$value] has the entry $entry"
            bad=$((bad + 1))
        fi
    done
done
if [ "$checked" -eq 0 ]; then
    echo "check_runpath: no program or library in $build" >&2
    exit 1
fi
if [ "$bad" -ne 0 ]; then
    echo "check_runpath: $bad of $checked programs and libraries have an empty or relative library path entry" >&2
    exit 1
fi
echo "check_runpath: $checked programs and libraries, every library path entry absolute or \$ORIGIN-relative"
