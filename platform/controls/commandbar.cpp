// SPDX-License-Identifier: MIT
// The command bar's buttons: added, changed by the tool bar messages, laid out side by side and
// drawn raised, pressed or sunken; and CommandBar_AddBitmap, which cuts bitmaps into pictures.
#include "controls/commandbar.h"

#include <algorithm>

#include "ce/kernel.h"
#include "gdi/surface.h"
#include "kernel/modules.h"
#include "user/look.h"

namespace ce::controls {
namespace {

// Pictures are squares of this size: the image list, the width of a button and the place of its
// text all depend on it.
constexpr int kPictureSize = 16;
constexpr int kSeparatorWidth = 4;
constexpr int kPictureButtonWidth = 24;  // a button with a picture and no text
constexpr int kPadding = 4;              // around a picture, and either side of a text alone
constexpr int kTextTrailing = 6;         // after the text that follows a picture
// Limits how many entries SetTooltips reads, whatever count the message gives.
constexpr size_t kMostTooltips = 256;
// The pictures are drawn on the light grey of a tool bar button; that grey lets the bar
// show through.
constexpr COLORREF kPictureBackground = RGB(198, 198, 198);

// Returns a copy, so the caller's string may go away afterwards. An index is not looked up: such a
// button simply has no text.
std::u16string TextOf(INT_PTR string) {
    // A pointer-sized value outside the range of string indices is the text itself.
    if (string < 0x10000) {
        return {};
    }
    return std::u16string(reinterpret_cast<LPCWSTR>(string));
}

}  // namespace

// The mask is what lets AddBitmap make the background grey transparent. The list starts with room
// for 20 pictures and grows by 4 at a time.
CommandBar::CommandBar(int height)
    : pictures_(ImageList_Create(kPictureSize, kPictureSize, ILC_COLOR | ILC_MASK, 20, 4)),
      height_(height) {}

CommandBar::~CommandBar() {
    ImageList_Destroy(pictures_);
}

void CommandBar::AddButton(ToolButton button) {
    buttons_.push_back(std::move(button));
    LayOut();
}

// An empty result means that the message is not one of the bar's and the caller has to handle it;
// a result of 0 or FALSE means that it was handled.
std::optional<LRESULT> CommandBar::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case kMsgAddBitmap:
            if (lParam == 0) {
                // Failure is -1 because 0 is a valid index of a first picture.
                return -1;
            }
            return AddBitmap(*reinterpret_cast<const AddBitmapRequest*>(lParam));
        case TB_SETTOOLTIPS:
            SetTooltips(wParam, reinterpret_cast<const LPCWSTR*>(lParam));
            return TRUE;
        case TB_ADDBUTTONS: {
            const auto* added = reinterpret_cast<const TBBUTTON*>(lParam);
            if (added == nullptr) {
                return FALSE;
            }
            // wParam is the number of entries, and the array must hold that many. The layout
            // follows once, after the last one.
            for (size_t index = 0; index < wParam; ++index) {
                const TBBUTTON& source = added[index];
                buttons_.push_back(ToolButton{source.iBitmap, source.idCommand, source.fsState,
                                              source.fsStyle, TextOf(source.iString),
                                              source.dwData});
            }
            LayOut();
            return TRUE;
        }
        case TB_BUTTONCOUNT:
            return static_cast<LRESULT>(buttons_.size());
        case TB_ENABLEBUTTON:
            // The on/off flag is in the low word of lParam; the high word is ignored.
            return SetStateBit(static_cast<int>(wParam), TBSTATE_ENABLED, LOWORD(lParam) != 0);
        case TB_CHECKBUTTON:
            return SetStateBit(static_cast<int>(wParam), TBSTATE_CHECKED, LOWORD(lParam) != 0);
        case TB_SETBUTTONINFOW:
            if (lParam == 0) {
                return FALSE;
            }
            return SetButtonInfo(static_cast<int>(wParam),
                                 *reinterpret_cast<const TBBUTTONINFOW*>(lParam));
        case TB_GETBUTTONINFOW:
            if (lParam == 0) {
                // The answer is a button's index, where 0 is valid, so failure is -1 here and not
                // FALSE as in the setter.
                return -1;
            }
            return GetButtonInfo(static_cast<int>(wParam),
                                 *reinterpret_cast<TBBUTTONINFOW*>(lParam));
        default:
            return std::nullopt;
    }
}

