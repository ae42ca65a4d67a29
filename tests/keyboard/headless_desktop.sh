# Helpers of the end-to-end typing scripts that run a headless Wayland desktop (sourced).

poll() { # poll TENTHS COMMAND...: true once COMMAND succeeds
    local tries=$1 n
    shift
    for ((n = 0; n < tries; n++)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# Compositors refuse to run as root: as root, the desktop runs as nobody (the prefix in `as_user`). Makes
# RUNTIME the desktop's runtime folder (mode 0700) and FOLDER... folders of the desktop user.
desktop_user_folders() { # desktop_user_folders RUNTIME [FOLDER...]
    as_user=()
    mkdir -m 0700 "$1"
    [ $# -gt 1 ] && mkdir -p "${@:2}"
    if [ "$(id -u)" -eq 0 ]; then
        as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
        chown -R 65534:65534 "$@"
    fi
}
