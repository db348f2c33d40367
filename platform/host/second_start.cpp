// SPDX-License-Identifier: MIT
// A second start on a device folder: FindWindowW's hooks to the holder, the backend that
// refuses to run an instance, and the one line that says what happened.
#include "host/second_start.h"

#include <errno.h>

#include <cstdio>
#include <string>

#include "kernel/device.h"
#include "kernel/run_end.h"
#include "user/remote.h"

namespace ce::host {

class SecondStart::Refusing final : public Backend {
public:
    explicit Refusing(const SecondStart& start) : start_(start) {}
    void Present(std::span<const uint32_t>, std::span<const RECT>) override {
        start_.EndUnanswered();
    }
    void WaitWhileIdle(std::optional<uint64_t>) override { start_.EndUnanswered(); }
    void PlaySound(const sound::SoundSamples&) override { start_.EndUnanswered(); }
    void StopSound() override { start_.EndUnanswered(); }
    // Nobody asks a second start to come to the front.
    void Raise() override {}

private:
    const SecondStart& start_;
};

SecondStart::SecondStart(const InstanceChannel& channel, std::filesystem::path deviceRoot,
                         bool scripted)
    : channel_(channel),
      deviceRoot_(std::move(deviceRoot)),
      scripted_(scripted),
      backend_(std::make_unique<Refusing>(*this)) {
    auto view = [](const std::optional<std::u16string>& text) {
        return text ? std::optional<std::u16string_view>(*text) : std::nullopt;
    };
    // The holder comes to the front as a whole, so the window it has needs no name of its own.
    user::SetRemoteWindowHooks({
        .find = [this, view](
                    const std::optional<std::u16string>& className,
                    const std::optional<std::u16string>& title) -> std::optional<uint64_t> {
            if (!channel_.AskHasWindow(view(className), view(title))) {
                EndUnanswered();
            }
            return 0;
        },
        .raise = [this](uint64_t) { raised_ = channel_.AskRaise(); },
    });
}

SecondStart::~SecondStart() {
    user::SetRemoteWindowHooks({});
}

std::string SecondStart::Where() const {
    return std::string(program_invocation_short_name) + ": already running on the device folder " +
           device::TraceQuote(deviceRoot_.string());
}

std::string SecondStart::ScriptNote() const {
    return scripted_ ? "; the script was not run" : "";
}

int SecondStart::Finish() const {
    std::string outcome = raised_ ? "; brought it to the front" : "; it did not come to the front";
    std::fprintf(stderr, "%s%s%s\n", Where().c_str(), outcome.c_str(), ScriptNote().c_str());
    return 0;
}

void SecondStart::EndUnanswered() const {
    std::optional<pid_t> holder = channel_.HolderProcess();
    std::string process = holder ? " (process " + std::to_string(*holder) + ")" : "";
    std::fprintf(stderr, "%s%s, which does not answer; not started again%s\n", Where().c_str(),
                 process.c_str(), ScriptNote().c_str());
    device::EndRun(0);
}

}  // namespace ce::host
