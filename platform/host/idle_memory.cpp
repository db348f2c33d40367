// SPDX-License-Identifier: MIT
// Releasing the memory an idle desktop window does not need.
#include "host/idle_memory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

#include "gdi/fonts.h"

namespace ce::host {
namespace {

// Room left below the caller's frame for the calls made from here on.
constexpr uintptr_t kStackMargin = 16 * 1024;

// The lowest address of the main thread's stack as mapped now, from /proc/self/maps.
std::optional<uintptr_t> MappedStackStart() {
    std::FILE* maps = std::fopen("/proc/self/maps", "re");
    if (maps == nullptr) {
        return std::nullopt;
    }
    std::optional<uintptr_t> start;
    char line[512];
    while (!start && std::fgets(line, sizeof line, maps) != nullptr) {
        uintptr_t low = 0;
        if (std::strstr(line, "[stack]") != nullptr &&
            std::sscanf(line, "%" SCNxPTR "-", &low) == 1) {
            start = low;
        }
    }
    std::fclose(maps);
    return start;
}

// The rasterizer's first calls on a face go deep (the autohinter keeps its work on the stack)
// and leave some 50 KB of the main thread's stack touched. Everything below the current frame
// is free by the calling convention, so those pages go back to the system as glibc hands back
// an ended thread's: a later deep call finds them again, zero-filled.
void ReleaseStackBelow(uintptr_t frame) {
    std::optional<uintptr_t> start = MappedStackStart();
    auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    if (!start || frame < *start + kStackMargin) {
        return;
    }
    uintptr_t end = (frame - kStackMargin) & ~(page - 1);
    if (end > *start) {
        madvise(reinterpret_cast<void*>(*start), end - *start, MADV_DONTNEED);
    }
}

}  // namespace

void ReleaseIdleMemory() {
    if (gdi::UnloadFontRasterizer()) {
        malloc_trim(0);
        char frame = 0;
        ReleaseStackBelow(reinterpret_cast<uintptr_t>(&frame));
    }
}

}  // namespace ce::host
