#!/usr/bin/env bash
# Installs every Debian 12 package that building, running, testing and packaging Tallyport needs.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
# A fresh machine often runs another apt (unattended upgrades): wait for its lock instead of failing.
apt_wait=(-o DPkg::Lock::Timeout=600)
# The package lists have a lock of their own, which not every apt waits for: try again while it is held.
update_package_lists() {
    local errors attempt
    for attempt in $(seq 60); do
        if errors=$($SUDO apt-get "${apt_wait[@]}" update -qq 2>&1 >/dev/null); then return 0; fi
        grep -q "Could not get lock" <<<"$errors" || break
        echo "waiting for another apt to release the package lists ($attempt)" >&2
        sleep 10
    done
    echo "$errors" >&2
    return 1
}
update_package_lists
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get "${apt_wait[@]}" install -y -qq --no-install-recommends \
    g++ cmake make ninja-build pkg-config \
    qt6-base-dev qt6-svg-dev libx11-dev libxtst-dev \
    libgtest-dev libbenchmark-dev \
    xvfb xdotool x11-utils x11-xkb-utils xkb-data trayer \
    dbus-daemon at-spi2-core python3 python3-gi gir1.2-glib-2.0 gir1.2-atspi-2.0 \
    clang-14 libclang-rt-14-dev \
    librsvg2-bin dpkg-dev binutils file lintian desktop-file-utils appstream man-db \
    libwayland-dev libxkbcommon-dev wayland-protocols libwayland-bin \
    zenity xterm sway foot xwayland qt6-wayland \
    mutter xdg-desktop-portal xdg-desktop-portal-gnome libglib2.0-bin gsettings-desktop-schemas >/dev/null
