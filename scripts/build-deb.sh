#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the Debian package as Debian would, from a clean copy of the source: the files of
# the repository as they stand in the work tree (never its build folders) are copied into
# OUT/pellisan-zidide-VERSION, dpkg-source makes the source package of it, and
# dpkg-buildpackage builds the binary packages there; all of them land in OUT (default
# build/deb).
set -eu

top=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$top/build/deb}
version=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Version)

rm -rf "$out"
source="$out/pellisan-zidide-$version"
mkdir -p "$source"
if git -C "$top" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    # Tracked and new files alike, so that uncommitted work is packaged as it stands; a
    # tracked file deleted in the work tree is left out.
    git -C "$top" ls-files -z --cached --others --exclude-standard |
        (cd "$top" && xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\n" "$f"; done' sh) |
        tar -C "$top" --no-recursion -T - -cf - | tar -C "$source" -xf -
else
    tar -C "$top" --exclude=./build -cf - . | tar -C "$source" -xf -
fi

(cd "$out" && dpkg-source -b "pellisan-zidide-$version" >&2)
cd "$source"
DEB_BUILD_OPTIONS="parallel=${JOBS:-$(nproc)} ${DEB_BUILD_OPTIONS:-}" \
    dpkg-buildpackage -us -uc -b >&2
ls "$out"/*.dsc "$out"/*.deb
