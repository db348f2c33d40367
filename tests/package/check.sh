#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the Debian package from a clean copy of the source, checks it as a packager would
# (lintian --pedantic, the AppStream metainfo, the desktop entry), installs it with dpkg into
# a temporary root, runs the installed /usr/games/pellisan headless with a script, and removes
# it again, checking that nothing is left behind. Nothing is installed on this system.
set -eu
repo="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
log="$work/log"

fail() {
    echo "package check failed: $1" >&2
    [ -s "$log" ] && { echo "--- output" >&2; tail -n 60 "$log" >&2; }
    exit 1
}

"$repo/scripts/build-deb.sh" "$work/out" >"$log" 2>&1 || fail "the package build failed"
version=$(dpkg-parsechangelog -l "$repo/debian/changelog" -S Version)
deb="$work/out/pellisan-zidide_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $deb"

# lintian with every tag shown, on the source and the binary packages: each one left is
# overridden with its reason in debian/.
lintian --pedantic --info --display-experimental "$work/out"/*.dsc "$work/out"/*.changes \
    >"$log" 2>/dev/null ||
    fail "lintian did not run"
[ ! -s "$log" ] || fail "lintian reports tags"

dpkg-deb -x "$deb" "$work/files"
id=io.github.pellisanzidide.pellisan
appstreamcli validate --pedantic --no-net "$work/files/usr/share/metainfo/$id.metainfo.xml" \
    >"$log" 2>&1 || fail "the metainfo does not validate"
desktop-file-validate "$work/files/usr/share/applications/$id.desktop" >"$log" 2>&1 ||
    fail "the desktop entry does not validate"
[ ! -s "$log" ] || fail "desktop-file-validate has remarks"

# A root of its own with an empty package database; the libraries and fonts the package
# depends on are this system's, so their absence from that database is forced past.
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
: >"$root/var/lib/dpkg/status"
dpkg_root() {
    dpkg --root="$root" --log=/dev/null --force-script-chrootless --force-not-root "$@" \
        >"$log" 2>&1
}
dpkg_root --force-depends -i "$deb" || fail "dpkg could not install the package"
[ -x "$root/usr/games/pellisan" ] || fail "no /usr/games/pellisan"
env -i PATH=/usr/bin:/bin "$root/usr/games/pellisan-analyze" --deals 2 >"$log" 2>&1 ||
    fail "the installed pellisan-analyze did not run"
grep -q '^| Large | Hard | 2 |' "$log" || fail "pellisan-analyze printed no table"

mkdir "$work/home"
printf 'dump\ntap 120 150\nwait 1000\n' >"$work/script"
status=0
env -i PATH=/usr/bin:/bin HOME="$work/home" "$root/usr/games/pellisan" \
    --device "$work/device" --script "$work/script" --trace "$work/trace" >"$log" 2>&1 ||
    status=$?
[ "$status" -eq 0 ] || fail "the installed program ended with $status"
grep -q '^PELLISAN id=0 "Pellisan Zidide"' "$work/trace" || fail "no main window in the dump"
grep -q '^1000 exit 0$' "$work/trace" || fail "the run did not end with exit 0"
[ -z "$(ls -A "$work/home")" ] || fail "the run left files in the home folder"

dpkg_root --purge pellisan-zidide || fail "dpkg could not remove the package"
left=$(cd "$root" && find . -mindepth 1 ! -path ./var ! -path ./var/lib ! -path './var/lib/dpkg*')
[ -z "$left" ] || fail "the removal left $left"
echo "package check: passed"
