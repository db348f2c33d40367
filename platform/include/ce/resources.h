// SPDX-License-Identifier: MIT
// Resource tables: how a module (the program, the library, the device's common controls)
// carries its resources as C++ data and registers them with the device when it is loaded.
//
// Pictures are readable pixel art: a palette that maps one character to a colour, and the
// pixels as rows of characters. Dialog templates, menus, accelerators and strings are plain
// tables with every field the game's description gives.
#pragma once

#include "ce/types.h"

// ---- Pictures ------------------------------------------------------------------------------
struct CePaletteEntry {
    char key;
    BYTE red;
    BYTE green;
    BYTE blue;
};

// The device's 16 colours and the character each one is written with in 16-colour pictures.
//   '.' white (255,255,255)   '#' black (0,0,0)
//   's' light grey (198,198,198)   'd' dark grey (132,132,132)
//   'R' red (255,0,0)   'r' dark red (132,0,0)   'G' bright green (0,255,0)   'g' green (0,132,0)
//   'B' blue (0,0,255)  'b' dark blue (0,0,132)  'Y' yellow (255,255,0)  'y' olive (132,132,0)
//   'M' magenta (255,0,255)  'm' purple (132,0,132)  'C' cyan (0,255,255)  'c' teal (0,132,132)
CE_API const CePaletteEntry CePalette16[16];

struct CeBitmapData {
    int width;
    int height;
    int bitsPerPixel;               // 4 (16 colours) or 8
    const CePaletteEntry* palette;  // CePalette16 for 16-colour pictures
    int paletteSize;
    const char* pixels;  // height rows of width characters each, concatenated
};

// An icon group: the same icon at several sizes, largest first. In icon images a space ' ' is
// a transparent pixel.
struct CeIconData {
    const CeBitmapData* images;
    int imageCount;
};

// ---- Dialog templates ----------------------------------------------------------------------
// Class names are given as in the template ("EDIT", "STATIC", "BUTTON", "SysTabControl32",
// "SysTreeView32"); texts and ids as the template gives them. A control whose text names a
// bitmap or icon (a static picture) carries the resource id in `resourceId` instead.
struct CeDialogItem {
    int id;
    const WCHAR* className;
    const WCHAR* text;
    int resourceId;  // 0 unless the control shows a bitmap or icon resource
    DWORD style;
    DWORD exStyle;
    short x;
    short y;
    short cx;
    short cy;
};

struct CeDialogTemplate {
    DWORD style;
    DWORD exStyle;
    short x;
    short y;
    short cx;
    short cy;
    const WCHAR* caption;
    const WCHAR* fontFace;
    int fontPointSize;
    const CeDialogItem* items;
    int itemCount;
};

// ---- Menus ---------------------------------------------------------------------------------
// A menu is a list of items; a popup item carries its own list. Flags are the MF_ values of
// ce/user.h (MF_POPUP, MF_SEPARATOR, MF_GRAYED).
struct CeMenuItem {
    UINT flags;
    UINT id;
    const WCHAR* text;
    const CeMenuItem* children;
    int childCount;
};

struct CeMenuData {
    const CeMenuItem* items;
    int itemCount;
};

// ---- Accelerators --------------------------------------------------------------------------
struct ACCEL {
    BYTE fVirt;  // FVIRTKEY, FCONTROL, FSHIFT, FALT, FNOINVERT of ce/user.h
    WORD key;
    WORD cmd;
};

struct CeAcceleratorData {
    const ACCEL* entries;
    int entryCount;
};

// ---- Raw data (RT_RCDATA, for example the shell's menu bar definition) ---------------------
struct CeRawData {
    const void* bytes;
    DWORD size;
};

// ---- The module table ----------------------------------------------------------------------
// One entry per resource. `type` is one of the RT_ values of ce/kernel.h; `data` points to the
// matching record: CeBitmapData (RT_BITMAP), CeIconData (RT_GROUP_ICON), CeDialogTemplate
// (RT_DIALOG), CeMenuData (RT_MENU), CeAcceleratorData (RT_ACCELERATOR), CeRawData (RT_RCDATA),
// or a zero-terminated UTF-16 string (RT_STRING, one entry per string id).
struct CeResource {
    LPCWSTR type;
    UINT id;
    const void* data;
};

struct CeModuleResources {
    const CeResource* entries;
    int entryCount;
};

// Registers a module under its device file name ("pellisan.exe", "quenzolar.dll") with its
// resources, and returns its handle. Called from a static initialiser of each module. The
// program registers itself with isProgram true; its handle is the one WinMain receives.
CE_API HINSTANCE CeRegisterModule(LPCWSTR fileName, const CeModuleResources* resources,
                                  BOOL isProgram);
