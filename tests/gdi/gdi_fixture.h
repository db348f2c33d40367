// SPDX-License-Identifier: MIT
// A drawing fixture for the GDI tests: a window-like surface with a DC on it, and helpers to
// read and fill its pixels.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ce/gdi.h"
#include "gdi/surface.h"

namespace gdi_test {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;

// A surface with a DC that covers all of it.
class SurfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface_.Resize(kWidth, kHeight, kWhite);
        dc_ = ce::gdi::CreateSurfaceDC(&surface_, POINT{0, 0}, RECT{0, 0, kWidth, kHeight});
        ASSERT_NE(dc_, nullptr);
    }
    void TearDown() override { ce::gdi::DestroySurfaceDC(dc_); }

    uint32_t At(int x, int y) const { return surface_.pixels[static_cast<size_t>(y) * kWidth + x]; }
    void Put(int x, int y, uint32_t pixel) {
        surface_.pixels[static_cast<size_t>(y) * kWidth + x] = pixel;
    }
    // Fills the surface with a pattern in which every pixel differs from its neighbours.
    void FillPattern() {
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                Put(x, y, static_cast<uint32_t>((x * 7 + y * 131) * 2654435761u) & 0xFFFFFF);
            }
        }
    }
    // How many pixels of the rectangle are not `pixel`.
    int CountOther(const RECT& r, uint32_t pixel) const {
        int count = 0;
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                count += At(x, y) != pixel;
            }
        }
        return count;
    }
    int CountOtherOutside(const RECT& r, uint32_t pixel) const {
        int count = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
                count += !inside && At(x, y) != pixel;
            }
        }
        return count;
    }

    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;
    ce::gdi::Surface surface_;
    HDC dc_ = nullptr;
};

// A memory DC with a compatible bitmap selected, removed again at the end of the scope.
class MemoryBitmap {
public:
    MemoryBitmap(int width, int height)
        : dc_(CreateCompatibleDC(nullptr)), bitmap_(CreateCompatibleBitmap(dc_, width, height)) {
        previous_ = SelectObject(dc_, bitmap_);
    }
    ~MemoryBitmap() {
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    MemoryBitmap(const MemoryBitmap&) = delete;
    MemoryBitmap& operator=(const MemoryBitmap&) = delete;

    HDC dc() const { return dc_; }
    HGDIOBJ bitmap() const { return bitmap_; }
    ce::gdi::Surface& surface() const { return *ce::gdi::BitmapSurface(bitmap_); }

private:
    HDC dc_;
    HGDIOBJ bitmap_;
    HGDIOBJ previous_ = nullptr;
};

}  // namespace gdi_test
