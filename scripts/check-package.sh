#!/usr/bin/env bash
# Builds the Release configuration a packager builds (warnings as errors, no tests or benchmarks), makes
# the Debian package and checks it with lintian, desktop-file-validate and appstreamcli. As root on a
# machine without Tallyport installed, it also installs the package with apt and removes it again.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${PACKAGE_BUILD_DIR:-build-release}
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALLYPORT_WERROR=ON \
    -DTALLYPORT_TESTS=OFF -DTALLYPORT_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
rm -f "$BUILD_DIR"/tallyport_*.deb
(cd "$BUILD_DIR" && cpack -G DEB >/dev/null)
deb=$(ls "$BUILD_DIR"/tallyport_*.deb)
echo "package: $deb"
dpkg-deb --field "$deb" Package Version Depends

desktop-file-validate data/tallyport.desktop
appstreamcli validate --no-net --pedantic data/com.norvane.tallyport.metainfo.xml
# Lintian runs as a user; as root it says so and goes on. A hardening tag at any level fails the check:
# the packaged programs are built with Debian's hardened flags.
lintian_report=$(lintian --fail-on error --allow-root --display-info --tag-display-limit 0 "$deb") || {
    echo "$lintian_report"
    exit 1
}
echo "$lintian_report"
if grep -q "hardening-" <<<"$lintian_report"; then
    echo "lintian reports missing hardening" >&2
    exit 1
fi

# What the tags are about, seen in the programs themselves: bound at start, fortified calls, no compiler
# identification left behind.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
# (Each listing is read whole first: grep -q ends early, and pipefail would take readelf's SIGPIPE for a
# failure.)
for program in "$unpacked"/usr/bin/*; do
    name=$(basename "$program")
    dynamic=$(readelf -d "$program")
    segments=$(readelf -l "$program")
    symbols=$(readelf --dyn-syms -W "$program")
    sections=$(readelf -S -W "$program")
    grep -q "BIND_NOW" <<<"$dynamic" || { echo "$name is not linked with -z now" >&2; exit 1; }
    grep -q "GNU_RELRO" <<<"$segments" || { echo "$name has no read-only relocations" >&2; exit 1; }
    grep -q "__[a-z_]*_chk" <<<"$symbols" || { echo "$name calls no fortified functions" >&2; exit 1; }
    if grep -q "\.comment" <<<"$sections"; then
        echo "$name has a .comment section" >&2
        exit 1
    fi
done
echo "programs bound at start, with read-only relocations and fortified calls"

# What a user's `cmake --install` lays out.
stage=$(mktemp -d)
trap 'rm -rf "$unpacked" "$stage"' EXIT
DESTDIR="$stage" cmake --install "$BUILD_DIR" --prefix /usr >/dev/null
expected=(bin/tallyport-cli bin/tallyport-scanner share/applications/tallyport.desktop
    share/metainfo/com.norvane.tallyport.metainfo.xml share/icons/hicolor/scalable/apps/tallyport.svg
    share/icons/hicolor/48x48/apps/tallyport.png
    share/man/man1/tallyport.1.gz share/man/man1/tallyport-cli.1.gz share/man/man1/tallyport-scanner.1.gz
    share/bash-completion/completions/tallyport-cli share/doc/tallyport/README.Debian)
if [ -e "$BUILD_DIR/tools/tallyport/tallyport" ]; then
    expected+=(bin/tallyport share/tallyport/tallyport-help.html)
fi
for file in "${expected[@]}"; do
    [ -e "$stage/usr/$file" ] || { echo "not installed: /usr/$file" >&2; exit 1; }
done

if [ "$(id -u)" -eq 0 ] && ! dpkg-query -W tallyport >/dev/null 2>&1; then
    # Another apt (unattended upgrades on a fresh machine) may hold the lock: wait for it.
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends \
        "./$deb" >/dev/null
    tallyport-cli --version
    man -w tallyport-cli >/dev/null
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 purge -y -qq tallyport >/dev/null
    if [ -e /usr/bin/tallyport-cli ]; then echo "the package left /usr/bin/tallyport-cli behind" >&2; exit 1; fi
    echo "package installed and removed cleanly"
fi
echo "package checks passed"
