// SPDX-License-Identifier: MIT
// The message log of the window manager tests: what reaches the windows of a logging class,
// marked sent or posted, marked when the window procedure left it to DefWindowProcW and, where
// the logger knows it, with the procedure's answer; and the comparison of a log with a table of
// expected messages, whose entries may be marked optional, left to the default, sent or posted.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "ce/windows.h"
#include "user/describe.h"
#include "user/window.h"

namespace ce::test {

// The marks of an expected message.
enum MsgMark : unsigned {
    kOptional = 1,  // may be missing from the log
    kDefault = 2,   // must have been left to DefWindowProcW
    kSent = 4,      // must have come through SendMessageW or the window manager's own call
    kPosted = 8,    // must have been taken from the queue and dispatched
};

// One expected message: the window (by its title), the message, optionally wParam and lParam to
// compare, its marks, and optionally the answer the window gave.
struct Msg {
    const char* window;
    UINT message;
    std::optional<WPARAM> wParam = std::nullopt;
    std::optional<LPARAM> lParam = std::nullopt;
    unsigned marks = 0;
    std::optional<LRESULT> result = std::nullopt;
};

struct Logged {
    std::string window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool posted = false;                           // taken from the queue and dispatched, not sent
    bool defaulted = false;                        // the window procedure left it to DefWindowProcW
    std::optional<LRESULT> result = std::nullopt;  // what the window answered, when logged
};

inline std::string MessageName(UINT message) {
    static const std::map<UINT, const char*> names = {
        {WM_CREATE, "WM_CREATE"},
        {WM_DESTROY, "WM_DESTROY"},
        {WM_MOVE, "WM_MOVE"},
        {WM_SIZE, "WM_SIZE"},
        {WM_ACTIVATE, "WM_ACTIVATE"},
        {WM_SETFOCUS, "WM_SETFOCUS"},
        {WM_KILLFOCUS, "WM_KILLFOCUS"},
        {WM_ENABLE, "WM_ENABLE"},
        {WM_SETTEXT, "WM_SETTEXT"},
        {WM_PAINT, "WM_PAINT"},
        {WM_CLOSE, "WM_CLOSE"},
        {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
        {WM_KEYDOWN, "WM_KEYDOWN"},
        {WM_KEYUP, "WM_KEYUP"},
        {WM_CHAR, "WM_CHAR"},
        {WM_COMMAND, "WM_COMMAND"},
        {WM_TIMER, "WM_TIMER"},
        {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
        {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
        {WM_LBUTTONUP, "WM_LBUTTONUP"},
        {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"},
        {WM_CAPTURECHANGED, "WM_CAPTURECHANGED"},
        {WM_GETDLGCODE, "WM_GETDLGCODE"},
        {WM_NCLBUTTONDOWN, "WM_NCLBUTTONDOWN"},
        {WM_NCLBUTTONDBLCLK, "WM_NCLBUTTONDBLCLK"},
        {WM_HSCROLL, "WM_HSCROLL"},
        {WM_VSCROLL, "WM_VSCROLL"},
        {EM_SETSEL, "EM_SETSEL"},
        {WM_USER, "WM_USER"},
        {WM_USER + 1, "WM_USER+1"},
        {WM_USER + 2, "WM_USER+2"},
    };
    auto found = names.find(message);
    return found != names.end() ? found->second : "0x" + std::to_string(message);
}

inline std::string Describe(const Logged& logged) {
    return logged.window + " " + MessageName(logged.message) + "(" + std::to_string(logged.wParam) +
           ", " + std::to_string(logged.lParam) + ")" + (logged.posted ? " posted" : " sent") +
           (logged.defaulted ? " default" : "") +
           (logged.result ? " -> " + std::to_string(*logged.result) : "");
}

inline std::string Describe(const Msg& expected) {
    std::string text = std::string(expected.window) + " " + MessageName(expected.message) + "(";
    text += expected.wParam ? std::to_string(*expected.wParam) : "*";
    text += ", ";
    text += expected.lParam ? std::to_string(*expected.lParam) : "*";
    text += ")";
    text += (expected.marks & kSent) != 0 ? " sent" : "";
    text += (expected.marks & kPosted) != 0 ? " posted" : "";
    text += (expected.marks & kDefault) != 0 ? " default" : "";
    text += (expected.marks & kOptional) != 0 ? " optional" : "";
    return text + (expected.result ? " -> " + std::to_string(*expected.result) : "");
}

inline bool Same(const Msg& expected, const Logged& logged) {
    return logged.window == expected.window && logged.message == expected.message &&
           (!expected.wParam || *expected.wParam == logged.wParam) &&
           (!expected.lParam || *expected.lParam == logged.lParam) &&
           ((expected.marks & kDefault) == 0 || logged.defaulted) &&
           ((expected.marks & kSent) == 0 || !logged.posted) &&
           ((expected.marks & kPosted) == 0 || logged.posted) &&
           (!expected.result || expected.result == logged.result);
}

// Records what reaches the windows of the logging class.
class MessageLog {
public:
    static MessageLog& Instance() {
        static MessageLog log;
        return log;
    }

    // Returns the entry's place in the log, or nothing for a message left out.
    std::optional<size_t> Record(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_CREATE) {
            auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
            std::u16string title = create->lpszName ? create->lpszName : u"";
            names_[window] = std::string(title.begin(), title.end());
        }
        if (IsFiltered(message)) {
            return std::nullopt;
        }
        bool posted = ce::user::CurrentDelivery() == ce::user::Delivery::kPosted;
        entries_.push_back(Logged{NameOf(window), message, wParam, lParam, posted});
        return entries_.size() - 1;
    }
    // Marks the entry at `place` as left to DefWindowProcW (if the log still holds it).
    void MarkDefaulted(size_t place) {
        if (place < entries_.size()) {
            entries_[place].defaulted = true;
        }
    }

    // Notes the answer of the entry at `place`.
    void SetResult(size_t place, LRESULT result) {
        if (place < entries_.size()) {
            entries_[place].result = result;
        }
    }
    // Names a window that was made before the log could see its WM_CREATE.
    void Name(HWND window, std::string name) { names_[window] = std::move(name); }

    std::string NameOf(HWND window) const {
        auto found = names_.find(window);
        return found != names_.end() ? found->second : "?";
    }

    std::vector<Logged> Take() { return std::exchange(entries_, {}); }
    void Clear() { entries_.clear(); }

private:
    // Paint messages and the questions the window manager asks on its own are left out.
    static bool IsFiltered(UINT message) {
        return message == WM_PAINT || message == WM_ERASEBKGND || message == WM_NCHITTEST ||
               message == WM_GETTEXT || message == WM_GETTEXTLENGTH ||
               message == ce::user::kMsgDescribe;
    }

    std::map<HWND, std::string> names_;
    std::vector<Logged> entries_;
};

// Compares a logged sequence with the expected table and prints both side by side where they
// differ (optional entries stay in the printed table; the "sent", "posted" and "default" marks
// show on either side, and every logged entry says whether it was sent or posted).
inline void ExpectSequence(const std::vector<Logged>& got, std::span<const Msg> expected,
                           const char* context) {
    // An optional entry that does not match the next logged message is passed over.
    size_t next = 0;
    bool same = true;
    for (const Msg& message : expected) {
        if (next < got.size() && Same(message, got[next])) {
            ++next;
        } else if ((message.marks & kOptional) == 0) {
            same = false;
            break;
        }
    }
    if (same && next == got.size()) {
        return;
    }
    std::string table = "  expected                                  | got\n";
    for (size_t i = 0; i < std::max(got.size(), expected.size()); ++i) {
        std::string left = i < expected.size() ? Describe(expected[i]) : "";
        std::string right = i < got.size() ? Describe(got[i]) : "";
        bool match = i < expected.size() && i < got.size() && Same(expected[i], got[i]);
        left.resize(std::max<size_t>(left.size(), 42), ' ');
        table += (match ? "  " : "> ") + left + "| " + right + "\n";
    }
    ADD_FAILURE() << context << ": message sequence differs\n" << table;
}

}  // namespace ce::test
