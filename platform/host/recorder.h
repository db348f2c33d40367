// SPDX-License-Identifier: MIT
// --record FILE: writes the input that reaches the device and the random values drawn as a
// script that --script replays, one whole line at a time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "kernel/run_observer.h"
#include "user/input_observer.h"

namespace ce::host {

class Recorder final : public device::RunObserver, public user::InputObserver {
public:
    // Each finished line, with its newline; the sink writes it whole before it returns.
    using Sink = std::function<void(const std::string& line)>;

    explicit Recorder(Sink sink) : sink_(std::move(sink)) {}

    // A recorder whose lines go straight to `path` (created or emptied); nullptr with `error`
    // set when the file cannot be opened.
    static std::unique_ptr<Recorder> ToFile(const std::filesystem::path& path, std::string& error);

    // Input as it reaches the device, at device time `nowMs`.
    void Pen(bool down, int x, int y, uint64_t nowMs) override;
    // `hostCharacter`: the printable character the key types on the device keyboard, when the
    // host's text input brings the typed text as well. The key is then held back until that
    // text comes: the same character is written as the key (whose replay types it), another
    // one (a dead key's letter, another layout's sign) as that text alone, since the replay
    // of the key would type the device keyboard's character first.
    void Key(int virtualKey, bool down, bool shift, bool control, bool alt, uint64_t nowMs,
             std::optional<char16_t> hostCharacter) override;
    void Character(char16_t character, uint64_t nowMs) override;
    // A value the random source gave; kept until the next line, or until Settle.
    void RandomDrawn(uint32_t value) override;
    // Writes the values drawn since the last line: the device is idle, or the run ends.
    void Settle();
    // The run ends at `nowMs`: the values still kept, and the time since the last input, so
    // that the replay's last screen shows what the timers did meanwhile.
    void Finish(uint64_t nowMs) override;

private:
    void WriteInput(const std::string& command, uint64_t nowMs);
    void WriteInputLocked(const std::string& command, uint64_t nowMs);
    void WriteHeldKeyLocked();
    void WriteRandomLocked();
    void WriteWaitLocked(uint64_t nowMs);

    Sink sink_;
    std::mutex mutex_;
    std::vector<uint32_t> pendingRandom_;
    uint64_t lastInputMs_ = 0;
    bool altAlone_ = false;       // Alt is down and no other key went down since
    char16_t highSurrogate_ = 0;  // the first half of a character typed in two halves
    // A key waiting for the host's text (see Key).
    struct HeldKey {
        std::string command;
        uint64_t atMs;
        char16_t character;
    };
    std::optional<HeldKey> heldKey_;
};

// The recorder the device reports to (as the observer of the run and of its input); nullptr
// when the run is not recorded.
void SetRecorder(Recorder* recorder);
Recorder* CurrentRecorder();

}  // namespace ce::host