// Returns the index of the first new picture. A bitmap 48 pixels wide gives three: if the list
// held 5, the result is 5 and the new ones are 5 to 7. A resource that is not found gives -1.
int CommandBar::AddBitmap(const AddBitmapRequest& request) {
    const auto* data = static_cast<const CeBitmapData*>(
        kernel::FindResourceData(request.module, RT_BITMAP, static_cast<UINT>(request.bitmapId)));
    if (data == nullptr) {
        return -1;
    }
    HGDIOBJ bitmap = gdi::CreateBitmapFromData(*data);
    int first = ImageList_AddMasked(pictures_, bitmap, kPictureBackground);
    // The image list has its own copy of the pixels, so the bitmap can go.
    DeleteObject(bitmap);
    LayOut();
    return first;
}

// Replaces all earlier tips; a null array just removes them.
void CommandBar::SetTooltips(size_t count, const LPCWSTR* tips) {
    tips_.clear();
    if (tips == nullptr) {
        return;
    }
    for (size_t index = 0; index < std::min(count, kMostTooltips); ++index) {
        // A null entry keeps its place as an empty one, because TipOf finds tips by position.
        tips_.push_back(tips[index] ? std::optional<std::u16string>(tips[index]) : std::nullopt);
    }
}

// Separators are passed over, since their command number may equal that of a real button. With
// duplicates the first one wins. The pointer leads into the vector and is no longer valid once
// buttons are added.
ToolButton* CommandBar::FindCommand(int command) {
    auto found = std::find_if(buttons_.begin(), buttons_.end(), [&](const ToolButton& button) {
        return !button.IsSeparator() && button.command == command;
    });
    return found == buttons_.end() ? nullptr : &*found;
}

// No new layout is needed: the bits passed in, enabled and checked, alter a button's look and not
// its width.
LRESULT CommandBar::SetStateBit(int command, BYTE bit, bool on) {
    ToolButton* button = FindCommand(command);
    if (button == nullptr) {
        return FALSE;
    }
    button->state = on ? (button->state | bit) : (button->state & ~bit);
    return TRUE;
}

// Changes just the fields named in the mask. The button is found by its old command number; if
// TBIF_COMMAND changes it, later messages must use the new one.
LRESULT CommandBar::SetButtonInfo(int command, const TBBUTTONINFOW& info) {
    ToolButton* button = FindCommand(command);
    if (button == nullptr) {
        return FALSE;
    }
    if (info.dwMask & TBIF_TEXT) {
        button->text = info.pszText ? info.pszText : u"";
    }
    if (info.dwMask & TBIF_IMAGE) {
        button->image = info.iImage;
    }
    if (info.dwMask & TBIF_STATE) {
        button->state = info.fsState;
    }
    if (info.dwMask & TBIF_STYLE) {
        button->style = info.fsStyle;
    }
    if (info.dwMask & TBIF_LPARAM) {
        button->data = info.lParam;
    }
    if (info.dwMask & TBIF_SIZE) {
        // A width of 0 gives the button back its measured width, because LayOut uses the fixed
        // width only when it is above 0.
        button->fixedWidth = info.cx;
    }
    if (info.dwMask & TBIF_COMMAND) {
        button->command = info.idCommand;
    }
    // Text, picture, state and size can each change the width, which moves the buttons to the
    // right of this one.
    LayOut();
    return TRUE;
}

