// SPDX-License-Identifier: MIT
// Bitmaps: compatible bitmaps, bitmaps from pixel-art resources, LoadBitmapW and GetObjectW.
#include <cstring>
#include <optional>

#include "ce/kernel.h"
#include "ce/user.h"
#include "gdi/objects.h"
#include "gdi/pixel_art.h"
#include "kernel/modules.h"

namespace ce::gdi {
namespace {

// Larger requests are refused rather than allocated: the device's screen is 240x320.
constexpr int kMaxBitmapSide = 4096;

bool ValidSize(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxBitmapSide && height <= kMaxBitmapSide;
}

}  // namespace

Surface* BitmapSurface(HGDIOBJ bitmap) {
    BitmapObject* object = Find<BitmapObject>(bitmap);
    return object == nullptr ? nullptr : &object->surface;
}

// Pixel art with a key missing from its palette is refused, so that a typo in a picture shows
// as a picture that does not load instead of a wrong colour.
HGDIOBJ CreateBitmapFromData(const CeBitmapData& data) {
    std::optional<Surface> surface = SurfaceFromData(data, nullptr);
    if (!surface) {
        return nullptr;
    }
    return AddGdiObject(BitmapObject{std::move(*surface), data.bitsPerPixel});
}

HGDIOBJ StockBitmap() {
    static HGDIOBJ bitmap = [] {
        BitmapObject object;
        object.surface.Resize(1, 1, 0);
        object.bitsPerPixel = 1;
        return AddGdiObject(std::move(object), true);
    }();
    return bitmap;
}

}  // namespace ce::gdi

using namespace ce::gdi;

// Every surface of the device is 24-bit, so the bitmap is too, whatever the DC holds. New
// bitmaps are black, as freshly allocated display memory usually is; callers clear them.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
    if (dc != nullptr && Find<DcObject>(dc) == nullptr) {
        return nullptr;
    }
    if (!ValidSize(width, height)) {
        return nullptr;
    }
    BitmapObject object;
    object.surface.Resize(width, height, 0x000000);
    return AddGdiObject(std::move(object));
}

HGDIOBJ LoadBitmapW(HINSTANCE module, LPCWSTR name) {
    if (!IS_INTRESOURCE(name)) {
        return nullptr;
    }
    UINT id = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name));
    const auto* data =
        static_cast<const CeBitmapData*>(ce::kernel::FindResourceData(module, RT_BITMAP, id));
    return data == nullptr ? nullptr : CreateBitmapFromData(*data);
}

int GetObjectW(HGDIOBJ object, int size, LPVOID buffer) {
    if (const BitmapObject* bitmap = Find<BitmapObject>(object)) {
        if (buffer == nullptr) {
            return sizeof(BITMAP);
        }
        if (size < static_cast<int>(sizeof(BITMAP))) {
            return 0;
        }
        BITMAP info{};
        info.bmWidth = bitmap->surface.width;
        info.bmHeight = bitmap->surface.height;
        // Rows of a device-dependent bitmap are padded to whole 16-bit words.
        info.bmWidthBytes = (bitmap->surface.width * bitmap->bitsPerPixel + 15) / 16 * 2;
        info.bmPlanes = 1;
        info.bmBitsPixel = static_cast<WORD>(bitmap->bitsPerPixel);
        std::memcpy(buffer, &info, sizeof info);
        return sizeof(BITMAP);
    }
    if (const FontObject* font = Find<FontObject>(object)) {
        if (buffer == nullptr) {
            return sizeof(LOGFONTW);
        }
        if (size < static_cast<int>(sizeof(LOGFONTW))) {
            return 0;
        }
        std::memcpy(buffer, &font->logFont, sizeof(LOGFONTW));
        return sizeof(LOGFONTW);
    }
    return 0;
}
