// SPDX-License-Identifier: MIT
// What the idle desktop window gives back: after the rasterizer, the heap's free pages and the
// stack below the caller have gone, text still draws as before, deep calls included.
#include "host/idle_memory.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "ce/gdi.h"
#include "gdi/fonts.h"
#include "gdi/surface.h"

namespace ce::host {
namespace {

// The pixels of `text` drawn in Tahoma at `pixels` per em on a white 80x40 surface.
std::vector<uint32_t> Drawn(std::u16string_view text, LONG pixels) {
    gdi::Surface surface;
    surface.Resize(80, 40, 0x00FFFFFF);
    HDC dc = gdi::CreateSurfaceDC(&surface, POINT{0, 0}, RECT{0, 0, 80, 40});
    LOGFONTW logFont{};
    logFont.lfHeight = -pixels;
    std::u16string_view face = u"Tahoma";
    std::copy(face.begin(), face.end(), logFont.lfFaceName);
    HFONT font = CreateFontIndirectW(&logFont);
    HGDIOBJ previous = SelectObject(dc, font);
    ExtTextOutW(dc, 2, 2, 0, nullptr, text.data(), static_cast<UINT>(text.size()), nullptr);
    SelectObject(dc, previous);
    DeleteObject(font);
    gdi::DestroySurfaceDC(dc);
    return surface.pixels;
}

TEST(IdleMemoryTest, TextDrawsAsBeforeOnceTheRasterizerAndItsStackAreReleased) {
    std::vector<uint32_t> omega = Drawn(u"\u03a9", 17);
    ASSERT_TRUE(gdi::FontRasterizerLoaded());
    ReleaseIdleMemory();
    EXPECT_FALSE(gdi::FontRasterizerLoaded());
    ReleaseIdleMemory();

    // A size not drawn before loads FreeType again and runs the autohinter's deep calls over
    // the stack pages just released.
    std::vector<uint32_t> larger = Drawn(u"\u03a9", 19);
    EXPECT_NE(larger, omega);
    EXPECT_EQ(Drawn(u"\u03a9", 17), omega);
    ReleaseIdleMemory();
    EXPECT_EQ(Drawn(u"\u03a9", 19), larger);
}

}  // namespace
}  // namespace ce::host
