// SPDX-License-Identifier: MIT
// The registry of the sound output in use.
#include "sound/sound_output.h"

namespace ce::sound {

namespace {
SoundOutput* installedOutput = nullptr;
}  // namespace

void SetSoundOutput(SoundOutput* output) {
    installedOutput = output;
}

SoundOutput* CurrentSoundOutput() {
    return installedOutput;
}

}  // namespace ce::sound
