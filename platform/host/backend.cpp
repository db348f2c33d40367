// SPDX-License-Identifier: MIT
// The registry of the backend in use: the host installs one before the program starts, which
// makes it the window manager's host services and the device's sound output.
#include "host/backend.h"

#include "host/compositor.h"
#include "host/recorder.h"
#include "user/host_services.h"

namespace ce::host {

namespace {

Backend* installedBackend = nullptr;

// The window manager's idle step on the installed backend.
class BackendServices final : public user::HostServices {
public:
    void WaitWhileIdle(std::optional<uint64_t> nextTimerDueMs) override {
        ScreenUpdate update = ComposeScreen();
        if (!update.changed.empty()) {
            installedBackend->Present(update.pixels, update.changed);
        }
        // Values drawn before an idle point are recorded there, so that a run killed while
        // idle leaves them in its recording.
        if (Recorder* recorder = CurrentRecorder()) {
            recorder->Settle();
        }
        installedBackend->WaitWhileIdle(nextTimerDueMs);
    }
    void Raise() override { installedBackend->Raise(); }
};

BackendServices backendServices;

}  // namespace

void SetBackend(Backend* backend) {
    installedBackend = backend;
    user::SetHostServices(backend != nullptr ? &backendServices : nullptr);
    sound::SetSoundOutput(backend);
}

Backend* CurrentBackend() {
    return installedBackend;
}

}  // namespace ce::host
