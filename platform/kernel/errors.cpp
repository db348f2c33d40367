// SPDX-License-Identifier: MIT
// The calling thread's last error code, as the platform keeps it.
#include "ce/kernel.h"

namespace {
thread_local DWORD lastError = ERROR_SUCCESS;
}  // namespace

CE_API DWORD GetLastError(void) {
    return lastError;
}

CE_API void SetLastError(DWORD error) {
    lastError = error;
}
