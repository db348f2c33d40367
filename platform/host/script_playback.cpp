// SPDX-License-Identifier: MIT
// The script player: each idle point of the device is the moment for the next piece of input
// or for time to pass towards the end of a wait.
#include "host/script_playback.h"

#include <errno.h>

#include <cstdio>
#include <deque>
#include <string>
#include <type_traits>

#include "host/screen_description.h"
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

// At most one thing is pending at a time, either queued steps or a wait. Next calls Run only when
// both are used up, and no command starts both. A command therefore sees the device after all
// input and waits of the commands before it.
class ScriptPlayer final : public ScriptPlayback {
public:
    explicit ScriptPlayer(std::vector<script::Line> script) : script_(std::move(script)) {}

    Turn Next(std::optional<uint64_t> nextTimerDueMs) override;
    void Present(std::span<const uint32_t> screen) override { screen_ = screen; }

private:
    // One piece of input that a command delivers at an idle point of its own.
    struct Step {
        enum class Kind { PenDown, PenUp, KeyDown, KeyUp, Character } kind;
        // The pen kinds use x and y, the key kinds use key, and Character uses character; fields a
        // kind does not use keep their defaults.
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
    void Shoot(const script::Line& line, const script::Shot& shot);
    [[noreturn]] void Fail(const script::Line& line, const std::string& reason);

    std::vector<script::Line> script_;
    // Index of the next command to start; it equals the script's size once the last one has been
    // started.
    size_t nextLine_ = 0;
    std::deque<Step> steps_;
    std::optional<uint64_t> waitEndMs_;
    // A view, not a copy: the buffer belongs to the caller of Present, and the view is empty until
    // the first call.
    std::span<const uint32_t> screen_;  // the window manager's screen buffer
};

// Loops until a step is queued, a wait needs time, or the script is over. Commands that queue
// nothing, such as a dump or an empty text, are thus followed by the next one within the same
// call.
ScriptPlayback::Turn ScriptPlayer::Next(std::optional<uint64_t> nextTimerDueMs) {
    while (steps_.empty()) {
        if (waitEndMs_) {
            uint64_t now = device::NowMs();
            // A timer due before the wait ends fires at its due time, then the wait goes on.
            if (nextTimerDueMs && *nextTimerDueMs <= *waitEndMs_) {
                // An overdue timer must not ask for a time in the past, hence the maximum. The
                // wait stays set: with 100 ms begun at 1000 and a timer due at 1040, this returns
                // 1040; if the timer is next due at 1140, the following call returns 1100, the
                // wait's end.
                return {Turn::Kind::Reach, std::max(*nextTimerDueMs, now)};
            }
            if (*waitEndMs_ > now) {
                return {Turn::Kind::Reach, *waitEndMs_};
            }
            waitEndMs_.reset();
        }
        // Reached only with no steps and no wait left, so a wait on the last line still runs its
        // full length. Further calls give Ended again.
        if (nextLine_ == script_.size()) {
            return {Turn::Kind::Ended};
        }
        Run(script_[nextLine_++]);
    }
    // Copied, because pop_front destroys the element. One step a turn lets the device handle it
    // before the next arrives.
    Step step = steps_.front();
    steps_.pop_front();
    Deliver(step);
    return {Turn::Kind::Delivered};
}

void ScriptPlayer::Run(const script::Line& line) {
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
                    // Two strokes make four steps: down, up, down, up. The modifiers travel inside
                    // each step and get no steps of their own.
                    steps_.push_back({Step::Kind::KeyDown, 0, 0, key});
                    steps_.push_back({Step::Kind::KeyUp, 0, 0, key});
                }
            } else if constexpr (std::is_same_v<Kind, script::Type>) {
                for (char16_t character : command.text) {
                    steps_.push_back({Step::Kind::Character, 0, 0, {}, character});
                }
            } else if constexpr (std::is_same_v<Kind, script::Wait>) {
                // Counted from the device time at which this command runs; the loop in Next takes
                // it up on its following pass.
                waitEndMs_ = device::NowMs() + command.milliseconds;
            } else if constexpr (std::is_same_v<Kind, script::Shot>) {
                Shoot(line, command);
            } else if constexpr (std::is_same_v<Kind, script::Dump>) {
                device::Trace("dump\n" + FormatDump(DescribeScreen()));
            } else if constexpr (std::is_same_v<Kind, script::Random>) {
                // The values went to the random source when the run started.
            } else {
                // A command type added to the variant without a branch above stops the build here.
                static_assert(std::is_same_v<Kind, script::Invalid>);
                Fail(line, command.reason);
            }
        },
        line.command);
}

void ScriptPlayer::QueueTap(int x, int y) {
    steps_.push_back({Step::Kind::PenDown, x, y});
    steps_.push_back({Step::Kind::PenUp, x, y});
}

// The target is looked up once, when the command runs. Pen down and pen up both use that point,
// even if the thing moves in between.
void ScriptPlayer::PressAt(const script::Line& line, const script::Press& press) {
    std::optional<POINT> target = FindPressTarget(press.text);
    if (!target) {
        device::Trace("error press " + device::TraceQuote(press.text));
        ReportOnStandardError(line,
                              "press finds nothing that shows " + device::TraceQuote(press.text));
        // Must not return, since target is empty and is dereferenced below.
        device::EndRun(device::kExitPressFoundNothing);
    }
    QueueTap(target->x, target->y);
}

void ScriptPlayer::Deliver(const Step& step) {
    switch (step.kind) {
        case Step::Kind::PenDown:
            user::DeliverPen(user::PenAction::Down, step.x, step.y);
            break;
        case Step::Kind::PenUp:
            user::DeliverPen(user::PenAction::Up, step.x, step.y);
            break;
        // Both kinds share one call; the comparison with KeyDown supplies its pressed flag.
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

void ScriptPlayer::Shoot(const script::Line& line, const script::Shot& shot) {
    // The screen as last presented: the window manager presents before every idle point.
    std::string error;
    if (!SaveScreen(shot.file, screen_, error)) {
        Fail(line, "cannot write the file: " + error);
    }
}

// The trace text includes the line number itself, whereas ReportOnStandardError adds it to the
// bare reason. Being noreturn, this relies on EndRun never coming back.
void ScriptPlayer::Fail(const script::Line& line, const std::string& reason) {
    std::string text = device::TraceEscape(line.word) + " " + device::TraceQuote(line.argument) +
                       ": " + reason + " (line " + std::to_string(line.number) + ")";
    device::Trace("error " + text);
    ReportOnStandardError(line, reason);
    device::EndRun(device::kExitScriptError);
}

}  // namespace

std::unique_ptr<ScriptPlayback> PlayScript(std::vector<script::Line> script) {
    return std::make_unique<ScriptPlayer>(std::move(script));
}

}  // namespace ce::host
