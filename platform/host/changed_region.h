// SPDX-License-Identifier: MIT
// The parts of the screen that one composition changed, gathered row by row into a few
// rectangles, so that the host sends only those to the display.
#pragma once

#include <span>
#include <vector>

#include "ce/types.h"

namespace ce::host {

class ChangedRegion {
public:
    void Clear() { rectangles_.clear(); }
    // The pixels [left, right) of row y changed; rows come in increasing order.
    void AddRun(int y, int left, int right);
    // Joins the rectangles that overlap; call once the last row is in.
    void Finish();
    // Each rectangle is tight: its first and last rows and columns hold a changed pixel.
    std::span<const RECT> Rectangles() const { return rectangles_; }

private:
    std::vector<RECT> rectangles_;
};

// Runs of changed pixels closer than this are sent as one: a few unchanged pixels cost less
// than another rectangle.
inline constexpr int kJoinedGap = 8;

}  // namespace ce::host
