// SPDX-License-Identifier: MIT
// FreeType, loaded from its shared library when a face is first needed and let go of again
// when the desktop is idle (UnloadFontRasterizer in gdi/fonts.h): a window that shows only
// glyphs it has rendered before then holds none of the rasterizer's pages nor its faces' files.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <memory>

#include "kernel/shared_library.h"

namespace ce::gdi {

// The FreeType functions the device calls, bound by name when the library is loaded.
struct FreeTypeCalls {
    decltype(&FT_Init_FreeType) initFreeType = nullptr;
    decltype(&FT_Done_FreeType) doneFreeType = nullptr;
    decltype(&FT_New_Face) newFace = nullptr;
    decltype(&FT_Done_Face) doneFace = nullptr;
    decltype(&FT_Set_Pixel_Sizes) setPixelSizes = nullptr;
    decltype(&FT_Get_Sfnt_Table) getSfntTable = nullptr;
    decltype(&FT_Get_Char_Index) getCharIndex = nullptr;
    decltype(&FT_Load_Glyph) loadGlyph = nullptr;
    decltype(&FT_Render_Glyph) renderGlyph = nullptr;
};

// One loading of FreeType with its FT_Library. Every open face holds a share of it, so that
// the library is closed and unloaded only after its last face.
class FreeType {
    struct Token {};

public:
    // The loaded FreeType, loaded first when the process holds none; null when it cannot be.
    static std::shared_ptr<FreeType> Acquire();
    // Whether the process holds a loaded FreeType.
    static bool Held();
    // The process lets go of its share; FreeType goes once no face holds one either.
    static void Release();

    explicit FreeType(Token);
    ~FreeType();
    FreeType(const FreeType&) = delete;
    FreeType& operator=(const FreeType&) = delete;

    const FreeTypeCalls& Calls() const { return calls_; }
    FT_Library Library() const { return library_; }

private:
    bool BindCalls();

    kernel::SharedLibrary shared_;
    FreeTypeCalls calls_;
    FT_Library library_ = nullptr;
};

}  // namespace ce::gdi
