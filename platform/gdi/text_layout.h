// SPDX-License-Identifier: MIT
// Lays text out in lines for DrawTextW: line breaks, prefix characters, word wrap, tabs and
// the end ellipsis.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gdi/fonts.h"

namespace ce::gdi {

struct TextLine {
    std::u32string text;
    std::vector<bool> underlined;  // one flag a character: it followed a prefix '&'
    int width = 0;
};

// The lines of `text` in a rectangle `width` pixels wide, with the DT_ flags of `format`.
std::vector<TextLine> LayoutText(FontInstance& font, std::u32string_view text, UINT format,
                                 int width);

// The pen advance of each character of a line, tabs expanded when `format` asks for it.
std::vector<int> LineAdvances(FontInstance& font, std::u32string_view text, UINT format);

}  // namespace ce::gdi
