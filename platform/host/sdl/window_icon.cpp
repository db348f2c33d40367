// SPDX-License-Identifier: MIT
// SDL takes one icon picture; on X11 the window's _NET_WM_ICON property is then written with
// all of them, which is how X11 desktops learn several sizes.
#include "host/sdl/window_icon.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "ce/kernel.h"
#include "gdi/pixel_art.h"
#include "kernel/modules.h"

namespace ce::host {

namespace {

constexpr UINT kProgramIconId = 101;
// The largest picture is also offered at these multiples, nearest-neighbour.
constexpr int kEnlargements[] = {2, 4};

struct IconPicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;  // row by row, transparent pixels with alpha 0
};

// Returns an empty list when the resource or its image table is absent, which SetProgramWindowIcon
// takes as nothing to set.
std::vector<IconPicture> ProgramIconPictures() {
    auto* icon = static_cast<const CeIconData*>(
        kernel::FindResourceData(kernel::ProgramModule(), RT_GROUP_ICON, kProgramIconId));
    std::vector<IconPicture> pictures;
    for (int i = 0; icon && icon->images && i < icon->imageCount; ++i) {
        std::vector<bool> transparent;
        std::optional<gdi::Surface> surface = gdi::SurfaceFromData(icon->images[i], &transparent);
        // A picture that cannot be turned into a surface is dropped alone; the others are still
        // offered.
        if (!surface) {
            continue;
        }
        IconPicture picture{surface->width, surface->height, {}};
        for (size_t index = 0; index < surface->pixels.size(); ++index) {
            // The pixel's own top byte is discarded and alpha comes from the mask alone:
            // 0x00123456 becomes 0xFF123456 when opaque and stays 0x00123456 when transparent.
            picture.argb.push_back((transparent[index] ? 0u : 0xFF000000u) |
                                   (surface->pixels[index] & 0x00FFFFFFu));
        }
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

// Needs a factor of at least 1, since the loops divide by it.
IconPicture Enlarged(const IconPicture& picture, int factor) {
    IconPicture large{picture.width * factor, picture.height * factor, {}};
    large.argb.reserve(static_cast<size_t>(large.width) * large.height);
    for (int y = 0; y < large.height; ++y) {
        for (int x = 0; x < large.width; ++x) {
            // Integer division repeats each source pixel in a square block. With factor 2 and a
            // source 16 wide, x = 5, y = 3 reads column 2 of row 1, index 18.
            large.argb.push_back(
                picture.argb[static_cast<size_t>(y / factor) * picture.width + x / factor]);
        }
    }
    return large;
}

void SetSdlIcon(SDL_Window* window, IconPicture& picture) {
    // The surface borrows the picture's pixels instead of copying them, so the picture must stay
    // alive and unchanged until the surface is freed. SDL keeps its own copy of the icon.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(picture.argb.data(), picture.width, picture.height, 32,
                                           picture.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface) {
        SDL_SetWindowIcon(window, surface);
        SDL_FreeSurface(surface);
    }
}

// _NET_WM_ICON: for each picture its width, its height and its ARGB pixels, each one CARDINAL
// (a long on the client side, whatever its size).
void SetX11Icons(SDL_Window* window, const std::vector<IconPicture>& pictures) {
    SDL_SysWMinfo info;
    // SDL requires the version to be filled in before the query, which otherwise fails.
    SDL_VERSION(&info.version);
    // On other systems, such as Wayland, the icon given to SDL is the only one.
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    // Xlib reads format 32 data as an array of longs, even where a long has 64 bits, so the pixels
    // are widened here. A 16 by 16 picture takes 2 + 256 elements, and the count passed below is
    // in elements, not bytes.
    std::vector<unsigned long> data;
    for (const IconPicture& picture : pictures) {
        data.push_back(static_cast<unsigned long>(picture.width));
        data.push_back(static_cast<unsigned long>(picture.height));
        data.insert(data.end(), picture.argb.begin(), picture.argb.end());
    }
    Display* display = info.info.x11.display;
    Atom property = XInternAtom(display, "_NET_WM_ICON", False);
    XChangeProperty(display, info.info.x11.window, property, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()),
                    static_cast<int>(data.size()));
    // Xlib buffers requests; this sends the change now instead of with some later call.
    XFlush(display);
}

}  // namespace

void SetProgramWindowIcon(SDL_Window* window) {
    std::vector<IconPicture> pictures = ProgramIconPictures();
    if (pictures.empty()) {
        return;
    }
    // Compares by area; among equals the first in the group wins.
    auto largest = std::max_element(pictures.begin(), pictures.end(),
                                    [](const IconPicture& a, const IconPicture& b) {
                                        return a.width * a.height < b.width * b.height;
                                    });
    // A copy, because the push_back calls below may reallocate the vector and leave `largest`
    // dangling.
    IconPicture base = *largest;
    SetSdlIcon(window, base);
    for (int factor : kEnlargements) {
        pictures.push_back(Enlarged(base, factor));
    }
    // Comes after SetSdlIcon because it replaces the whole property, including what SDL wrote
    // there.
    SetX11Icons(window, pictures);
}

}  // namespace ce::host
