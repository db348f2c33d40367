// SPDX-License-Identifier: MIT
// The SDL audio device, opened per sound with a queue (no callback) and closed when played.
#include "host/sdl/sdl_audio.h"

#include <errno.h>

#include <cstdio>
#include <string>

#include "host/sdl/held_standard_error.h"

namespace ce::host {

namespace {

// What the driver may still hold after the queue ran empty.
constexpr uint64_t kDrainMarginMs = 150;

}  // namespace

// Plays one sound at a time by queueing all its samples on an SDL device and noting when they
// should have run out. Play reuses an open device only when channels and rate match; the event
// loop wakes at EndDueMs and calls CloseIfPlayed, which closes the device or postpones the end. A
// device_ of 0 means closed throughout.
SdlAudio::~SdlAudio() {
    Close();
}

void SdlAudio::Play(const sound::SoundSamples& sound) {
    if (sound.channels <= 0 || sound.channels > 8 || sound.rate <= 0 || sound.samples.empty()) {
        Stop();
        return;
    }
    if (device_ != 0 && (openChannels_ != sound.channels || openRate_ != sound.rate)) {
        Close();
    }
    if (device_ == 0 && !Open(sound)) {
        return;
    }
    SDL_ClearQueuedAudio(device_);
    SDL_QueueAudio(device_, sound.samples.data(), static_cast<Uint32>(sound.samples.size_bytes()));
    SDL_PauseAudioDevice(device_, 0);
    uint64_t frames = sound.samples.size() / static_cast<size_t>(sound.channels);
    endDueMs_ =
        SDL_GetTicks64() + frames * 1000 / static_cast<uint64_t>(sound.rate) + kDrainMarginMs;
}

void SdlAudio::Stop() {
    Close();
}

std::optional<uint64_t> SdlAudio::EndDueMs() const {
    return device_ != 0 ? std::optional<uint64_t>(endDueMs_) : std::nullopt;
}

void SdlAudio::CloseIfPlayed() {
    if (device_ == 0 || SDL_GetTicks64() < endDueMs_) {
        return;
    }
    if (SDL_GetQueuedAudioSize(device_) > 0) {
        endDueMs_ = SDL_GetTicks64() + kDrainMarginMs;
        return;
    }
    Close();
}

bool SdlAudio::Open(const sound::SoundSamples& sound) {
    std::string failure;
    {
        // The audio library's drivers write each failed probe to standard error; when no
        // device opens, the one line below says so for all of them.
        HeldStandardError libraryOutput;
        failure = OpenDevice(sound);
        if (failure.empty()) {
            libraryOutput.Release();
        }
    }
    if (failure.empty()) {
        return true;
    }
    if (!failureReported_) {
        std::fprintf(stderr, "%s: no audio output (%s); sounds play silently\n",
                     program_invocation_short_name, failure.c_str());
        failureReported_ = true;
    }
    return false;
}

std::string SdlAudio::OpenDevice(const sound::SoundSamples& sound) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return SDL_GetError();
    }
    SDL_AudioSpec wanted{};
    wanted.freq = sound.rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = static_cast<Uint8>(sound.channels);
    wanted.samples = 1024;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
        std::string failure = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return failure;
    }
    openChannels_ = sound.channels;
    openRate_ = sound.rate;
    return {};
}

void SdlAudio::Close() {
    if (device_ == 0) {
        return;
    }
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
}

}  // namespace ce::host
