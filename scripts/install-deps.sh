#!/bin/sh
# SPDX-License-Identifier: MIT
# Installs the Debian 12 packages the build, the game and the tests need, when any is missing.
# Uses sudo when not run as root.
set -eu

PACKAGES="cmake g++ make pkg-config libsdl2-dev libfreetype-dev libfontconfig-dev libpng-dev \
fonts-liberation fonts-liberation2 fonts-dejavu-core libgtest-dev googletest libbenchmark-dev clang-format \
xvfb xauth libx11-dev libxtst-dev \
clang libclang-rt-14-dev lld x11-utils xdotool dpkg-dev \
debhelper lintian appstream desktop-file-utils xdg-user-dirs"

missing=""
for package in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
else
    SUDO="sudo"
fi
echo "Installing:$missing" >&2
$SUDO apt-get update -qq >&2
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing >&2
