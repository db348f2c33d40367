// SPDX-License-Identifier: MIT
// Drawing: device contexts of windows and of memory bitmaps, bitmaps, blits, brushes, pens,
// fonts and text (FreeType with fontconfig).
#pragma once

#include "ce/types.h"

// ---- Device contexts and bitmaps -----------------------------------------------------------
CE_API HDC CreateCompatibleDC(HDC dc);
CE_API BOOL DeleteDC(HDC dc);
CE_API HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
CE_API HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
CE_API BOOL DeleteObject(HGDIOBJ object);

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};
// For a bitmap: fills a BITMAP with its size and colour depth; returns the bytes written.
CE_API int GetObjectW(HGDIOBJ object, int size, LPVOID buffer);

#define SRCCOPY 0x00CC0020u
#define SRCPAINT 0x00EE0086u
#define SRCAND 0x008800C6u
#define SRCINVERT 0x00660046u
#define DSTINVERT 0x00550009u
#define BLACKNESS 0x00000042u
#define WHITENESS 0x00FF0062u
#define PATCOPY 0x00F00021u
CE_API BOOL BitBlt(HDC to, int x, int y, int width, int height, HDC from, int fromX, int fromY,
                   DWORD rop);
CE_API BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
// GetPixel and SetPixel answer CLR_INVALID outside the DC's clip and for a bad DC.
#define CLR_INVALID 0xFFFFFFFFu
CE_API COLORREF GetPixel(HDC dc, int x, int y);
CE_API COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour);

// ---- Brushes, pens and shapes --------------------------------------------------------------
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define SYSTEM_FONT 13
CE_API HGDIOBJ GetStockObject(int index);
CE_API HBRUSH CreateSolidBrush(COLORREF colour);
#define PS_SOLID 0
#define PS_DASH 1
#define PS_NULL 5
CE_API HPEN CreatePen(int style, int width, COLORREF colour);
CE_API int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
CE_API BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
CE_API BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous);
CE_API BOOL LineTo(HDC dc, int x, int y);
// Draws the dotted focus rectangle by inverting its outline.
CE_API BOOL DrawFocusRect(HDC dc, const RECT* rect);
#define DI_NORMAL 0x0003
CE_API BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT step,
                       HBRUSH flicker, UINT flags);

// ---- Fonts and text ------------------------------------------------------------------------
#define LF_FACESIZE 32
#define FW_NORMAL 400
#define FW_BOLD 700
struct LOGFONTW {
    LONG lfHeight;  // negative: character height in pixels; positive: cell height
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    WCHAR lfFaceName[LF_FACESIZE];
};
// Matches the face name to an installed font ("Times New Roman" gives Liberation Serif).
CE_API HFONT CreateFontIndirectW(const LOGFONTW* font);

struct TEXTMETRICW {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
};
CE_API BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics);
CE_API BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, SIZE* size);

#define TRANSPARENT 1
#define OPAQUE 2
CE_API COLORREF SetTextColor(HDC dc, COLORREF colour);
CE_API COLORREF SetBkColor(HDC dc, COLORREF colour);
CE_API int SetBkMode(HDC dc, int mode);

#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004
CE_API BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text,
                        UINT count, const int* dx);

#define DT_TOP 0x0000
#define DT_LEFT 0x0000
#define DT_CENTER 0x0001
#define DT_RIGHT 0x0002
#define DT_VCENTER 0x0004
#define DT_BOTTOM 0x0008
#define DT_WORDBREAK 0x0010
#define DT_SINGLELINE 0x0020
#define DT_EXPANDTABS 0x0040
#define DT_NOCLIP 0x0100
#define DT_CALCRECT 0x0400
#define DT_NOPREFIX 0x0800
#define DT_END_ELLIPSIS 0x8000
// Draws (or with DT_CALCRECT measures) text in the rectangle; count -1 for terminated text.
// Returns the height of the text drawn.
CE_API int DrawTextW(HDC dc, LPCWSTR text, int count, LPRECT rect, UINT format);

// ---- Clipping and origins ------------------------------------------------------------------
// IntersectClipRect answers the kind of clip left: NULLREGION, SIMPLEREGION, or 0 for a bad DC.
#define NULLREGION 1
#define SIMPLEREGION 2
CE_API int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
CE_API int SaveDC(HDC dc);
CE_API BOOL RestoreDC(HDC dc, int saved);
CE_API BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous);
