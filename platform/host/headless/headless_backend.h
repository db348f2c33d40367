// SPDX-License-Identifier: MIT
// The headless device: no window and no audio output; a script drives it, one command each
// time the device is idle, and device time passes only through `wait`.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "host/backend.h"
#include "host/headless/script.h"
#include "host/single_instance.h"

namespace ce::host {

class HeadlessBackend final : public Backend {
public:
    // `channel` (may be null) is served at every idle point. When the script ends the run
    // ends with 0; a command that cannot run ends it with 2 (3 for `press`).
    HeadlessBackend(std::vector<script::Line> script, InstanceChannel* channel);

    void Present(std::span<const uint32_t> screen, std::span<const RECT> changed) override;
    void WaitWhileIdle(std::optional<uint64_t> nextTimerDueMs) override;
    // Headless has no audio output: sounds are traced by the device and not heard.
    void PlaySound(const sound::SoundSamples&) override {}
    void StopSound() override {}
    // There is no desktop window to bring to the front.
    void Raise() override {}

private:
    // One piece of input that a command delivers at an idle point of its own.
    struct Step {
        enum class Kind { PenDown, PenUp, KeyDown, KeyUp, Character } kind;
        int x = 0;
        int y = 0;
        script::KeyStroke key;
        char16_t character = 0;
    };

    // Runs one command: queues its input steps, starts its wait, or does it at once.
    void Run(const script::Line& line);
    void QueueTap(int x, int y);
    void PressAt(const script::Line& line, const script::Press& press);
    void Deliver(const Step& step);
    // Lets device time pass towards the current wait's end; true when a timer is due first
    // (device time stops there and the window manager fires it).
    bool AdvanceTowardsWaitEnd(std::optional<uint64_t> nextTimerDueMs);
    void Shoot(const script::Line& line, const script::Shot& shot);
    [[noreturn]] void Fail(const script::Line& line, const std::string& reason);

    std::vector<script::Line> script_;
    size_t nextLine_ = 0;
    std::deque<Step> steps_;
    std::optional<uint64_t> waitEndMs_;
    std::span<const uint32_t> screen_;  // the window manager's screen buffer
    InstanceChannel* channel_;
    InstanceChannel::Answers answers_;
};

}  // namespace ce::host
