// SPDX-License-Identifier: MIT
// The platform's error code for a failed host call.
#pragma once

#include "ce/types.h"

namespace ce::kernel {

// The platform code for errno value `hostError`; `fallback` for errors without a closer match.
DWORD ErrorFromErrno(int hostError, DWORD fallback);

}  // namespace ce::kernel
