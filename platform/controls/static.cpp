// SPDX-License-Identifier: MIT
// The Static control: left, centred or right-aligned text with word wrap, or one line of it
// clipped at the right edge (SS_LEFTNOWORDWRAP), or a picture (an icon with SS_ICON, a bitmap
// with SS_BITMAP) given by STM_SETIMAGE.
#include "ce/controls.h"
#include "ce/gdi.h"
#include "controls/classes.h"
#include "controls/look.h"
#include "user/look.h"
#include "user/state_table.h"

namespace ce::controls {
namespace {

// Draws a text label or a picture over the whole of its window and reacts to no input. StaticProc
// finds the window's entry in the states table for each message after WM_CREATE, which makes the
// entry; WM_DESTROY erases it, and a message that finds none goes to DefWindowProcW. The setters
// store a handle in the entry and invalidate the window, and the next WM_PAINT draws from the
// entry and the current window style. The font, icon and bitmap are borrowed: nothing here deletes
// them.
struct StaticState {
    HFONT font = nullptr;
    HICON icon = nullptr;
    HBITMAP bitmap = nullptr;
};

user::StateTable<StaticState> states;

// The type is a number in the low bits of the style, not a set of flags, so it is masked out and
// compared whole. SS_ICON is 3, for example, which as bits would read as SS_CENTER (1) and
// SS_RIGHT (2) together.
DWORD StaticType(HWND window) {
    return GetWindowLongW(window, GWL_STYLE) & SS_TYPEMASK;
}

// The parent may choose the colours through WM_CTLCOLORSTATIC; without an answer the text is
// black (grey when disabled) on the window colour.
void FillBackground(HWND window, HDC dc, const RECT& rect) {
    // The defaults go into the DC before the parent is asked, so colours the parent sets while it
    // handles the message replace them and stay for the text.
    SetTextColor(dc, IsWindowEnabled(window) ? kTextColour : kGreyTextColour);
    SetBkColor(dc, kWindowColour);
    auto brush = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(window), WM_CTLCOLORSTATIC,
                                                       reinterpret_cast<WPARAM>(dc),
                                                       reinterpret_cast<LPARAM>(window)));
    if (brush) {
        FillRect(dc, &rect, brush);
    } else {
        user::FillSolid(dc, rect, kWindowColour);
    }
}

void PaintText(HWND window, const StaticState& state, HDC dc, RECT rect) {
    user::FontScope font(dc, state.font);
    SetBkMode(dc, TRANSPARENT);
    LONG_PTR style = GetWindowLongW(window, GWL_STYLE);
    UINT format = DT_WORDBREAK;
    switch (style & SS_TYPEMASK) {
        case SS_CENTER:
            format |= DT_CENTER;
            break;
        case SS_RIGHT:
            format |= DT_RIGHT;
            break;
        case SS_LEFTNOWORDWRAP:
            // Assigns instead of adding, which drops DT_WORDBREAK and keeps the text on one line.
            format = DT_LEFT | DT_SINGLELINE;
            break;
        default:
            format |= DT_LEFT;
            break;
    }
    // Without this flag DrawTextW takes an ampersand as a mark to underline the next character and
    // does not draw it.
    if (style & SS_NOPREFIX) {
        format |= DT_NOPREFIX;
    }
    std::u16string text = user::WindowText(window);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
}

void PaintBitmap(HBITMAP bitmap, HDC dc) {
    BITMAP info{};
    if (!GetObjectW(bitmap, sizeof info, &info)) {
        return;
    }
    HDC source = CreateCompatibleDC(dc);
    // A bitmap can be selected into one DC at a time, so the previous object goes back in before
    // the DC is deleted and the bitmap is free again.
    HGDIOBJ previous = SelectObject(source, bitmap);
    BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
    SelectObject(source, previous);
    DeleteDC(source);
}

void OnPaint(HWND window, const StaticState& state) {
    user::PaintScope paint(window);
    RECT rect = user::ClientRect(window);
    // The whole client area is filled here because WM_ERASEBKGND draws nothing and reports the
    // background as done.
    FillBackground(window, paint.dc(), rect);
    switch (StaticType(window)) {
        case SS_ICON:
            if (state.icon) {
                // Width and height 0 without DI_DEFAULTSIZE draw the icon at its own size.
                DrawIconEx(paint.dc(), 0, 0, state.icon, 0, 0, 0, nullptr, DI_NORMAL);
            }
            break;
        case SS_BITMAP:
            if (state.bitmap) {
                PaintBitmap(state.bitmap, paint.dc());
            }
            break;
        default:
            PaintText(window, state, paint.dc(), rect);
            break;
    }
}

// A bitmap static takes the size of its bitmap, as pictures in dialogs are drawn whole.
void FitToBitmap(HWND window, HBITMAP bitmap) {
    BITMAP info{};
    if (bitmap && GetObjectW(bitmap, sizeof info, &info)) {
        SetWindowPos(window, nullptr, 0, 0, info.bmWidth, info.bmHeight,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// Swaps the stored handle and returns the old one, so the caller can free it. The kind of image is
// not checked against the window's type: a bitmap given to an SS_ICON static is kept and returned
// by STM_GETIMAGE, but not drawn. An unknown kind returns 0 and changes nothing.
LRESULT OnSetImage(HWND window, StaticState& state, WPARAM type, LPARAM image) {
    LRESULT previous = 0;
    if (type == IMAGE_ICON) {
        previous = reinterpret_cast<LRESULT>(state.icon);
        state.icon = reinterpret_cast<HICON>(image);
    } else if (type == IMAGE_BITMAP) {
        previous = reinterpret_cast<LRESULT>(state.bitmap);
        state.bitmap = reinterpret_cast<HBITMAP>(image);
        if (StaticType(window) == SS_BITMAP) {
            FitToBitmap(window, state.bitmap);
        }
    } else {
        return 0;
    }
    InvalidateRect(window, nullptr, TRUE);
    return previous;
}

LRESULT OnGetImage(const StaticState& state, WPARAM type) {
    if (type == IMAGE_ICON) {
        return reinterpret_cast<LRESULT>(state.icon);
    }
    if (type == IMAGE_BITMAP) {
        return reinterpret_cast<LRESULT>(state.bitmap);
    }
    return 0;
}

LRESULT CALLBACK StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        states.Create(window);
        return 0;
    }
    auto state = states.Find(window);
    if (!state) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    switch (message) {
        case WM_DESTROY:
            states.Erase(window);
            return 0;
        case WM_PAINT:
            OnPaint(window, *state);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_NCHITTEST:
            // Labels and pictures take no taps: the pen reaches what lies below them.
            return HTTRANSPARENT;
        case WM_SETTEXT: {
            // The default procedure stores the new text first; the repaint then reads it back from
            // the window.
            LRESULT result = DefWindowProcW(window, message, wParam, lParam);
            InvalidateRect(window, nullptr, TRUE);
            return result;
        }
        case WM_ENABLE:
            InvalidateRect(window, nullptr, TRUE);
            return 0;
        case WM_SETFONT:
            state->font = reinterpret_cast<HFONT>(wParam);
            if (lParam) {
                InvalidateRect(window, nullptr, TRUE);
            }
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(state->font);
        case WM_GETDLGCODE:
            return DLGC_STATIC;
        case STM_SETIMAGE:
            return OnSetImage(window, *state, wParam, lParam);
        case STM_GETIMAGE:
            return OnGetImage(*state, wParam);
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

void RegisterStaticClass() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = StaticProc;
    windowClass.lpszClassName = CE_STATIC_CLASS;
    RegisterClassW(&windowClass);
}

}  // namespace ce::controls
