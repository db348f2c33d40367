// SPDX-License-Identifier: MIT
// The registry of the host's services.
#include "user/host_services.h"

namespace ce::user {

namespace {
HostServices* installedServices = nullptr;
}  // namespace

void SetHostServices(HostServices* services) {
    installedServices = services;
}

HostServices* CurrentHostServices() {
    return installedServices;
}

}  // namespace ce::user
