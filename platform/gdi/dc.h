// SPDX-License-Identifier: MIT
// Device contexts inside the drawing layer: finding a DC and resolving where and within which
// clip an operation draws.
#pragma once

#include <optional>

#include "gdi/objects.h"

namespace ce::gdi {

DcObject* FindDc(HDC dc);

// Where one drawing operation on a DC lands: surface = logical + offset, and nothing is drawn
// outside `clip` (surface coordinates, always inside the surface).
struct DrawTarget {
    DcObject* dc = nullptr;
    Surface* surface = nullptr;
    int offsetX = 0;
    int offsetY = 0;
    RECT clip{};
};
std::optional<DrawTarget> ResolveTarget(HDC dc);

// Offset from logical to surface coordinates.
POINT LogicalToSurfaceOffset(const DcObject& dc);

}  // namespace ce::gdi
