// The screen: the navigation bar, then the shown top-level windows from the bottom up, each
// from its own surface, so that menus, message boxes and the input panel lie on top.
#include <algorithm>

#include "shell/navbar.h"
#include "user/host_input.h"
#include "user/internal.h"

namespace ce::user {
namespace {

struct Compositor {
    gdi::Surface navBar;
    std::vector<uint32_t> lastFrame;
};

Compositor& TheCompositor() {
    static Compositor compositor;
    return compositor;
}

void CopySurface(const gdi::Surface& from, int left, int top, std::vector<uint32_t>& screen) {
    int x0 = std::max(0, left);
    int x1 = std::min(kScreenWidth, left + from.width);
    int y0 = std::max(0, top);
    int y1 = std::min(kScreenHeight, top + from.height);
    if (x0 >= x1 || y0 >= y1 ||
        from.pixels.size() < static_cast<size_t>(from.width) * static_cast<size_t>(from.height)) {
        return;
    }
    for (int y = y0; y < y1; ++y) {
        const uint32_t* row = from.pixels.data() + static_cast<size_t>(y - top) * from.width;
        std::copy(row + (x0 - left), row + (x1 - left),
                  screen.begin() + static_cast<ptrdiff_t>(y) * kScreenWidth + x0);
    }
}

}  // namespace

bool ComposeScreen(std::vector<uint32_t>& pixels) {
    Compositor& compositor = TheCompositor();
    pixels.assign(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0x00FFFFFF);
    shell::DrawNavBar(compositor.navBar);
    CopySurface(compositor.navBar, 0, 0, pixels);
    // Bottom to top, so that the topmost window is copied last.
    const std::vector<HWND>& windows = TopLevelWindows();
    for (auto handle = windows.rbegin(); handle != windows.rend(); ++handle) {
        const Window* window = LookUp(*handle);
        if (window->IsVisible() && window->surface) {
            CopySurface(*window->surface, window->rect.left, window->rect.top, pixels);
        }
    }
    bool changed = pixels != compositor.lastFrame;
    if (changed) {
        compositor.lastFrame = pixels;
    }
    return changed;
}

}  // namespace ce::user
