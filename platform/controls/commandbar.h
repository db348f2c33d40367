// SPDX-License-Identifier: MIT
// The command bar: the tool bar inside the shell's menu bar, with its buttons, pictures and
// tooltips; the window holding it (the menu bar) forwards the tool bar messages to it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ce/controls.h"
#include "user/describe.h"

namespace ce::controls {

// CommandBar_AddBitmap asks the bar window with this message: wParam 0, lParam points to an
// AddBitmapRequest; the result is the index of the first picture added, or -1. The whole
// bitmap is cut into pictures, as many as its width holds.
inline constexpr UINT kMsgAddBitmap = WM_USER + 19;
struct AddBitmapRequest {
    HINSTANCE module{};
    int bitmapId = 0;
};

struct ToolButton {
    int image = -1;  // a picture of the bar's list; negative for none
    int command = 0;
    BYTE state = TBSTATE_ENABLED;
    BYTE style = TBSTYLE_BUTTON;
    std::u16string text;
    DWORD_PTR data = 0;
    int fixedWidth = 0;  // set by TB_SETBUTTONINFO's size; 0 lays the button out by content
    RECT rect{};         // client coordinates of the bar, set by the layout

    bool IsSeparator() const { return (style & TBSTYLE_SEP) != 0; }
    bool IsShown() const { return (state & TBSTATE_HIDDEN) == 0; }
    bool IsEnabled() const { return (state & TBSTATE_ENABLED) != 0; }
    bool IsChecked() const { return (state & TBSTATE_CHECKED) != 0; }
    // A button the pen can press: shown, enabled and not a separator.
    bool IsPressable() const { return !IsSeparator() && IsShown() && IsEnabled(); }
};

class CommandBar {
public:
    explicit CommandBar(int height);
    ~CommandBar();
    CommandBar(const CommandBar&) = delete;
    CommandBar& operator=(const CommandBar&) = delete;

    void AddButton(ToolButton button);
    // The tool bar messages (TB_*) and kMsgAddBitmap; nothing for any other message.
    std::optional<LRESULT> HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // Draws the bar's buttons; `pressed` is drawn pressed in.
    void Paint(HDC dc, std::optional<size_t> pressed) const;
    std::optional<size_t> ButtonAt(POINT point) const;
    const ToolButton& Button(size_t index) const { return buttons_[index]; }
    size_t ButtonCount() const { return buttons_.size(); }
    // Toggles a TBSTYLE_CHECK button.
    void Toggle(size_t index);
    // The dump's ToolbarButton entries (separators left out); `origin` is the bar's screen
    // position.
    void Describe(POINT origin, std::vector<user::DumpEntry>& items) const;

private:
    int AddBitmap(const AddBitmapRequest& request);
    void SetTooltips(size_t count, const LPCWSTR* tips);
    LRESULT SetButtonInfo(int command, const TBBUTTONINFOW& info);
    LRESULT GetButtonInfo(int command, TBBUTTONINFOW& info) const;
    LRESULT SetStateBit(int command, BYTE bit, bool on);
    ToolButton* FindCommand(int command);
    const std::optional<std::u16string>* TipOf(size_t index) const;
    bool HasPicture(const ToolButton& button) const;
    void LayOut();

    std::vector<ToolButton> buttons_;
    std::vector<std::optional<std::u16string>> tips_;  // one per button, separators skipped
    HIMAGELIST pictures_{};
    int height_;
};

}  // namespace ce::controls
