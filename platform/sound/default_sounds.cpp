// Installs the device's own five sounds into "\Windows", as the device's ROM would hold them.
#include "sound/default_sounds.h"

#include "kernel/device.h"
#include "sound/default_sound_data.h"

namespace ce::sound {

bool InstallDefaultSounds(std::string* whyNot) {
    std::string reasons;
    for (const DefaultSoundFile& file : DefaultSoundFiles()) {
        std::string reason;
        if (!device::InstallDeviceFile(u"\\Windows\\" + std::u16string(file.name), file.bytes,
                                       &reason)) {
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
