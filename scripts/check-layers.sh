#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that every `#include "..."` points down the layers: each folder of the device includes
# only the folders below it (platform/README.md), the game's rules only themselves and the API,
# and the program's folders never a private header of the device. Prints each offending
# include as FILE:LINE and exits 1 if there is any.
#
# Usage: scripts/check-layers.sh [ROOT]   (ROOT: the source tree, by default this repository)
set -euo pipefail

# The folders of platform/ and the folders their files may include from. `ce` is the API in
# platform/include/ce/, which every folder may include.
declare -A PLATFORM_ALLOWED=(
    [include/ce]="ce"
    [kernel]="ce kernel"
    [gdi]="ce kernel gdi"
    [user]="ce kernel gdi user"
    [controls]="ce kernel gdi user controls"
    [shell]="ce kernel gdi user controls shell"
    [sound]="ce kernel sound"
    [host]="ce kernel gdi user controls shell sound host"
    [startup]="ce kernel gdi user controls shell sound host startup"
)
# The game's rules: only themselves and the API's plain types.
GAME_ALLOWED="ce game"
# The program's folders: anything but the device's private folders.
PROGRAM_FOLDERS="app records scores options libres quenzolar pellisan"
PRIVATE_FOLDERS="platform kernel gdi user controls shell sound host startup"

root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
if [[ ! -d "$root/platform" ]]; then
    echo "check-layers: $root has no platform/ folder" >&2
    exit 2
fi
cd "$root"

offences=0

# Every quoted include under the given folders, as FILE:LINE:TEXT.
quoted_includes() {
    grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' \
        --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' --include='*.in' \
        "$@" 2>/dev/null || true
}

contains() {
    local word="$1" list="$2"
    [[ " $list " == *" $word "* ]]
}

report() {
    echo "$1:$2: #include \"$3\" ($4)"
    offences=$((offences + 1))
}

# FILE:LINE:TEXT -> sets file, line, target (the included path) and target_folder (its first
# folder, or "" for a name without one, which is the including file's own folder).
parse() {
    local entry="$1"
    file="${entry%%:*}"
    entry="${entry#*:}"
    line="${entry%%:*}"
    target="${entry#*:}"
    target="${target#*\"}"
    target="${target%%\"*}"
    if [[ "$target" == */* ]]; then
        target_folder="${target%%/*}"
    else
        target_folder=""
    fi
}

# The row of the table a platform file belongs to.
platform_folder() {
    local path="${1#platform/}"
    if [[ "$path" == include/ce/* ]]; then
        echo "include/ce"
    elif [[ "$path" == */* ]]; then
        echo "${path%%/*}"
    fi
}

while IFS= read -r entry; do
    parse "$entry"
    folder="$(platform_folder "$file")"
    if [[ -z "$folder" || -z "${PLATFORM_ALLOWED[$folder]+set}" ]]; then
        report "$file" "$line" "$target" "platform/${folder:-.} has no row in the layer table"
        continue
    fi
    [[ -z "$target_folder" ]] && continue
    allowed="${PLATFORM_ALLOWED[$folder]}"
    if ! contains "$target_folder" "$allowed"; then
        report "$file" "$line" "$target" "$folder may include only: $allowed"
    fi
done < <(quoted_includes platform)

if [[ -d game ]]; then
    while IFS= read -r entry; do
        parse "$entry"
        [[ -z "$target_folder" ]] && continue
        if ! contains "$target_folder" "$GAME_ALLOWED"; then
            report "$file" "$line" "$target" "game may include only: $GAME_ALLOWED"
        fi
    done < <(quoted_includes game)
fi

for program in $PROGRAM_FOLDERS; do
    [[ -d "$program" ]] || continue
    while IFS= read -r entry; do
        parse "$entry"
        if contains "$target_folder" "$PRIVATE_FOLDERS"; then
            report "$file" "$line" "$target" "$program may not include the device's private headers"
        fi
    done < <(quoted_includes "$program")
done

if ((offences > 0)); then
    echo "check-layers: $offences include(s) against the layers" >&2
    exit 1
fi
