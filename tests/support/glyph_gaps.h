// SPDX-License-Identifier: MIT
// Finds glyphs that touch: a word drawn through the device's public calls, read back pixel by
// pixel, and the first two neighbouring glyphs with no background column between them.
#pragma once

#include <string>
#include <string_view>

#include "ce/windows.h"

namespace ce::test {

// The first pair of glyphs of `word` in `font` whose ink has no blank column between it, as
// "left|right", or "" when every two neighbours are apart.
std::string FirstTouchingPair(HFONT font, std::u16string_view word);

}  // namespace ce::test
