// SPDX-License-Identifier: MIT
// Icons: LoadIconW from icon groups of pixel art (spaces are transparent), DestroyIcon and
// DrawIconEx, which picks the image nearest the size asked for.
#include <cstdlib>

#include "ce/kernel.h"
#include "ce/user.h"
#include "gdi/dc.h"
#include "gdi/geometry.h"
#include "gdi/pixel_art.h"
#include "gdi/raster.h"
#include "kernel/modules.h"

namespace {

using namespace ce::gdi;

// Loading turns each picture of an icon group into a colour surface plus one opacity flag a pixel,
// and the finished icon goes into the shared handle table, where it stays until its handle is
// destroyed. Drawing looks the handle up again, settles the final size, picks the closest image
// and copies its opaque pixels, scaled, into the clipped target. Loading and drawing choose an
// image by the same distance measure, so an icon drawn at its default image's own size uses an
// image of exactly that size.
constexpr int kDefaultIconSize = 32;

// The distance is the width difference plus the height difference. Only a strictly smaller
// distance replaces the best, so a tie keeps the earlier image: for 32x32, images of 48x48 and
// 16x16 both score 32 and the first one listed wins. An empty list yields 0, which is no valid
// index, so callers need at least one image.
size_t NearestImage(const IconObject& icon, int width, int height) {
    size_t best = 0;
    int bestDistance = -1;
    for (size_t index = 0; index < icon.images.size(); ++index) {
        const Surface& image = icon.images[index].colour;
        int distance = std::abs(image.width - width) + std::abs(image.height - height);
        if (bestDistance < 0 || distance < bestDistance) {
            best = index;
            bestDistance = distance;
        }
    }
    return best;
}

std::optional<IconObject> IconFromData(const CeIconData& data) {
    // Refusing an empty group here is what lets DrawIconEx index the image list without checking
    // it.
    if (data.images == nullptr || data.imageCount <= 0) {
        return std::nullopt;
    }
    IconObject icon;
    for (int index = 0; index < data.imageCount; ++index) {
        IconImage image;
        std::vector<bool> transparent;
        std::optional<Surface> colour = SurfaceFromData(data.images[index], &transparent);
        // One malformed picture rejects the whole icon; no partial group is kept.
        if (!colour) {
            return std::nullopt;
        }
        image.colour = std::move(*colour);
        image.opaque.resize(transparent.size());
        for (size_t pixel = 0; pixel < transparent.size(); ++pixel) {
            image.opaque[pixel] = !transparent[pixel];
        }
        icon.images.push_back(std::move(image));
    }
    icon.defaultImage = static_cast<int>(NearestImage(icon, kDefaultIconSize, kDefaultIconSize));
    return icon;
}

// Draws `image` scaled (nearest pixel) into the surface rectangle `area`, skipping
// transparent pixels and everything outside `clip`.
void DrawIconImage(const DrawTarget& target, const IconImage& image, const RECT& area) {
    int width = area.right - area.left;
    int height = area.bottom - area.top;
    RECT visible = IntersectRects(area, target.clip);
    for (int y = visible.top; y < visible.bottom; ++y) {
        // Source positions are measured from `area`, not from `visible`, so clipping cuts the
        // picture without shifting it. Multiplying before dividing keeps the fraction: row 5 of a
        // 16-pixel image drawn 32 high reads source row 5 * 16 / 32 = 2. A zero height never
        // reaches the division, because `visible` is then empty.
        int sourceY = (y - area.top) * image.colour.height / height;
        for (int x = visible.left; x < visible.right; ++x) {
            int sourceX = (x - area.left) * image.colour.width / width;
            size_t index = static_cast<size_t>(sourceY) * image.colour.width + sourceX;
            if (image.opaque[index]) {
                PixelAt(*target.surface, x, y) = image.colour.pixels[index];
            }
        }
    }
}

}  // namespace

HICON LoadIconW(HINSTANCE module, LPCWSTR name) {
    // Only integer resource ids are looked up; a name given as a string fails.
    if (!IS_INTRESOURCE(name)) {
        return nullptr;
    }
    UINT id = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name));
    const auto* data =
        static_cast<const CeIconData*>(ce::kernel::FindResourceData(module, RT_GROUP_ICON, id));
    if (data == nullptr) {
        return nullptr;
    }
    std::optional<IconObject> icon = IconFromData(*data);
    if (!icon) {
        return nullptr;
    }
    // Each successful call adds a new table entry, even for the same id, so each handle needs its
    // own DestroyIcon.
    return reinterpret_cast<HICON>(AddObject(GdiObject(std::move(*icon))));
}

BOOL DestroyIcon(HICON icon) {
    // RemoveObject takes any kind of object, so the kind is checked first to keep a brush or
    // bitmap handle from being deleted here.
    if (Find<IconObject>(icon) == nullptr) {
        return FALSE;
    }
    return RemoveObject(icon) ? TRUE : FALSE;
}

// Width or height 0 takes the size of the icon's own image. With a `flicker` brush the area
// is filled with it first, as if the icon were composed off screen on that background.
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT /*step*/,
                HBRUSH flicker, UINT /*flags*/) {
    std::optional<DrawTarget> target = ResolveTarget(dc);
    const IconObject* object = Find<IconObject>(icon);
    if (!target || object == nullptr || width < 0 || height < 0) {
        return FALSE;
    }
    const Surface& own = object->images[static_cast<size_t>(object->defaultImage)].colour;
    // Each zero is replaced on its own: width 0 and height 16 with a 32x32 default image give
    // 32x16. This has to come before NearestImage, which would otherwise measure distances from 0.
    if (width == 0) {
        width = own.width;
    }
    if (height == 0) {
        height = own.height;
    }
    const IconImage& image = object->images[NearestImage(*object, width, height)];
    RECT area = OffsetRectBy(RECT{x, y, x + width, y + height}, target->offsetX, target->offsetY);
    if (flicker != nullptr) {
        // A brush that yields no pixel only skips the background; the icon is still drawn.
        if (std::optional<uint32_t> pixel = BrushPixel(flicker)) {
            FillPixels(*target->surface, IntersectRects(area, target->clip), *pixel);
        }
    }
    DrawIconImage(*target, image, area);
    return TRUE;
}
