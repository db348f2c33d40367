// SPDX-License-Identifier: MIT
// Runs of text inside the drawing layer: UTF-16 decoding, measuring and drawing one line of
// glyphs onto a surface.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gdi/dc.h"
#include "gdi/fonts.h"

namespace ce::gdi {

// UTF-16 to code points; an unpaired surrogate becomes U+FFFD.
std::u32string DecodeUtf16(std::u16string_view text);

// The pen advance of each character of a run.
std::vector<int> RunAdvances(FontInstance& font, std::u32string_view text);
int MeasureRun(FontInstance& font, std::u32string_view text);

// How a run is drawn: colour, the clip (surface coordinates, inside the surface) and optional
// per-character advances.
struct RunStyle {
    uint32_t colour = 0;
    RECT clip{};
    bool underline = false;
    const int* advances = nullptr;
};
// Draws a run with the top of its cell at surface (x, top); returns the pen position after it.
int DrawRun(Surface& surface, FontInstance& font, std::u32string_view text, int x, int top,
            const RunStyle& style);
// Underlines the pixels from x to right below the baseline of a cell whose top is `top`.
void DrawUnderline(Surface& surface, FontInstance& font, int x, int right, int top,
                   const RunStyle& style);

}  // namespace ce::gdi
