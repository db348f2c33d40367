// SPDX-License-Identifier: MIT
// The in-process tests' host: each idle moment of the device runs the test's next step (input
// to deliver, a check, device time to let pass), so that modal loops can be driven from a test.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "ce/windows.h"
#include "host/backend.h"
#include "kernel/device.h"
#include "user/host_input.h"

namespace ce::test {

class StepBackend : public ce::host::Backend {
public:
    // What an idle moment with no step left means. Either way the loops are ended with
    // WM_QUIT (code 99), so that a test that waits for something that never comes ends.
    enum class WhenOutOfSteps {
        Fail,  // a test failure
        Quit,  // the end of the run
    };

    // Installs itself as the device's host, on virtual time.
    explicit StepBackend(WhenOutOfSteps whenOut = WhenOutOfSteps::Fail) : whenOut_(whenOut) {
        ce::device::SetTimeMode(ce::device::TimeMode::Virtual);
        ce::host::SetBackend(this);
    }
    ~StepBackend() override { ce::host::SetBackend(nullptr); }
    StepBackend(const StepBackend&) = delete;
    StepBackend& operator=(const StepBackend&) = delete;

    // The steps to come, the next first.
    std::deque<std::function<void()>> steps;

    void Then(std::function<void()> step) { steps.push_back(std::move(step)); }
    // A tap (pen down, then up at the next idle moment) and a key press, at screen pixels.
    void Tap(int x, int y) {
        Then([x, y] { ce::user::DeliverPen(ce::user::PenAction::Down, x, y); });
        Then([x, y] { ce::user::DeliverPen(ce::user::PenAction::Up, x, y); });
    }
    void Key(int key, bool control = false) {
        Then([=] { ce::user::DeliverKey(key, true, false, control); });
        Then([=] { ce::user::DeliverKey(key, false, false, control); });
    }
    // Device time passes by `ms`; the timers due on the way fire, each at an idle point.
    void Wait(uint64_t ms) {
        Then([this, ms] { waitEnd_ = ce::device::NowMs() + ms; });
    }
    bool Finished() const { return steps.empty() && !waitEnd_; }
    // True once an idle moment found no step left.
    bool Exhausted() const { return exhausted_; }

    void Present(std::span<const uint32_t> pixels, std::span<const RECT>) override {
        ++presented_;
        frame_.assign(pixels.begin(), pixels.end());
    }
    void WaitWhileIdle(std::optional<uint64_t> nextTimerDueMs) override {
        if (waitEnd_) {
            const uint64_t now = ce::device::NowMs();
            const uint64_t until =
                nextTimerDueMs ? std::min(*nextTimerDueMs, *waitEnd_) : *waitEnd_;
            ce::device::AdvanceTime(until > now ? until - now : 0);
            if (ce::device::NowMs() >= *waitEnd_) {
                waitEnd_.reset();
            }
            return;
        }
        if (steps.empty()) {
            exhausted_ = true;
            if (whenOut_ == WhenOutOfSteps::Fail) {
                ADD_FAILURE() << "the device went idle with no step left";
            }
            PostQuitMessage(99);
            return;
        }
        auto step = std::move(steps.front());
        steps.pop_front();
        step();
    }
    void PlaySound(const ce::sound::SoundSamples&) override {}
    void StopSound() override {}
    void Raise() override { ++raised_; }

    int presented() const { return presented_; }
    int raised() const { return raised_; }
    // The last frame presented.
    const std::vector<uint32_t>& frame() const { return frame_; }

private:
    WhenOutOfSteps whenOut_;
    std::optional<uint64_t> waitEnd_;
    std::vector<uint32_t> frame_;
    int presented_ = 0;
    int raised_ = 0;
    bool exhausted_ = false;
};

}  // namespace ce::test
