// SPDX-License-Identifier: MIT
// The headless device: no window and no audio output; a script drives it, one command each
// time the device is idle, and device time passes only through `wait`.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "host/backend.h"
#include "host/headless/script.h"
#include "host/script_playback.h"
#include "host/single_instance.h"

namespace ce::host {

class HeadlessBackend final : public Backend {
public:
    // `channel` (may be null) is served at every idle point. When the script ends the run
    // ends with 0; a command that cannot run ends it with 2 (3 for `press`).
    HeadlessBackend(std::vector<script::Line> script, InstanceChannel* channel);

    void Present(std::span<const uint32_t> screen, std::span<const RECT> changed) override;
    // Runs the script on to its next input, letting device time jump to the end of each wait
    // (or to a timer due before it).
    void WaitWhileIdle(std::optional<uint64_t> nextTimerDueMs) override;
    // Headless has no audio output: sounds are traced by the device and not heard.
    void PlaySound(const sound::SoundSamples&) override {}
    void StopSound() override {}
    // There is no desktop window to bring to the front.
    void Raise() override {}

private:
    std::unique_ptr<ScriptPlayback> playback_;
    InstanceChannel* channel_;
    InstanceChannel::Answers answers_;
};

}  // namespace ce::host
