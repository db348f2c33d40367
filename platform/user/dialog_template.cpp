// SPDX-License-Identifier: MIT
// Reading a dialog template into the dialog manager's plain records, in pixels.
#include "user/dialog.h"

namespace ce::user::dialog {
namespace {

std::u16string CopyText(const WCHAR* text) {
    // A null pointer becomes an empty string, because building a std::u16string from null is
    // undefined.
    return text ? std::u16string(text) : u"";
}

RECT PixelsOf(short x, short y, short width, short height) {
    // Position and size are converted apart and then added, so controls of equal size in units
    // stay equal in pixels wherever they stand. With x 1 and width 3, left is 1 and the width 4,
    // giving right 5; converting the right edge 4 directly would give 6.
    int left = HorizontalPixels(x);
    int top = VerticalPixels(y);
    return {left, top, left + HorizontalPixels(width), top + VerticalPixels(height)};
}

}  // namespace

DialogRecord ReadTemplate(const CeDialogTemplate& dialogTemplate) {
    DialogRecord record;
    record.style = dialogTemplate.style;
    record.exStyle = dialogTemplate.exStyle;
    record.origin = {dialogTemplate.x, dialogTemplate.y};
    record.size = {HorizontalPixels(dialogTemplate.cx), VerticalPixels(dialogTemplate.cy)};
    record.caption = CopyText(dialogTemplate.caption);
    record.fontFace = CopyText(dialogTemplate.fontFace);
    record.fontPointSize = dialogTemplate.fontPointSize;
    // Without an item array the count is taken as 0, whatever itemCount says.
    int count = dialogTemplate.items ? dialogTemplate.itemCount : 0;
    for (int index = 0; index < count; ++index) {
        const CeDialogItem& item = dialogTemplate.items[index];
        ControlRecord control;
        control.id = item.id;
        control.className = CopyText(item.className);
        control.text = CopyText(item.text);
        control.resourceId = item.resourceId;
        control.style = item.style;
        control.exStyle = item.exStyle;
        control.pixels = PixelsOf(item.x, item.y, item.cx, item.cy);
        record.controls.push_back(std::move(control));
    }
    return record;
}

int FontHeightForPoints(int points) {
    // Adding 36, half the divisor, rounds a positive size to the nearest pixel: 8 points give 804
    // / 72 = 11, hence -11.
    return -((points * 96 + 36) / 72);
}

}  // namespace ce::user::dialog
