// SPDX-License-Identifier: MIT
// Picture lists: pictures of one size cut from bitmaps, each with its transparent pixels when
// the list is masked, drawn by index (the tree view's item pictures, for example).
#include <memory>
#include <unordered_map>
#include <vector>

#include "ce/controls.h"
#include "ce/gdi.h"
#include "gdi/surface.h"

namespace {

// Keeps picture lists in one static table that maps each handle to the list it owns, and draws
// their pictures pixel by pixel. A list starts empty with a fixed picture size.
// ImageList_AddMasked cuts a bitmap into pictures of that size and settles each pixel's
// transparency once, and ImageList_Draw then paints just the opaque pixels. Functions that take a
// handle look it up in the table first, so an unknown or destroyed handle gives a failure value or
// zero.
struct Picture {
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, row by row
    std::vector<bool> transparent;
};

struct ImageList {
    int width = 0;
    int height = 0;
    // Fixed at creation. When false, CutPicture marks no pixel transparent, not even one that
    // matches the mask colour.
    bool masked = false;
    std::vector<Picture> pictures;
};

std::unordered_map<HIMAGELIST, std::unique_ptr<ImageList>>& Lists() {
    static std::unordered_map<HIMAGELIST, std::unique_ptr<ImageList>> lists;
    return lists;
}

ImageList* Find(HIMAGELIST handle) {
    auto found = Lists().find(handle);
    return found == Lists().end() ? nullptr : found->second.get();
}

Picture CutPicture(const ce::gdi::Surface& source, int left, const ImageList& list,
                   uint32_t maskPixel) {
    Picture picture;
    size_t size = static_cast<size_t>(list.width) * static_cast<size_t>(list.height);
    picture.pixels.reserve(size);
    picture.transparent.reserve(size);
    for (int y = 0; y < list.height; ++y) {
        for (int x = 0; x < list.width; ++x) {
            // A bitmap shorter than the list's height has no pixels for the lower rows. Those are
            // filled with the mask colour, and are transparent if the list is masked.
            bool inside = y < source.height && left + x < source.width;
            uint32_t pixel = inside ? source.pixels[static_cast<size_t>(y) * source.width +
                                                    static_cast<size_t>(left + x)]
                                    : maskPixel;
            picture.pixels.push_back(pixel);
            picture.transparent.push_back(list.masked && (!inside || pixel == maskPixel));
        }
    }
    return picture;
}

}  // namespace

CE_API HIMAGELIST ImageList_Create(int width, int height, UINT flags, int initial, int grow) {
    if (width <= 0 || height <= 0 || initial < 0 || grow < 0) {
        return nullptr;
    }
    auto list = std::make_unique<ImageList>();
    list->width = width;
    list->height = height;
    list->masked = (flags & ILC_MASK) != 0;
    // Only sets memory aside: the image count stays 0 until pictures are added.
    list->pictures.reserve(static_cast<size_t>(initial));
    // The handle is the list's own address. It has to be taken before the move below, which leaves
    // `list` null.
    auto handle = reinterpret_cast<HIMAGELIST>(list.get());
    Lists().emplace(handle, std::move(list));
    return handle;
}

CE_API BOOL ImageList_Destroy(HIMAGELIST handle) {
    // Erasing the entry also frees the list and its pictures, since the table holds the owning
    // pointer.
    return Lists().erase(handle) ? TRUE : FALSE;
}

CE_API int ImageList_AddMasked(HIMAGELIST handle, HGDIOBJ bitmap, COLORREF mask) {
    ImageList* list = Find(handle);
    const ce::gdi::Surface* source = ce::gdi::BitmapSurface(bitmap);
    if (!list || !source || source->width < list->width) {
        return -1;
    }
    int first = static_cast<int>(list->pictures.size());
    uint32_t maskPixel = ce::gdi::PixelFromColorRef(mask);
    // Takes whole pictures only. With 16-pixel pictures a 40-pixel bitmap gives two, at 0 and 16;
    // the 8 columns left over are ignored.
    for (int left = 0; left + list->width <= source->width; left += list->width) {
        list->pictures.push_back(CutPicture(*source, left, *list, maskPixel));
    }
    return first;
}

CE_API int ImageList_GetImageCount(HIMAGELIST handle) {
    ImageList* list = Find(handle);
    return list ? static_cast<int>(list->pictures.size()) : 0;
}

CE_API BOOL ImageList_GetIconSize(HIMAGELIST handle, int* width, int* height) {
    ImageList* list = Find(handle);
    if (!list || !width || !height) {
        return FALSE;
    }
    *width = list->width;
    *height = list->height;
    return TRUE;
}

CE_API BOOL ImageList_Draw(HIMAGELIST handle, int index, HDC dc, int x, int y, UINT) {
    ImageList* list = Find(handle);
    if (!list || index < 0 || index >= static_cast<int>(list->pictures.size())) {
        return FALSE;
    }
    const Picture& picture = list->pictures[static_cast<size_t>(index)];
    for (int row = 0; row < list->height; ++row) {
        for (int column = 0; column < list->width; ++column) {
            // Same row-by-row order as CutPicture: at width 16, row 2, column 3 is entry 35.
            size_t at = static_cast<size_t>(row) * list->width + static_cast<size_t>(column);
            if (!picture.transparent[at]) {
                SetPixel(dc, x + column, y + row, ce::gdi::ColorRefFromPixel(picture.pixels[at]));
            }
        }
    }
    return TRUE;
}
