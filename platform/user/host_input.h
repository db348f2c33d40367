// SPDX-License-Identifier: MIT
// What the window manager offers the hosts: input delivery, the idle rule, the composed screen
// and the window tree behind the script commands `press` and `dump`.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ce/types.h"

namespace ce::user {

// ---- Input, in device screen pixels --------------------------------------------------------
enum class PenAction { Down, Move, Up };
void DeliverPen(PenAction action, int x, int y);
// A key press or release with its virtual key (ce/user.h VK_* or 'A'..'Z', '0'..'9'); the
// character messages come from TranslateMessage as on the device. The modifier flags say which
// modifiers the host held with the key when it sends no key events of their own.
void DeliverKey(int virtualKey, bool down, bool shift, bool control, bool alt = false);
// A key the host keeps for itself was pressed (a screenshot key, a full-screen key): the device
// gets no message, but an Alt held with it no longer counts as pressed alone.
void DeliverHostKey();
// A typed character straight to the focused window (the script's `type`).
void DeliverChar(char16_t character);
// Whether the host delivers the printable characters itself (DeliverChar, from the desktop's
// text input, which knows the keyboard layout): TranslateMessage then makes only the control
// characters (Enter, Backspace, Tab, Escape, Ctrl+letter) so that no key types twice.
void SetHostTypesText(bool hostTypes);
// The desktop window lost or regained focus: deactivates or reactivates the device's active
// top-level window as switching programs does on the device.
void DeliverHostFocus(bool focused);
// The desktop window was closed: WM_CLOSE to the main (first top-level application) window.
void DeliverHostClose();
// Another process asked this device to come to the front (single instance across processes).
void DeliverRaise();

// ---- Windows of other processes on the same device -----------------------------------------
// FindWindowW looks at this process's top-level windows first; when none matches and the host
// installed these hooks, it asks `find` (a null class or title matches any) for a top-level
// window of another process on the same device and returns a proxy handle for it. Bringing
// the proxy to the foreground calls `raise` with what `find` returned.
struct RemoteWindowHooks {
    std::function<std::optional<uint64_t>(const std::optional<std::u16string>& className,
                                          const std::optional<std::u16string>& title)>
        find;
    std::function<void(uint64_t remoteWindow)> raise;
};
void SetRemoteWindowHooks(RemoteWindowHooks hooks);

// ---- The screen ----------------------------------------------------------------------------
// The one screen buffer after a composition, and the rectangles of it that the composition
// changed (the whole screen the first time; none when nothing changed). Both stay valid until
// the next composition.
struct ScreenUpdate {
    std::span<const uint32_t> pixels;  // 240x320, 0x00RRGGBB, row by row
    std::span<const RECT> changed;
};
// Composes the screen from the navigation bar, the top-level windows in their order, the menu
// bar, open menus and the input panel.
ScreenUpdate ComposeScreen();

// ---- Introspection -------------------------------------------------------------------------
// One line of the window tree of `dump`, before formatting.
struct DumpEntry {
    std::string className;
    int id = 0;
    std::u16string text;
    RECT rect{};  // screen pixels
    std::optional<int> image;
    std::optional<std::u16string> tip;
    bool hidden = false;
    bool disabled = false;
    bool checked = false;
    bool focused = false;
    bool active = false;
    bool selected = false;
    bool expanded = false;
    bool children = false;
    int depth = 0;  // indentation level
};
// The window tree, top-level windows from the topmost down, each followed by its children in
// z-order and by the things that are not windows but show something (menu items, tool bar
// buttons, tabs, tree items, the navigation bar's OK).
std::vector<DumpEntry> DescribeScreen();
// The `dump` text: one line per entry, indented two spaces a level, without the time prefix.
std::string FormatDump(const std::vector<DumpEntry>& entries);
// The centre of the first visible thing that shows `text` (press TEXT), in the search order of
// the script language; `#N` finds the control with id N of the active top-level window.
std::optional<POINT> FindPressTarget(const std::u16string& text);

// A control reports its flags and its non-window contents for the dump when the window
// manager sends it this message: wParam points to the control's own DumpEntry (to set flags
// such as checked or selected), lParam to a std::vector<DumpEntry> to append sub-items to,
// with depth relative to the control (1 = directly under it).
inline constexpr UINT kMsgDescribe = 0x7F01;

}  // namespace ce::user
