// SPDX-License-Identifier: MIT
// The play rule of the game sounds: Mute silences all five, each event has its own switch,
// and playing starts asynchronously and fails silently.
#include "app/sounds.h"

#include "ce/windows.h"
#include "records/quenzolar.h"

void PlayGameSound(SoundEvent event) {
    if (FileRecord.Mute != 0) {
        return;
    }
    const sSoundEntry& entry = FileRecord.Sounds[event];
    if (entry.Enabled == 0) {
        return;
    }
    // A damaged settings file may leave the path without its terminator; the copy stops at
    // the field's width.
    constexpr int pathUnits = sizeof(entry.Path) / sizeof(entry.Path[0]);
    WCHAR path[pathUnits];
    lstrcpynW(path, entry.Path, pathUnits);
    PlaySoundW(path, nullptr, SND_ASYNC | SND_NODEFAULT);
}
