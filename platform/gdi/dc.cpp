// SPDX-License-Identifier: MIT
// Device contexts: memory DCs with their selected bitmap, window DCs on a window's surface,
// object selection and the SaveDC / RestoreDC stack.
#include "gdi/dc.h"

#include "gdi/geometry.h"

namespace ce::gdi {
namespace {

DcState InitialState(bool memory) {
    DcState state;
    state.brush = GetStockObject(WHITE_BRUSH);
    state.pen = GetStockObject(BLACK_PEN);
    state.font = GetStockObject(SYSTEM_FONT);
    if (memory) {
        state.bitmap = StockBitmap();
    }
    return state;
}

void AddSelections(const DcState& state, HDC dc) {
    for (HGDIOBJ object : {state.bitmap, state.brush, state.pen, state.font}) {
        if (object != nullptr) {
            AddSelection(object, dc);
        }
    }
}

void DropSelections(const DcState& state) {
    for (HGDIOBJ object : {state.bitmap, state.brush, state.pen, state.font}) {
        if (object != nullptr) {
            DropSelection(object);
        }
    }
}

HDC NewDc(DcObject dc) {
    DcState state = dc.state;
    HDC handle = reinterpret_cast<HDC>(AddObject(GdiObject(std::move(dc))));
    AddSelections(state, handle);
    return handle;
}

void ReleaseDc(HDC handle, DcObject& dc) {
    DropSelections(dc.state);
    for (const DcState& state : dc.saved) {
        DropSelections(state);
    }
    dc.saved.clear();
    dc.state = DcState{};
    RemoveObject(handle);
}

// The slot of `state` that an object of this kind goes into, or null for objects that cannot
// be selected.
HGDIOBJ* SlotFor(DcState& state, const GdiObject& object) {
    if (std::holds_alternative<BitmapObject>(object)) {
        return &state.bitmap;
    }
    if (std::holds_alternative<BrushObject>(object)) {
        return &state.brush;
    }
    if (std::holds_alternative<PenObject>(object)) {
        return &state.pen;
    }
    if (std::holds_alternative<FontObject>(object)) {
        return &state.font;
    }
    return nullptr;
}

// The surface a DC draws on (the selected bitmap's for a memory DC), or null.
Surface* TargetSurface(const DcObject& dc) {
    if (dc.kind == DcObject::Kind::Surface) {
        return dc.windowSurface;
    }
    return BitmapSurface(dc.state.bitmap);
}

}  // namespace

DcObject* FindDc(HDC dc) {
    return Find<DcObject>(dc);
}

POINT LogicalToSurfaceOffset(const DcObject& dc) {
    return POINT{dc.origin.x + dc.state.viewportOrigin.x, dc.origin.y + dc.state.viewportOrigin.y};
}

std::optional<DrawTarget> ResolveTarget(HDC handle) {
    DcObject* dc = FindDc(handle);
    if (dc == nullptr) {
        return std::nullopt;
    }
    Surface* surface = TargetSurface(*dc);
    if (surface == nullptr) {
        return std::nullopt;
    }
    RECT clip{0, 0, surface->width, surface->height};
    if (dc->windowClip) {
        clip = IntersectRects(clip, *dc->windowClip);
    }
    if (dc->state.clip) {
        clip = IntersectRects(clip, *dc->state.clip);
    }
    POINT offset = LogicalToSurfaceOffset(*dc);
    return DrawTarget{dc, surface, offset.x, offset.y, clip};
}

HDC CreateSurfaceDC(Surface* surface, POINT origin, RECT clip) {
    if (surface == nullptr) {
        return nullptr;
    }
    DcObject dc;
    dc.kind = DcObject::Kind::Surface;
    dc.windowSurface = surface;
    dc.origin = origin;
    dc.windowClip = clip;
    dc.state = InitialState(false);
    return NewDc(std::move(dc));
}

void DestroySurfaceDC(HDC handle) {
    DcObject* dc = FindDc(handle);
    if (dc != nullptr && dc->kind == DcObject::Kind::Surface) {
        ReleaseDc(handle, *dc);
    }
}

}  // namespace ce::gdi

using namespace ce::gdi;

// Any DC (or none) is compatible: every surface of the device is 24-bit.
HDC CreateCompatibleDC(HDC dc) {
    if (dc != nullptr && FindDc(dc) == nullptr) {
        return nullptr;
    }
    DcObject memory;
    memory.state = InitialState(true);
    return NewDc(std::move(memory));
}

BOOL DeleteDC(HDC handle) {
    DcObject* dc = FindDc(handle);
    if (dc == nullptr || dc->kind != DcObject::Kind::Memory) {
        return FALSE;
    }
    ReleaseDc(handle, *dc);
    return TRUE;
}

HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
    DcObject* dc = FindDc(handle);
    TableEntry* selected = FindEntry(object);
    if (dc == nullptr || selected == nullptr) {
        return nullptr;
    }
    HGDIOBJ* slot = SlotFor(dc->state, selected->object);
    if (slot == nullptr) {
        return nullptr;
    }
    if (slot == &dc->state.bitmap) {
        // A bitmap goes into one memory DC at a time; window DCs draw on their window.
        if (dc->kind != DcObject::Kind::Memory ||
            (selected->owner != nullptr && selected->owner != handle)) {
            return nullptr;
        }
    }
    HGDIOBJ previous = *slot;
    if (previous == object) {
        return previous;
    }
    AddSelection(*selected, handle);
    DropSelection(previous);
    *slot = object;
    return previous;
}

int SaveDC(HDC handle) {
    DcObject* dc = FindDc(handle);
    if (dc == nullptr) {
        return 0;
    }
    dc->saved.push_back(dc->state);
    AddSelections(dc->state, handle);
    return static_cast<int>(dc->saved.size());
}

// `saved` is a level SaveDC returned, or negative: that many levels back from the top.
BOOL RestoreDC(HDC handle, int saved) {
    DcObject* dc = FindDc(handle);
    if (dc == nullptr) {
        return FALSE;
    }
    int depth = static_cast<int>(dc->saved.size());
    int level = saved < 0 ? depth + 1 + saved : saved;
    if (saved == 0 || level < 1 || level > depth) {
        return FALSE;
    }
    DropSelections(dc->state);
    dc->state = dc->saved[level - 1];
    for (int index = level; index < depth; ++index) {
        DropSelections(dc->saved[index]);
    }
    // The restored state's own reference moves from the saved copy to the current state.
    dc->saved.resize(level - 1);
    return TRUE;
}
