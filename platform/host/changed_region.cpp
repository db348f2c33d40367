// SPDX-License-Identifier: MIT
// Changed rows become rectangles: a run extends a rectangle that reached the row above and
// lies within kJoinedGap of it, or starts one of its own.
#include "host/changed_region.h"

#include <algorithm>

namespace ce::host {
namespace {

bool Near(const RECT& a, const RECT& b) {
    return a.left <= b.right + kJoinedGap && b.left <= a.right + kJoinedGap;
}

bool Overlap(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

void Join(RECT& into, const RECT& other) {
    into.left = std::min(into.left, other.left);
    into.top = std::min(into.top, other.top);
    into.right = std::max(into.right, other.right);
    into.bottom = std::max(into.bottom, other.bottom);
}

}  // namespace

void ChangedRegion::AddRun(int y, int left, int right) {
    RECT run{left, y, right, y + 1};
    for (RECT& rectangle : rectangles_) {
        if ((rectangle.bottom == y || rectangle.bottom == y + 1) && Near(rectangle, run)) {
            Join(rectangle, run);
            return;
        }
    }
    rectangles_.push_back(run);
}

void ChangedRegion::Finish() {
    bool joined = true;
    while (joined) {
        joined = false;
        for (size_t i = 0; i < rectangles_.size() && !joined; ++i) {
            for (size_t j = i + 1; j < rectangles_.size(); ++j) {
                if (Overlap(rectangles_[i], rectangles_[j])) {
                    Join(rectangles_[i], rectangles_[j]);
                    rectangles_.erase(rectangles_.begin() + static_cast<ptrdiff_t>(j));
                    joined = true;
                    break;
                }
            }
        }
    }
}

}  // namespace ce::host
