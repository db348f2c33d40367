// SPDX-License-Identifier: MIT
// Releasing the memory an idle desktop window does not need.
#include "host/idle_memory.h"

#include <malloc.h>

#include "gdi/fonts.h"

namespace ce::host {

void ReleaseIdleMemory() {
    if (gdi::UnloadFontRasterizer()) {
        malloc_trim(0);
    }
}

}  // namespace ce::host
