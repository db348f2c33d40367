// SPDX-License-Identifier: MIT
// The dialog manager's inside: a dialog template read into plain records, and dialog units
// turned into pixels with the dialog font's base units (6x13 pixels).
#pragma once

#include <string>
#include <vector>

#include "ce/resources.h"
#include "ce/user.h"

namespace ce::user::dialog {

inline constexpr int kBaseUnitX = 6;
inline constexpr int kBaseUnitY = 13;

// x pixels = DLU * 6 / 4, y pixels = DLU * 13 / 8.
inline int HorizontalPixels(int units) {
    return units * kBaseUnitX / 4;
}
inline int VerticalPixels(int units) {
    return units * kBaseUnitY / 8;
}

struct ControlRecord {
    int id = 0;
    std::u16string className;
    std::u16string text;
    int resourceId = 0;  // the icon or bitmap of a static picture, 0 for none
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT pixels{};  // in the dialog's client coordinates
};

struct DialogRecord {
    DWORD style = 0;
    DWORD exStyle = 0;
    POINT origin{};  // in dialog units, as the template gives it
    SIZE size{};     // in pixels
    std::u16string caption;
    std::u16string fontFace;
    int fontPointSize = 0;
    std::vector<ControlRecord> controls;
};

DialogRecord ReadTemplate(const CeDialogTemplate& dialogTemplate);

// The font height in pixels for a point size on the 96-dpi device, negative as LOGFONTW
// gives a character height.
int FontHeightForPoints(int points);

}  // namespace ce::user::dialog
