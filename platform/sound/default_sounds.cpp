// SPDX-License-Identifier: MIT
// Installs the device's own five sounds into "\Windows", as the device's ROM would hold them,
// and puts back any that is missing or no longer a playable WAV.
#include "sound/default_sounds.h"

#include <variant>

#include "kernel/device.h"
#include "sound/default_sound_data.h"
#include "sound/wav_decoder.h"

namespace ce::sound {

namespace {

bool IsPlayable(std::span<const uint8_t> bytes) {
    return std::holds_alternative<DecodedSound>(DecodeWav(bytes));
}

}  // namespace

bool InstallDefaultSounds(std::string* whyNot) {
    std::string reasons;
    for (const DefaultSoundFile& file : DefaultSoundFiles()) {
        std::string reason;
        if (!device::InstallDeviceFile(u"\\Windows\\" + std::u16string(file.name), file.bytes,
                                       IsPlayable, &reason)) {
            // One obstacle (a file named Windows) stops all five the same way: say it once.
            if (reasons.find(reason) == std::string::npos) {
                reasons += (reasons.empty() ? "" : "; ") + reason;
            }
        }
    }
    if (whyNot) {
        *whyNot = reasons;
    }
    return reasons.empty();
}

}  // namespace ce::sound
