// SPDX-License-Identifier: MIT
// The headless device's script runner. The window manager calls WaitWhileIdle exactly when
// the device is idle, so each call is the moment for the next piece of script input.
#include "host/headless/headless_backend.h"

#include "kernel/device.h"
#include "kernel/run_end.h"

namespace ce::host {

HeadlessBackend::HeadlessBackend(std::vector<script::Line> script, InstanceChannel* channel)
    : playback_(PlayScript(std::move(script))),
      channel_(channel),
      answers_(InstanceChannel::LocalAnswers()) {}

void HeadlessBackend::Present(std::span<const uint32_t> screen, std::span<const RECT>) {
    playback_->Present(screen);
}

void HeadlessBackend::WaitWhileIdle(std::optional<uint64_t> nextTimerDueMs) {
    if (channel_) {
        channel_->ServePending(answers_);
    }
    while (true) {
        ScriptPlayback::Turn turn = playback_->Next(nextTimerDueMs);
        switch (turn.kind) {
            case ScriptPlayback::Turn::Kind::Delivered:
                return;
            case ScriptPlayback::Turn::Kind::Ended:
                device::EndRun(0);
            case ScriptPlayback::Turn::Kind::Reach:
                if (uint64_t now = device::NowMs(); turn.untilMs > now) {
                    device::AdvanceTime(turn.untilMs - now);
                }
                // A timer due by then fires before the script goes on.
                if (nextTimerDueMs && *nextTimerDueMs <= turn.untilMs) {
                    return;
                }
                break;
        }
    }
}

}  // namespace ce::host
