// SPDX-License-Identifier: MIT
// Where PlaySoundW's sounds go: the host's audio output, installed with the host's backend
// before the program starts. Without one, sounds are traced and not heard.
#pragma once

#include <cstdint>
#include <span>

namespace ce::sound {

// A decoded sound, ready for output: signed 16-bit interleaved samples.
struct SoundSamples {
    std::span<const int16_t> samples;
    int channels;
    int rate;
};

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Plays a decoded sound, cutting off the one playing. The data stays valid until the next
    // call of PlaySound or StopSound.
    virtual void PlaySound(const SoundSamples& sound) = 0;
    virtual void StopSound() = 0;
};

// The output in use; null when the host installed none.
void SetSoundOutput(SoundOutput* output);
SoundOutput* CurrentSoundOutput();

}  // namespace ce::sound
