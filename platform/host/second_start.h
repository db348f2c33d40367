// SPDX-License-Identifier: MIT
// A start on a device folder that a running instance holds. The program runs only as far as
// looking for itself: FindWindowW asks the holder, and when the holder has the window the
// program brings it to the front and ends; otherwise the start ends at once. Either way the
// start says so in one line on standard error and exits with 0. It never runs as a second
// instance on the folder: its backend ends the run at the first thing an instance would do
// (show the screen, wait for input, play a sound).
#pragma once

#include <filesystem>
#include <memory>

#include "host/backend.h"
#include "host/single_instance.h"

namespace ce::host {

class SecondStart {
public:
    // Installs FindWindowW's hooks to the holder of `channel` (not the first on its folder).
    SecondStart(const InstanceChannel& channel, std::filesystem::path deviceRoot, bool scripted);
    ~SecondStart();
    SecondStart(const SecondStart&) = delete;
    SecondStart& operator=(const SecondStart&) = delete;

    // The backend of this start, which ends the run when it is used.
    Backend& RefusingBackend() { return *backend_; }

    // After the program returned: says how the hand-over went and gives the exit code, 0.
    int Finish() const;

private:
    class Refusing;

    // Says that the holder did not answer and ends the run with 0.
    [[noreturn]] void EndUnanswered() const;
    std::string Where() const;
    std::string ScriptNote() const;

    const InstanceChannel& channel_;
    std::filesystem::path deviceRoot_;
    bool scripted_;
    bool raised_ = false;
    std::unique_ptr<Backend> backend_;
};

}  // namespace ce::host