// Fills in the fixed fields whatever the mask says; the mask matters for the text alone. The
// result is the position in the bar, with separators counted.
LRESULT CommandBar::GetButtonInfo(int command, TBBUTTONINFOW& info) const {
    auto found = std::find_if(buttons_.begin(), buttons_.end(), [&](const ToolButton& button) {
        return !button.IsSeparator() && button.command == command;
    });
    if (found == buttons_.end()) {
        return -1;
    }
    info.idCommand = found->command;
    info.iImage = found->image;
    info.fsState = found->state;
    info.fsStyle = found->style;
    info.lParam = found->data;
    // The width as laid out, not the fixed width that was asked for.
    info.cx = static_cast<WORD>(found->rect.right - found->rect.left);
    if ((info.dwMask & TBIF_TEXT) && info.pszText != nullptr && info.cchText > 0) {
        // cchText includes the closing null: with room for 5, "Options" becomes "Opti" and the
        // null.
        size_t count = std::min<size_t>(found->text.size(), static_cast<size_t>(info.cchText) - 1);
        std::copy_n(found->text.begin(), count, info.pszText);
        info.pszText[count] = u'\0';
    }
    return found - buttons_.begin();
}

// Tips are counted without separators. In a bar of button, separator, button, the last has index 2
// but takes tip 1. The index should be that of a real button. The result is null beyond the list,
// and may also point to an empty entry, so callers test both.
const std::optional<std::u16string>* CommandBar::TipOf(size_t index) const {
    size_t position = 0;
    for (size_t i = 0; i < index; ++i) {
        position += buttons_[i].IsSeparator() ? 0 : 1;
    }
    return position < tips_.size() ? &tips_[position] : nullptr;
}

// A button may name a picture before its bitmap has been added. Until then it is drawn without
// one, though LayOut already keeps the room.
bool CommandBar::HasPicture(const ToolButton& button) const {
    return button.image >= 0 && button.image < ImageList_GetImageCount(pictures_);
}

// Places the buttons from left to right without gaps, each over the full height of the bar. It has
// to run after any change that affects a width, since painting, hit testing and Describe all use
// the stored rectangles.
void CommandBar::LayOut() {
    user::MeasuringDc measuring;
    int x = 0;
    for (ToolButton& button : buttons_) {
        int width = 0;
        if (!button.IsShown()) {
            // A hidden button keeps its entry but takes no room, and its empty rectangle cannot be
            // hit in ButtonAt.
            width = 0;
        } else if (button.IsSeparator()) {
            // For a separator the image field is its width in pixels, not a picture.
            width = button.image > 0 ? button.image : kSeparatorWidth;
        } else if (button.fixedWidth > 0) {
            width = button.fixedWidth;
        } else {
            bool picture = button.image >= 0;
            int text = button.text.empty() ? 0 : user::TextSize(measuring.dc(), button.text).cx;
            if (text == 0) {
                width = kPictureButtonWidth;
            } else if (picture) {
                // A text 30 pixels wide needs 4 + 16 + 4 + 30 + 6 = 60 pixels with a picture, and
                // 4 + 30 + 4 = 38 without.
                width = kPadding + kPictureSize + kPadding + text + kTextTrailing;
            } else {
                width = kPadding + text + kPadding;
            }
        }
        button.rect = RECT{x, 0, x + width, height_};
        x += width;
    }
}

