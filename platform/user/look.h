// SPDX-License-Identifier: MIT
// The look the device's windows share (menus, message boxes, the menu bar, the controls):
// their fonts and small drawing helpers on top of the public drawing API (solid fills, frames,
// dotted lines, pixel patterns, raised edges, scoped paint and font selection).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "ce/gdi.h"
#include "ce/user.h"

namespace ce::user {

// The UI font (the stock system font) and its bold cut, for titles and captions.
HFONT UiFont();
HFONT BoldUiFont();

// A memory DC with the UI font selected, for measuring text.
class MeasuringDc {
public:
    MeasuringDc();
    ~MeasuringDc();
    MeasuringDc(const MeasuringDc&) = delete;
    MeasuringDc& operator=(const MeasuringDc&) = delete;
    HDC dc() const { return dc_; }

private:
    HDC dc_;
    HGDIOBJ previousFont_{};
};

// The size `text` takes in one line of the DC's font.
SIZE TextSize(HDC dc, std::u16string_view text);
// A raised (or, with `sunken`, pressed-in) edge one pixel wide just inside `rect`.
void DrawEdge3D(HDC dc, const RECT& rect, bool sunken);

void FillSolid(HDC dc, const RECT& rect, COLORREF colour);
// A one-pixel outline just inside `rect`.
void FrameSolid(HDC dc, const RECT& rect, COLORREF colour);
// Every other pixel of a horizontal or vertical line: those where x + y is even, so that
// dotted lines that meet or continue one another stay in step.
void DottedHorizontal(HDC dc, int x, int y, int length, COLORREF colour);
void DottedVertical(HDC dc, int x, int y, int length, COLORREF colour);
// Sets the pixels marked '#' in the rows of a small picture, with its top-left at (x, y).
void DrawPattern(HDC dc, int x, int y, std::initializer_list<const char*> rows, COLORREF colour);

// The font a control draws with: the one given by WM_SETFONT, else the system font.
HFONT FontOrDefault(HFONT font);
// Height in pixels of a line of text in the font currently selected into `dc`.
int LineHeight(HDC dc);
// Width in pixels of `text` in the font currently selected into `dc`.
int TextWidth(HDC dc, std::u16string_view text);

// The window's text as the window manager keeps it.
std::u16string WindowText(HWND window);

// BeginPaint and EndPaint around one WM_PAINT.
class PaintScope {
public:
    explicit PaintScope(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
    ~PaintScope() { EndPaint(window_, &paint_); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    HDC dc() const { return dc_; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

// Selects a font into a DC and puts the previous one back.
class FontScope {
public:
    FontScope(HDC dc, HFONT font) : dc_(dc), previous_(SelectObject(dc, FontOrDefault(font))) {}
    ~FontScope() { SelectObject(dc_, previous_); }
    FontScope(const FontScope&) = delete;
    FontScope& operator=(const FontScope&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// A window DC outside painting (for measuring text), released at the end of the scope.
class WindowDcScope {
public:
    explicit WindowDcScope(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~WindowDcScope() { ReleaseDC(window_, dc_); }
    WindowDcScope(const WindowDcScope&) = delete;
    WindowDcScope& operator=(const WindowDcScope&) = delete;
    HDC dc() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

RECT ClientRect(HWND window);
bool PointInRect(const RECT& rect, int x, int y);
inline int PenX(LPARAM lParam) {
    return static_cast<short>(LOWORD(lParam));
}
inline int PenY(LPARAM lParam) {
    return static_cast<short>(HIWORD(lParam));
}

}  // namespace ce::user
