// SPDX-License-Identifier: MIT
// Pixel-art resource data (ce/resources.h) turned into surface pixels, for bitmaps and icons.
#pragma once

#include <optional>
#include <vector>

#include "ce/resources.h"
#include "gdi/surface.h"

namespace ce::gdi {

// In icon pictures a space marks a transparent pixel.
inline constexpr char kTransparentKey = ' ';
inline constexpr int kMaxPixelArtSide = 4096;

// The pixels of `data`, or nothing when the data is malformed: a bad size or colour depth,
// fewer characters than pixels, or a character its palette does not name. With `transparent`
// given (icons), spaces are transparent and flagged there.
std::optional<Surface> SurfaceFromData(const CeBitmapData& data, std::vector<bool>* transparent);

}  // namespace ce::gdi