// Draws the buttons but not the bar behind them. Without a pressed button the optional is empty
// and equals no index.
void CommandBar::Paint(HDC dc, std::optional<size_t> pressed) const {
    HGDIOBJ previousFont = SelectObject(dc, user::UiFont());
    SetBkMode(dc, TRANSPARENT);
    for (size_t index = 0; index < buttons_.size(); ++index) {
        const ToolButton& button = buttons_[index];
        if (button.IsSeparator() || !button.IsShown()) {
            continue;
        }
        bool pressedIn = pressed == index;
        RECT frame{button.rect.left + 1, button.rect.top + 2, button.rect.right - 1,
                   button.rect.bottom - 2};
        if (button.IsChecked() || pressedIn) {
            user::DrawEdge3D(dc, frame, true);
        }
        // A pressed button's picture and text move one pixel right and down.
        int shift = pressedIn ? 1 : 0;
        bool text = !button.text.empty();
        // A picture alone is centred: in a 24 pixel button it starts (24 - 16) / 2 = 4 pixels in.
        // With text the content starts at the left padding.
        int contentLeft =
            button.rect.left +
            (text ? kPadding : (button.rect.right - button.rect.left - kPictureSize) / 2);
        int top = (height_ - kPictureSize) / 2 + shift;
        if (HasPicture(button)) {
            ImageList_Draw(pictures_, button.image, dc, contentLeft + shift, top, ILD_TRANSPARENT);
            // The text then begins 4 + 16 + 4 = 24 pixels into the button, which matches the width
            // worked out in LayOut.
            contentLeft += kPictureSize + kPadding;
        } else if (text) {
            contentLeft = button.rect.left + kPadding;
        }
        if (text) {
            SetTextColor(dc, GetSysColor(button.IsEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
            RECT area{contentLeft + shift, button.rect.top + shift, button.rect.right,
                      button.rect.bottom + shift};
            DrawTextW(dc, button.text.c_str(), static_cast<int>(button.text.size()), &area,
                      DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
    }
    // Puts the caller's font back into the context, which was only lent to this function.
    SelectObject(dc, previousFont);
}

// The right and bottom edges do not belong to a button, so a point on the border of two neighbours
// hits just the right one. Disabled buttons are found as well; the caller has to check for that.
std::optional<size_t> CommandBar::ButtonAt(POINT point) const {
    for (size_t index = 0; index < buttons_.size(); ++index) {
        const RECT& rect = buttons_[index].rect;
        if (!buttons_[index].IsSeparator() && point.x >= rect.left && point.x < rect.right &&
            point.y >= rect.top && point.y < rect.bottom) {
            return index;
        }
    }
    return std::nullopt;
}

// Flips the checked mark and nothing else: it neither redraws nor sends a command. The index must
// be a valid one, such as ButtonAt returns.
void CommandBar::Toggle(size_t index) {
    buttons_[index].state ^= TBSTATE_CHECKED;
}

// Appends one entry for each button that is not a separator, hidden ones included and marked so.
// The origin is added to the bar's own coordinates.
void CommandBar::Describe(POINT origin, std::vector<user::DumpEntry>& items) const {
    for (size_t index = 0; index < buttons_.size(); ++index) {
        const ToolButton& button = buttons_[index];
        if (button.IsSeparator()) {
            continue;
        }
        user::DumpEntry entry;
        entry.className = "ToolbarButton";
        entry.id = button.command;
        entry.text = button.text;
        entry.rect = RECT{origin.x + button.rect.left, origin.y + button.rect.top,
                          origin.x + button.rect.right, origin.y + button.rect.bottom};
        if (button.image >= 0) {
            entry.image = button.image;
        }
        // Tests both levels: the pointer for a button beyond the list, the optional for an entry
        // without a tip.
        if (const auto* tip = TipOf(index); tip != nullptr && *tip) {
            entry.tip = **tip;
        }
        entry.hidden = !button.IsShown();
        entry.disabled = !button.IsEnabled();
        entry.checked = button.IsChecked();
        entry.depth = 1;
        items.push_back(std::move(entry));
    }
}

}  // namespace ce::controls

// The last three arguments are ignored. The request can live on the stack because SendMessageW
// returns after the bar has handled it.
int CommandBar_AddBitmap(HWND bar, HINSTANCE module, int id, int, int, int) {
    ce::controls::AddBitmapRequest request{module, id};
    return static_cast<int>(
        SendMessageW(bar, ce::controls::kMsgAddBitmap, 0, reinterpret_cast<LPARAM>(&request)));
}
