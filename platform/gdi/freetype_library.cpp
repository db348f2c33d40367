// SPDX-License-Identifier: MIT
// Loading and unloading FreeType.
#include "gdi/freetype_library.h"

namespace ce::gdi {
namespace {

// Keeps one shared FreeType for the process, made on demand. Acquire stores it only when binding
// and initialisation both worked, and after Release the next Acquire makes a new one, even while
// faces still hold the old.
constexpr const char* kFreeTypeSoname = "libfreetype.so.6";

struct Holder {
    std::shared_ptr<FreeType> loaded;
    bool unavailable = false;  // loading failed once; it will not work later either
};

Holder& TheHolder() {
    static Holder holder;
    return holder;
}

}  // namespace

FreeType::FreeType(Token) : shared_(kFreeTypeSoname) {
    // Binding comes first because the initialiser is itself a bound pointer. Either failure leaves
    // library_ null, which Acquire takes as unavailable.
    if (BindCalls() && calls_.initFreeType(&library_) != 0) {
        library_ = nullptr;
    }
}

FreeType::~FreeType() {
    // Members are destroyed after this body, so shared_ still exists when doneFreeType is called.
    if (library_ != nullptr) {
        calls_.doneFreeType(library_);
    }
}

bool FreeType::BindCalls() {
    // The chain stops at the first name that fails to bind, so one missing function rejects the
    // whole library.
    return shared_.Bind(calls_.initFreeType, "FT_Init_FreeType") &&
           shared_.Bind(calls_.doneFreeType, "FT_Done_FreeType") &&
           shared_.Bind(calls_.newFace, "FT_New_Face") &&
           shared_.Bind(calls_.doneFace, "FT_Done_Face") &&
           shared_.Bind(calls_.setPixelSizes, "FT_Set_Pixel_Sizes") &&
           shared_.Bind(calls_.getSfntTable, "FT_Get_Sfnt_Table") &&
           shared_.Bind(calls_.getCharIndex, "FT_Get_Char_Index") &&
           shared_.Bind(calls_.loadGlyph, "FT_Load_Glyph") &&
           shared_.Bind(calls_.renderGlyph, "FT_Render_Glyph");
}

std::shared_ptr<FreeType> FreeType::Acquire() {
    Holder& holder = TheHolder();
    if (holder.loaded == nullptr && !holder.unavailable) {
        auto loaded = std::make_shared<FreeType>(Token{});
        if (loaded->Library() != nullptr) {
            holder.loaded = std::move(loaded);
        } else {
            holder.unavailable = true;
        }
    }
    return holder.loaded;
}

bool FreeType::Held() {
    return TheHolder().loaded != nullptr;
}

void FreeType::Release() {
    TheHolder().loaded.reset();
}

}  // namespace ce::gdi
