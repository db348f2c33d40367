// SPDX-License-Identifier: MIT
// The one handle table of the drawing layer: bitmaps, brushes, pens, fonts, icons and device
// contexts. A handle value is never given out twice, so a stale or made-up handle is refused,
// never followed.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "ce/gdi.h"
#include "ce/resources.h"
#include "gdi/surface.h"

namespace ce::gdi {

class FontInstance;  // fonts.h

struct BitmapObject {
    Surface surface;
    int bitsPerPixel = 24;
};

struct BrushObject {
    COLORREF colour = 0;
    bool hollow = false;  // NULL_BRUSH: fills nothing
};

struct PenObject {
    int style = PS_SOLID;
    int width = 1;
    COLORREF colour = 0;
};

struct FontObject {
    LOGFONTW logFont{};
    std::shared_ptr<FontInstance> instance;
};

// An icon keeps every image of its group so that DrawIconEx can pick the size asked for.
struct IconImage {
    Surface colour;
    std::vector<bool> opaque;  // one flag a pixel: false where the picture is transparent
};
struct IconObject {
    std::vector<IconImage> images;  // largest first
    int defaultImage = 0;           // the one LoadIconW chose (nearest to 32x32)
};

// What a device context draws with; SaveDC pushes a copy.
struct DcState {
    HGDIOBJ bitmap = nullptr;  // memory DCs only
    HGDIOBJ brush = nullptr;
    HGDIOBJ pen = nullptr;
    HGDIOBJ font = nullptr;
    COLORREF textColour = RGB(0, 0, 0);
    COLORREF backgroundColour = RGB(255, 255, 255);
    int backgroundMode = OPAQUE;
    POINT viewportOrigin{0, 0};
    std::optional<RECT> clip;  // surface coordinates; none: the whole target
    POINT penPosition{0, 0};
};

struct DcObject {
    enum class Kind { Memory, Surface };
    Kind kind = Kind::Memory;
    Surface* windowSurface = nullptr;  // Kind::Surface: the window's surface
    POINT origin{0, 0};                // surface position of logical (0, 0) before the viewport
    std::optional<RECT> windowClip;    // Kind::Surface: the window's visible part
    DcState state;
    std::vector<DcState> saved;
};

using GdiObject =
    std::variant<BitmapObject, BrushObject, PenObject, FontObject, IconObject, DcObject>;

// An object with the bookkeeping that keeps selected and stock objects alive.
struct TableEntry {
    GdiObject object;
    bool stock = false;
    int selections = 0;   // every DC state (current or saved) holding the object counts
    HDC owner = nullptr;  // bitmaps: the memory DC they are selected into
};

// Registers an object and returns its handle value.
uintptr_t AddObject(GdiObject object, bool stock = false);
// The entry or the object behind a handle, or null when the handle is unknown.
TableEntry* FindEntry(const void* handle);
GdiObject* FindObject(const void* handle);
// The object behind a handle, or null when the handle is unknown or of another kind.
template <typename T>
T* Find(const void* handle) {
    GdiObject* object = FindObject(handle);
    return object == nullptr ? nullptr : std::get_if<T>(object);
}
// Removes an object; false for unknown, stock or selected ones.
bool RemoveObject(const void* handle);

// Selection bookkeeping, so that nothing a DC may return to can be deleted.
void AddSelection(TableEntry& entry, HDC dc);
void AddSelection(HGDIOBJ object, HDC dc);
void DropSelection(HGDIOBJ object);

template <typename T>
HGDIOBJ AddGdiObject(T object, bool stock = false) {
    return reinterpret_cast<HGDIOBJ>(AddObject(GdiObject(std::move(object)), stock));
}

// The pixel a brush paints: the brush's colour, or for the small values COLOR_* + 1 that
// stand for a system colour, that colour. Nothing for NULL_BRUSH or a bad handle.
std::optional<uint32_t> BrushPixel(HBRUSH brush);

// Stock objects are made on first use; the default 1x1 bitmap of memory DCs is one of them.
HGDIOBJ StockBitmap();

}  // namespace ce::gdi
