// SPDX-License-Identifier: MIT
// The window tree as the script's `dump` shows it, and the search behind its `press`.
#include "host/screen_description.h"

#include <algorithm>

#include "ce/shell.h"
#include "kernel/device.h"
#include "shell/navbar.h"
#include "user/internal.h"
#include "user/modal.h"
#include "user/screen_layout.h"

namespace ce::host {
namespace {

using user::DumpEntry;
using user::LookUp;
using user::Window;

// A dump entry with what the search needs besides: the window it describes (null for things
// that are not windows), the top-level window it lies in, and whether it shows at all.
struct Described {
    // For a window this is the entry after its own procedure has had the chance to change it.
    DumpEntry entry;
    HWND window{};
    // Null for the navigation bar's entries, which belong to no window; FindInActiveWindow relies
    // on that to leave them out.
    HWND topLevel{};
    // Covers everything above the entry too, whereas entry.hidden tells only about the entry
    // itself: a visible button in a hidden panel has hidden false and shown false.
    bool shown = true;
};

// The text is asked for by message, so the window's procedure has the say in what it is.
// WM_GETTEXT counts the closing null in the buffer size, hence the extra unit: a text of 5 gets a
// buffer of 6 and is cut back to 5. The clamp keeps an odd answer, negative or too long, from
// setting a wrong size.
std::u16string TextOf(HWND handle) {
    auto length = user::CallProcedure(handle, WM_GETTEXTLENGTH, 0, 0);
    if (length <= 0) {
        return {};
    }
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    auto copied =
        user::CallProcedure(handle, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(std::clamp<LRESULT>(copied, 0, length)));
    return text;
}

// Adds the window, then the items it shows, then its child windows with their own, so a parent
// stands before what lies in it. The dump's indentation and the searches' first match both follow
// this order.
void DescribeWindow(HWND handle, HWND topLevel, int depth, bool parentShown,
                    std::vector<Described>& out) {
    Window* window = LookUp(handle);
    if (window == nullptr) {
        return;
    }
    DumpEntry entry;
    entry.className.assign(window->windowClass->name.begin(), window->windowClass->name.end());
    entry.id = static_cast<int>(window->id);
    entry.text = TextOf(handle);
    entry.rect = user::ScreenRect(*window);
    entry.hidden = !window->IsVisible();
    entry.disabled = !window->IsEnabled();
    entry.focused = GetFocus() == handle;
    entry.active = GetActiveWindow() == handle;
    entry.depth = depth;
    std::vector<DumpEntry> items;
    // The control may change its own entry and add items. Both are locals handed over as pointers,
    // so the procedure must not keep them after the call.
    user::CallProcedure(handle, user::kMsgDescribe, reinterpret_cast<WPARAM>(&entry),
                        reinterpret_cast<LPARAM>(&items));
    // Set again because the procedure had the entry in hand; the depth is decided here alone. The
    // hidden flag below is read after the call, so a change the control made to it counts.
    entry.depth = depth;
    bool shown = parentShown && !entry.hidden;
    out.push_back(Described{entry, handle, topLevel, shown});
    // Things a control shows that are not windows; an item is shown when the control and
    // the items above it are.
    std::vector<bool> shownAtDepth{shown};
    // The vector holds the control at index 0 and, at index d, the latest item of depth d. With
    // depths 1, 2, 1 and the first item hidden, the second inherits false from it, and the third
    // cuts the vector back to the control and is shown.
    for (DumpEntry& item : items) {
        int relative = std::max(1, item.depth);
        // Items must come parent first and without leaving out a depth: for an item of depth 3
        // right after one of depth 1 the gap is filled with false, and the item counts as not
        // shown.
        shownAtDepth.resize(static_cast<size_t>(relative));
        bool itemShown = shownAtDepth.back() && !item.hidden;
        shownAtDepth.push_back(itemShown);
        item.depth = depth + relative;
        out.push_back(Described{item, nullptr, topLevel, itemShown});
    }
    // The procedure has run meanwhile and may have destroyed the window, so the record is looked
    // up afresh before its children are read.
    if ((window = LookUp(handle)) == nullptr) {
        return;
    }
    // A copy, because describing a child runs its procedure, which may change the list. A child
    // that is gone by its turn is skipped by the look-up at the start.
    std::vector<HWND> children = window->children;
    for (HWND child : children) {
        DescribeWindow(child, topLevel, depth + 1, shown, out);
    }
}

std::vector<Described> DescribeAll() {
    std::vector<Described> out;
    DumpEntry navBar;
    navBar.className = "NavBar";
    navBar.text = shell::NavBarTitle();
    navBar.rect = RECT{0, 0, kScreenWidth, kNavBarHeight};
    // The bar is no window: its handles stay null and it always counts as shown.
    out.push_back(Described{navBar});
    if (std::optional<RECT> ok = shell::NavBarOkRect()) {
        DumpEntry button;
        button.className = "NavOK";
        button.id = IDOK;
        button.text = u"ok";
        button.rect = *ok;
        button.depth = 1;
        out.push_back(Described{button});
    }
    std::vector<HWND> topLevels = user::TopLevelWindows();
    for (HWND handle : topLevels) {
        // A hidden top-level window is not on the screen at all.
        if (Window* window = LookUp(handle); window != nullptr && window->IsVisible()) {
            DescribeWindow(handle, handle, 0, true, out);
        }
    }
    return out;
}

// Strips spaces only; tabs and line breaks stay part of the text.
std::u16string Trimmed(std::u16string_view text) {
    size_t first = text.find_first_not_of(u' ');
    if (first == std::u16string_view::npos) {
        return {};
    }
    size_t last = text.find_last_not_of(u' ');
    return std::u16string(text.substr(first, last - first + 1));
}

bool SameText(std::u16string_view shown, std::u16string_view wanted) {
    return user::EqualsIgnoringCase(Trimmed(shown), Trimmed(wanted));
}

// Right and bottom lie just outside the rectangle, and the division drops the half: from 10 to 13
// the centre is 11.
POINT CentreOf(const RECT& rect) {
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

const Window* TopLevelRecord(const Described& described) {
    return LookUp(described.topLevel);
}

bool IsTopLevelOfClass(const Described& described, std::u16string_view className) {
    const Window* topLevel = TopLevelRecord(described);
    return topLevel != nullptr && user::EqualsIgnoringCase(topLevel->windowClass->name, className);
}

// The first shown entry below a top-level window of `topClass` that `accept` takes.
template <typename Accept>
std::optional<POINT> FindUnder(const std::vector<Described>& all, std::u16string_view topClass,
                               Accept accept) {
    // Depth 0 is the top-level window itself, so its title is never taken for one of the things in
    // it.
    for (const Described& described : all) {
        if (described.shown && described.entry.depth > 0 &&
            IsTopLevelOfClass(described, topClass) && accept(described.entry)) {
            return CentreOf(described.entry.rect);
        }
    }
    return std::nullopt;
}

// "#12" gives 12, while "#" and "#1a" give nothing and are then searched for as text.
std::optional<int> ControlIdOf(std::u16string_view text) {
    std::u16string trimmed = Trimmed(text);
    if (trimmed.size() < 2 || trimmed[0] != u'#') {
        return std::nullopt;
    }
    long value = 0;
    for (char16_t c : std::u16string_view(trimmed).substr(1)) {
        // The bound is tested before the next digit is added, so the largest result is 167772159,
        // which fits an int.
        if (c < u'0' || c > u'9' || value > 0xFFFFFF) {
            return std::nullopt;
        }
        value = value * 10 + (c - u'0');
    }
    return static_cast<int>(value);
}

std::optional<POINT> FindInActiveWindow(const std::vector<Described>& all,
                                        const std::u16string& text) {
    HWND active = GetActiveWindow();
    std::optional<int> id = ControlIdOf(text);
    for (const Described& described : all) {
        // With no active window, active is null and equals the null topLevel of the navigation
        // bar's entries; the last condition keeps those from matching.
        if (!described.shown || described.entry.depth == 0 || described.topLevel != active ||
            described.topLevel == nullptr) {
            continue;
        }
        // An id is compared alone, without regard to the text. Items a control describes are
        // candidates as well as windows.
        bool match = id ? described.entry.id == *id : SameText(described.entry.text, text);
        if (match) {
            return CentreOf(described.entry.rect);
        }
    }
    return std::nullopt;
}

}  // namespace

// Hidden entries are kept, marked by their flag; only the searches leave out what does not show.
std::vector<DumpEntry> DescribeScreen() {
    std::vector<DumpEntry> entries;
    for (Described& described : DescribeAll()) {
        entries.push_back(std::move(described.entry));
    }
    return entries;
}

std::string FormatDump(const std::vector<DumpEntry>& entries) {
    std::string out;
    for (const DumpEntry& entry : entries) {
        out.append(static_cast<size_t>(std::max(0, entry.depth)) * 2, ' ');
        const RECT& r = entry.rect;
        // The rectangle is written as position and size: one from 10,20 to 60,40 reads
        // 10,20,50,20.
        out += entry.className + " id=" + std::to_string(entry.id) + " " +
               device::TraceQuote(entry.text) + " " + std::to_string(r.left) + "," +
               std::to_string(r.top) + "," + std::to_string(r.right - r.left) + "," +
               std::to_string(r.bottom - r.top);
        if (entry.image) {
            out += " image=" + std::to_string(*entry.image);
        }
        if (entry.tip) {
            out += " tip=" + device::TraceQuote(*entry.tip);
        }
        const std::pair<bool, const char*> flags[] = {
            {entry.hidden, "hidden"},     {entry.disabled, "disabled"},
            {entry.checked, "checked"},   {entry.focused, "focused"},
            {entry.active, "active"},     {entry.selected, "selected"},
            {entry.expanded, "expanded"}, {entry.children, "children"},
        };
        for (const auto& [set, name] : flags) {
            if (set) {
                out += ' ';
                out += name;
            }
        }
        out += '\n';
    }
    return out;
}

// The order of the searches decides when the same text shows in several places: menus first, then
// message box buttons, the navigation bar's ok, the active window and last the menu bar.
std::optional<POINT> FindPressTarget(const std::u16string& text) {
    std::vector<Described> all = DescribeAll();
    // An id is looked for in the active window alone, and a miss does not go on to the searches by
    // text.
    if (ControlIdOf(text)) {
        return FindInActiveWindow(all, text);
    }
    auto byText = [&](const DumpEntry& entry) { return SameText(entry.text, text); };
    if (auto item = FindUnder(all, user::kMenuClass, byText)) {
        return item;
    }
    // Limited to buttons, so that a message reading the same as a button is not pressed in its
    // place.
    if (auto button = FindUnder(all, user::kMessageBoxClass, [&](const DumpEntry& entry) {
            return entry.className == "Button" && byText(entry);
        })) {
        return button;
    }
    if (std::optional<RECT> ok = shell::NavBarOkRect(); ok && SameText(u"ok", text)) {
        return CentreOf(*ok);
    }
    if (auto control = FindInActiveWindow(all, text)) {
        return control;
    }
    // The tip counts as well as the text, so a toolbar button that shows only a picture can be
    // named by its tip.
    return FindUnder(all, CE_MENUBAR_CLASS, [&](const DumpEntry& entry) {
        return entry.className == "ToolbarButton" &&
               (byText(entry) || (entry.tip && SameText(*entry.tip, text)));
    });
}

}  // namespace ce::host
