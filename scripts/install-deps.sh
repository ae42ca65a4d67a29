#!/usr/bin/env bash
# Installs every Debian 12 package that building, running, testing and packaging Tallyport needs.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
$SUDO apt-get update -qq
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    g++ cmake make ninja-build pkg-config \
    qt6-base-dev qt6-svg-dev libx11-dev libxtst-dev \
    libgtest-dev libbenchmark-dev \
    xvfb xdotool x11-utils x11-xkb-utils xkb-data trayer \
    dbus-daemon at-spi2-core python3 python3-gi gir1.2-atspi-2.0 \
    clang-14 libclang-rt-14-dev \
    librsvg2-bin dpkg-dev file lintian desktop-file-utils appstream man-db \
    libwayland-dev libxkbcommon-dev wayland-protocols libwayland-bin \
    zenity xterm sway foot qt6-wayland >/dev/null
