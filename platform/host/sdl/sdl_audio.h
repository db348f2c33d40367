// SPDX-License-Identifier: MIT
// Sound output of the desktop window: the SDL audio device is open only while a sound plays,
// so that an idle game has no audio thread running.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>

#include "sound/sound_output.h"

namespace ce::host {

class SdlAudio {
public:
    SdlAudio() = default;
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Starts `sound`, cutting off the one playing; silent (said once on standard error) when
    // no audio device can be opened.
    void Play(const sound::SoundSamples& sound);
    void Stop();
    // SDL's clock (SDL_GetTicks64) at which the playing sound should have ended, when one
    // plays: real time, since device time stands still while the device is idle.
    std::optional<uint64_t> EndDueMs() const;
    // Closes the device once the sound has been played out.
    void CloseIfPlayed();

private:
    // Opens the device for the sound's format; false, said once on standard error, when none
    // opens.
    bool Open(const sound::SoundSamples& sound);
    // The reason no device opened, empty when one did.
    std::string OpenDevice(const sound::SoundSamples& sound);
    void Close();

    SDL_AudioDeviceID device_ = 0;
    int openChannels_ = 0;
    int openRate_ = 0;
    uint64_t endDueMs_ = 0;
    bool failureReported_ = false;
};

}  // namespace ce::host
