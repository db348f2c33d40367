// SPDX-License-Identifier: MIT
// The screen: the navigation bar, then the shown top-level windows from the bottom up, each
// from its own surface, so that menus, message boxes and the input panel lie on top. There is
// one screen buffer: each row is composed apart and only the runs of it that changed are
// copied in and reported.
#include "host/compositor.h"

#include <algorithm>
#include <array>

#include "host/changed_region.h"
#include "shell/navbar.h"
#include "user/internal.h"
#include "user/screen_layout.h"

namespace ce::host {
namespace {

// A surface and where its top-left pixel lies on the screen.
struct Layer {
    const gdi::Surface* surface;
    int left;
    int top;
};

struct Compositor {
    gdi::Surface navBar;
    std::vector<uint32_t> screen;
    ChangedRegion changed;
    std::vector<Layer> layers;  // bottom to top, kept to spare an allocation a frame
    bool composedOnce = false;
};

Compositor& TheCompositor() {
    static Compositor compositor;
    return compositor;
}

bool Complete(const gdi::Surface& surface) {
    return surface.pixels.size() >=
           static_cast<size_t>(surface.width) * static_cast<size_t>(surface.height);
}

// The layers of the screen, from the bottom up: the navigation bar, then the shown top-level
// windows, topmost last.
void CollectLayers(Compositor& compositor) {
    compositor.layers.clear();
    shell::DrawNavBar(compositor.navBar);
    compositor.layers.push_back({&compositor.navBar, 0, 0});
    const std::vector<HWND>& windows = user::TopLevelWindows();
    for (auto handle = windows.rbegin(); handle != windows.rend(); ++handle) {
        const user::Window* window = user::LookUp(*handle);
        if (window->IsVisible() && window->surface && Complete(*window->surface)) {
            compositor.layers.push_back(
                {window->surface.get(), window->rect.left, window->rect.top});
        }
    }
}

bool OnRow(const Layer& layer, int y) {
    return y >= layer.top && y < layer.top + layer.surface->height &&
           std::max(0, layer.left) < std::min(kScreenWidth, layer.left + layer.surface->width);
}

bool CoversRow(const Layer& layer, int y) {
    return OnRow(layer, y) && layer.left <= 0 && layer.left + layer.surface->width >= kScreenWidth;
}

// The row of the screen from the layers that lie on it, from the topmost one that covers it
// whole (what lies below that one cannot show), or from white.
void ComposeRow(const std::vector<Layer>& layers, int y, std::span<uint32_t> row) {
    size_t first = layers.size();
    while (first > 0 && !CoversRow(layers[first - 1], y)) {
        --first;
    }
    if (first == 0) {
        std::fill(row.begin(), row.end(), 0x00FFFFFF);
    } else {
        --first;
    }
    for (size_t i = first; i < layers.size(); ++i) {
        const Layer& layer = layers[i];
        if (!OnRow(layer, y)) {
            continue;
        }
        const gdi::Surface& from = *layer.surface;
        int x0 = std::max(0, layer.left);
        int x1 = std::min(kScreenWidth, layer.left + from.width);
        const uint32_t* source = from.pixels.data() +
                                 static_cast<size_t>(y - layer.top) * from.width +
                                 (x0 - layer.left);
        std::copy(source, source + (x1 - x0), row.begin() + x0);
    }
}

// Copies the runs of `row` that differ from `screenRow` in, and reports them; runs closer than
// kJoinedGap go as one.
void TakeChangedRuns(std::span<const uint32_t> row, std::span<uint32_t> screenRow, int y,
                     ChangedRegion& changed) {
    // Most rows of most frames are unchanged: one comparison of the whole row says so.
    if (std::equal(row.begin(), row.end(), screenRow.begin())) {
        return;
    }
    int x = 0;
    while (x < kScreenWidth) {
        while (x < kScreenWidth && row[x] == screenRow[x]) {
            ++x;
        }
        if (x == kScreenWidth) {
            return;
        }
        int left = x;
        int right = x + 1;  // one past the last changed pixel seen
        for (++x; x < kScreenWidth && x < right + kJoinedGap; ++x) {
            if (row[x] != screenRow[x]) {
                right = x + 1;
            }
        }
        std::copy(row.begin() + left, row.begin() + right, screenRow.begin() + left);
        changed.AddRun(y, left, right);
        x = right;
    }
}

}  // namespace

ScreenUpdate ComposeScreen() {
    Compositor& compositor = TheCompositor();
    compositor.screen.resize(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0x00FFFFFF);
    compositor.changed.Clear();
    CollectLayers(compositor);
    std::array<uint32_t, kScreenWidth> row;
    for (int y = 0; y < kScreenHeight; ++y) {
        ComposeRow(compositor.layers, y, row);
        std::span<uint32_t> screenRow(
            compositor.screen.data() + static_cast<size_t>(y) * kScreenWidth, kScreenWidth);
        TakeChangedRuns(row, screenRow, y, compositor.changed);
    }
    compositor.changed.Finish();
    static constexpr RECT kWholeScreen{0, 0, kScreenWidth, kScreenHeight};
    std::span<const RECT> changed = compositor.changed.Rectangles();
    if (!compositor.composedOnce) {
        compositor.composedOnce = true;
        changed = std::span<const RECT>(&kWholeScreen, 1);
    }
    return {compositor.screen, changed};
}

}  // namespace ce::host
