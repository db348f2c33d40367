// SPDX-License-Identifier: MIT
// Turns pixel-art resource data (a palette and one character a pixel) into surface pixels.
#include "gdi/pixel_art.h"

#include <cstring>
#include <span>

namespace ce::gdi {
namespace {

// The data's size, pointers, depth and character count are checked before any pixel is converted.
// Each character is then looked up in the palette and stored as a surface pixel, or flagged as
// transparent when the caller asks for that. The lookup is linear and returns the first match, so
// a repeated key takes its earliest entry.
const CePaletteEntry* FindKey(std::span<const CePaletteEntry> palette, char key) {
    for (const CePaletteEntry& entry : palette) {
        if (entry.key == key) {
            return &entry;
        }
    }
    return nullptr;
}

// The depth is only validated; it does not change how the pixels are converted.
bool ValidDepth(int bitsPerPixel) {
    for (int depth : {1, 4, 8, 16, 24, 32}) {
        if (bitsPerPixel == depth) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<Surface> SurfaceFromData(const CeBitmapData& data, std::vector<bool>* transparent) {
    if (data.width <= 0 || data.height <= 0 || data.width > kMaxPixelArtSide ||
        data.height > kMaxPixelArtSide || data.pixels == nullptr || data.palette == nullptr ||
        data.paletteSize <= 0 || !ValidDepth(data.bitsPerPixel)) {
        return std::nullopt;
    }
    size_t count = static_cast<size_t>(data.width) * data.height;
    // strnlen reads at most `count` characters, so the text needs no terminator if it is long
    // enough. A 2x2 picture with "abc" is refused (3 < 4), while extra characters are ignored.
    if (strnlen(data.pixels, count) < count) {
        return std::nullopt;
    }
    std::span<const CePaletteEntry> palette(data.palette, static_cast<size_t>(data.paletteSize));
    Surface surface;
    surface.Resize(data.width, data.height, 0);
    if (transparent != nullptr) {
        transparent->assign(count, false);
    }
    for (size_t index = 0; index < count; ++index) {
        char key = data.pixels[index];
        // Tested before the palette, so a palette entry for the space has no effect in icons.
        // Without `transparent`, a space is an ordinary key that the palette must name.
        if (transparent != nullptr && key == kTransparentKey) {
            (*transparent)[index] = true;
            continue;
        }
        const CePaletteEntry* entry = FindKey(palette, key);
        if (entry == nullptr) {
            return std::nullopt;
        }
        surface.pixels[index] = PixelFromColorRef(RGB(entry->red, entry->green, entry->blue));
    }
    return surface;
}

}  // namespace ce::gdi
