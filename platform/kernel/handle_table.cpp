// SPDX-License-Identifier: MIT
// The one counter that kernel handle values come from.
#include "kernel/handle_table.h"

#include <atomic>

namespace ce::kernel {

HANDLE NextHandleValue() {
    // Multiples of 4 from 0x100: far from null and from INVALID_HANDLE_VALUE (-1).
    static std::atomic<uintptr_t> next{0x100};
    return reinterpret_cast<HANDLE>(next.fetch_add(4));
}

}  // namespace ce::kernel
