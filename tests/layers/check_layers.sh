#!/bin/sh
# The folders of src/ form one line, bottom first; a folder may include and
# link only folders at or below its own place. Prints every step upwards and
# fails when there is one.
set -u
src="$1/src"
order="base platform timezone net model settings windows alarms feeds rates timesvc online dialogs app"

rank() {
    i=0
    for f in $order; do
        [ "$f" = "$1" ] && { echo $i; return; }
        i=$((i + 1))
    done
    echo -1
}

bad=0
for dir in "$src"/*/; do
    folder=$(basename "$dir")
    own=$(rank "$folder")
    if [ "$own" -lt 0 ]; then
        echo "src/$folder is not in the folder order of tests/layers/check_layers.sh"
        bad=1
        continue
    fi
    # Includes of headers of other folders.
    for used in $(grep -rhoE '#include "[a-z]+/' "$dir" | sed -E 's/#include "([a-z]+)\//\1/' | sort -u); do
        [ -d "$src/$used" ] || continue
        if [ "$(rank "$used")" -gt "$own" ]; then
            grep -rlE "#include \"$used/" "$dir" | sed "s|^$src/|src/|;s|\$| includes $used/ (above $folder)|"
            bad=1
        fi
    done
    # Libraries linked by this folder's libraries: core_<folder>..., ui_<folder>...
    for lib in $(sed -n '/LIBS/,/)/p' "$dir/CMakeLists.txt" | grep -oE '\b(core|ui)_[a-z0-9_]+' | sort -u); do
        used=$(echo "$lib" | sed -E 's/^(core|ui)_([a-z]+).*/\2/')
        [ -d "$src/$used" ] || continue
        if [ "$(rank "$used")" -gt "$own" ]; then
            echo "src/$folder/CMakeLists.txt links $lib (above $folder)"
            bad=1
        fi
    done
done
exit $bad
