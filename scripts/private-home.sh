# Sourced by scripts/test: moves the run into private folders and checks afterwards that the real
# user's Vorda data folders were not touched.
#   private_home_enter   records the real data folders, then points HOME, XDG_* and APPDATA at a
#                        temporary folder
#   private_home_check   fails when any real data folder changed (listing, sizes, times, checksums)
#   private_home_leave   removes the temporary folder

# The folders the program would use for the person running this, whatever the environment says.
_real_data_folders() {
    local home
    home=$(getent passwd "$(id -u)" | cut -d: -f6)
    printf '%s\n' "${HOME:-$home}/.local/share/Vorda" "$home/.local/share/Vorda"
    [ -n "${XDG_DATA_HOME:-}" ] && printf '%s\n' "$XDG_DATA_HOME/Vorda"
    [ -n "${APPDATA:-}" ] && printf '%s\n' "$APPDATA/Vorda"
    return 0
}

_data_folder_state() {
    local folder
    while read -r folder; do
        if [ -e "$folder" ]; then
            echo "== $folder"
            (cd "$folder" && find . -printf '%p %y %s %T@\n' | LC_ALL=C sort &&
                find . -type f -print0 | LC_ALL=C sort -z | xargs -0r sha256sum)
        else
            echo "== $folder absent"
        fi
    done < <(printf '%s\n' "${_private_home_folders[@]}")
}

private_home_enter() {
    mapfile -t _private_home_folders < <(_real_data_folders | awk '!seen[$0]++')
    _private_home_before=$(_data_folder_state)
    _private_home_root=$(mktemp -d "${TMPDIR:-/tmp}/vorda-run-home.XXXXXX")
    export HOME=$_private_home_root/home
    export XDG_DATA_HOME=$HOME/.local/share XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache
    export XDG_STATE_HOME=$HOME/.local/state APPDATA=$_private_home_root/appdata
    mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME" "$APPDATA"
}

private_home_check() {
    local after
    after=$(_data_folder_state)
    if [ "$after" != "$_private_home_before" ]; then
        echo "FAILED: a test changed the real data folder:" >&2
        diff <(echo "$_private_home_before") <(echo "$after") >&2 || true
        return 1
    fi
    echo "== the real data folders are as they were"
}

private_home_leave() {
    [ -n "${_private_home_root:-}" ] && rm -rf "$_private_home_root"
    return 0
}
