// SPDX-License-Identifier: MIT
// Rectangle arithmetic shared by the drawing operations (right and bottom are exclusive).
#pragma once

#include <algorithm>

#include "ce/types.h"

namespace ce::gdi {

inline bool IsEmptyRect(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

inline RECT IntersectRects(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    if (IsEmptyRect(r)) {
        return RECT{0, 0, 0, 0};
    }
    return r;
}

inline RECT OffsetRectBy(RECT r, int dx, int dy) {
    return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// A rectangle from a corner and a size that may be negative (the corner is then the far one).
inline RECT RectFromCornerAndSize(int x, int y, int width, int height) {
    RECT r{x, y, x + width, y + height};
    if (r.right < r.left) {
        std::swap(r.left, r.right);
    }
    if (r.bottom < r.top) {
        std::swap(r.top, r.bottom);
    }
    return r;
}

inline bool RectContains(const RECT& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

}  // namespace ce::gdi
