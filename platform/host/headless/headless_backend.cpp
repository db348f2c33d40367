// SPDX-License-Identifier: MIT
// The headless device's script runner. The window manager calls WaitWhileIdle exactly when
// the device is idle, so each call is the moment for the next piece of script input.
#include "host/headless/headless_backend.h"

#include <errno.h>

#include <cstdio>
#include <string>
#include <type_traits>

#include "host/introspection.h"
#include "host/screen_file.h"
#include "kernel/device.h"
#include "kernel/run_end.h"
#include "user/host_input.h"

namespace ce::host {

namespace {

void ReportOnStandardError(const script::Line& line, const std::string& text) {
    std::fprintf(stderr, "%s: script line %d: %s\n", program_invocation_short_name, line.number,
                 text.c_str());
}

}  // namespace

HeadlessBackend::HeadlessBackend(std::vector<script::Line> script, InstanceChannel* channel)
    : script_(std::move(script)), channel_(channel), answers_(InstanceChannel::LocalAnswers()) {}

void HeadlessBackend::Present(std::span<const uint32_t> screen, std::span<const RECT>) {
    screen_ = screen;
}

void HeadlessBackend::WaitWhileIdle(std::optional<uint64_t> nextTimerDueMs) {
    if (channel_) {
        channel_->ServePending(answers_);
    }
    while (steps_.empty()) {
        if (waitEndMs_ && AdvanceTowardsWaitEnd(nextTimerDueMs)) {
            return;
        }
        if (nextLine_ == script_.size()) {
            device::EndRun(0);
        }
        Run(script_[nextLine_++]);
    }
    Step step = steps_.front();
    steps_.pop_front();
    Deliver(step);
}

bool HeadlessBackend::AdvanceTowardsWaitEnd(std::optional<uint64_t> nextTimerDueMs) {
    uint64_t now = device::NowMs();
    if (nextTimerDueMs && *nextTimerDueMs <= *waitEndMs_) {
        if (*nextTimerDueMs > now) {
            device::AdvanceTime(*nextTimerDueMs - now);
        }
        return true;
    }
    if (*waitEndMs_ > now) {
        device::AdvanceTime(*waitEndMs_ - now);
    }
    waitEndMs_.reset();
    return false;
}

void HeadlessBackend::Run(const script::Line& line) {
    std::visit(
        [&](const auto& command) {
            using Kind = std::decay_t<decltype(command)>;
            if constexpr (std::is_same_v<Kind, script::Tap>) {
                QueueTap(command.x, command.y);
            } else if constexpr (std::is_same_v<Kind, script::PenDown>) {
                steps_.push_back({Step::Kind::PenDown, command.x, command.y});
            } else if constexpr (std::is_same_v<Kind, script::PenUp>) {
                steps_.push_back({Step::Kind::PenUp, command.x, command.y});
            } else if constexpr (std::is_same_v<Kind, script::Press>) {
                PressAt(line, command);
            } else if constexpr (std::is_same_v<Kind, script::Keys>) {
                for (const script::KeyStroke& key : command.strokes) {
                    steps_.push_back({Step::Kind::KeyDown, 0, 0, key});
                    steps_.push_back({Step::Kind::KeyUp, 0, 0, key});
                }
            } else if constexpr (std::is_same_v<Kind, script::Type>) {
                for (char16_t character : command.text) {
                    steps_.push_back({Step::Kind::Character, 0, 0, {}, character});
                }
            } else if constexpr (std::is_same_v<Kind, script::Wait>) {
                waitEndMs_ = device::NowMs() + command.milliseconds;
            } else if constexpr (std::is_same_v<Kind, script::Shot>) {
                Shoot(line, command);
            } else if constexpr (std::is_same_v<Kind, script::Dump>) {
                device::Trace("dump\n" + FormatDump(DescribeScreen()));
            } else if constexpr (std::is_same_v<Kind, script::Random>) {
                // The values went to the random source when the run started.
            } else {
                static_assert(std::is_same_v<Kind, script::Invalid>);
                Fail(line, command.reason);
            }
        },
        line.command);
}

void HeadlessBackend::QueueTap(int x, int y) {
    steps_.push_back({Step::Kind::PenDown, x, y});
    steps_.push_back({Step::Kind::PenUp, x, y});
}

void HeadlessBackend::PressAt(const script::Line& line, const script::Press& press) {
    std::optional<POINT> target = FindPressTarget(press.text);
    if (!target) {
        device::Trace("error press " + device::TraceQuote(press.text));
        ReportOnStandardError(line,
                              "press finds nothing that shows " + device::TraceQuote(press.text));
        device::EndRun(device::kExitPressFoundNothing);
    }
    QueueTap(target->x, target->y);
}

void HeadlessBackend::Deliver(const Step& step) {
    switch (step.kind) {
        case Step::Kind::PenDown:
            user::DeliverPen(user::PenAction::Down, step.x, step.y);
            break;
        case Step::Kind::PenUp:
            user::DeliverPen(user::PenAction::Up, step.x, step.y);
            break;
        case Step::Kind::KeyDown:
        case Step::Kind::KeyUp:
            user::DeliverKey(step.key.virtualKey, step.kind == Step::Kind::KeyDown, step.key.shift,
                             step.key.control, step.key.alt);
            break;
        case Step::Kind::Character:
            user::DeliverChar(step.character);
            break;
    }
}

void HeadlessBackend::Shoot(const script::Line& line, const script::Shot& shot) {
    // The screen as last presented: the window manager presents before every idle point.
    std::string error;
    if (!SaveScreen(shot.file, screen_, error)) {
        Fail(line, "cannot write the file: " + error);
    }
}

void HeadlessBackend::Fail(const script::Line& line, const std::string& reason) {
    std::string text = device::TraceEscape(line.word) + " " + device::TraceQuote(line.argument) +
                       ": " + reason + " (line " + std::to_string(line.number) + ")";
    device::Trace("error " + text);
    ReportOnStandardError(line, reason);
    device::EndRun(device::kExitScriptError);
}

}  // namespace ce::host
