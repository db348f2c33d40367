// SPDX-License-Identifier: MIT
// The registry of the backend in use: the host installs one before the program starts.
#include "host/backend.h"

namespace ce::host {

namespace {
Backend* installedBackend = nullptr;
}  // namespace

void SetBackend(Backend* backend) {
    installedBackend = backend;
}

Backend* CurrentBackend() {
    return installedBackend;
}

}  // namespace ce::host
