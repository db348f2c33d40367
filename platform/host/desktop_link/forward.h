// SPDX-License-Identifier: MIT
// Hands the desktop module the device's table of internals; called by its entry point first.
#pragma once

#include "host/desktop_link/desktop_link.h"

namespace ce::host {

void SetDesktopLink(const DesktopLink& link);

}  // namespace ce::host
