// SPDX-License-Identifier: MIT
// fontconfig, loaded at its first match and kept with its configuration until exit.
#include "gdi/fontconfig_match.h"

#include <fontconfig/fontconfig.h>

#include "kernel/shared_library.h"

namespace ce::gdi {
namespace {

// Turns a family name, weight and slant into a font file path and face index by querying a
// fontconfig opened at run time. The first query builds one static object that opens the library,
// binds its functions and loads a configuration. Later queries share that object, and its
// destructor gives the configuration back at exit. If a step of the setup fails, each query yields
// nullopt.
constexpr const char* kFontconfigSoname = "libfontconfig.so.1";

// The header supplies only the pointer types: decltype does not evaluate its operand, so naming
// these functions creates no link-time dependency on fontconfig.
struct FontconfigCalls {
    decltype(&FcInitLoadConfigAndFonts) initLoadConfigAndFonts = nullptr;
    decltype(&FcConfigDestroy) configDestroy = nullptr;
    decltype(&FcFini) fini = nullptr;
    decltype(&FcPatternCreate) patternCreate = nullptr;
    decltype(&FcPatternDestroy) patternDestroy = nullptr;
    decltype(&FcPatternAddString) patternAddString = nullptr;
    decltype(&FcPatternAddInteger) patternAddInteger = nullptr;
    decltype(&FcPatternAddBool) patternAddBool = nullptr;
    decltype(&FcPatternGetString) patternGetString = nullptr;
    decltype(&FcPatternGetInteger) patternGetInteger = nullptr;
    decltype(&FcConfigSubstitute) configSubstitute = nullptr;
    decltype(&FcDefaultSubstitute) defaultSubstitute = nullptr;
    decltype(&FcFontMatch) fontMatch = nullptr;
};

// The loaded library and the configuration the device matches with.
class Fontconfig {
public:
    Fontconfig() : library_(kFontconfigSoname) {
        // A failed bind leaves config_ null, which is the one sign of failure that Calls() and the
        // destructor test.
        if (BindCalls()) {
            config_ = calls_.initLoadConfigAndFonts();
        }
    }
    // Before the library is unloaded, its own caches go too: nothing else in the process uses
    // fontconfig.
    ~Fontconfig() {
        if (config_ != nullptr) {
            calls_.configDestroy(config_);
            calls_.fini();
        }
    }
    // A copy would destroy the same configuration a second time.
    Fontconfig(const Fontconfig&) = delete;
    Fontconfig& operator=(const Fontconfig&) = delete;

    // The calls, null when the library or its configuration cannot be loaded.
    const FontconfigCalls* Calls() const { return config_ != nullptr ? &calls_ : nullptr; }
    FcConfig* Config() const { return config_; }

private:
    bool BindCalls() {
        // The chain stops at the first symbol that fails to bind, so a partly filled table counts
        // as failure.
        return library_.Bind(calls_.initLoadConfigAndFonts, "FcInitLoadConfigAndFonts") &&
               library_.Bind(calls_.configDestroy, "FcConfigDestroy") &&
               library_.Bind(calls_.fini, "FcFini") &&
               library_.Bind(calls_.patternCreate, "FcPatternCreate") &&
               library_.Bind(calls_.patternDestroy, "FcPatternDestroy") &&
               library_.Bind(calls_.patternAddString, "FcPatternAddString") &&
               library_.Bind(calls_.patternAddInteger, "FcPatternAddInteger") &&
               library_.Bind(calls_.patternAddBool, "FcPatternAddBool") &&
               library_.Bind(calls_.patternGetString, "FcPatternGetString") &&
               library_.Bind(calls_.patternGetInteger, "FcPatternGetInteger") &&
               library_.Bind(calls_.configSubstitute, "FcConfigSubstitute") &&
               library_.Bind(calls_.defaultSubstitute, "FcDefaultSubstitute") &&
               library_.Bind(calls_.fontMatch, "FcFontMatch");
    }

    // Declared first so that it is destroyed last, after the destructor body has made its calls
    // through the bound pointers.
    kernel::SharedLibrary library_;
    FontconfigCalls calls_;
    FcConfig* config_ = nullptr;
};

// The static is built once, so a failed load is kept as well and not tried again.
const Fontconfig& TheFontconfig() {
    static const Fontconfig fontconfig;
    return fontconfig;
}

}  // namespace

std::optional<FontFile> MatchThroughFontconfig(const std::string& family, bool bold, bool italic) {
    const Fontconfig& fontconfig = TheFontconfig();
    const FontconfigCalls* fc = fontconfig.Calls();
    if (fc == nullptr) {
        return std::nullopt;
    }
    FcConfig* config = fontconfig.Config();
    std::optional<FontFile> result;
    FcPattern* pattern = fc->patternCreate();
    fc->patternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // For an ordinary face name FamilyFor sets bold from 600 up: lfWeight 700 asks for
    // FC_WEIGHT_BOLD, 500 for FC_WEIGHT_REGULAR.
    fc->patternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    fc->patternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    fc->patternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions must precede the match: the first applies the configuration's rules, such
    // as family aliases, and the second fills in properties still unset.
    fc->configSubstitute(config, pattern, FcMatchPattern);
    fc->defaultSubstitute(pattern);
    FcResult outcome = FcResultNoMatch;
    FcPattern* match = fc->fontMatch(config, pattern, &outcome);
    FcChar8* file = nullptr;
    int index = 0;
    if (match != nullptr && fc->patternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        // The index stays 0, the file's first face, if the match carries none.
        fc->patternGetInteger(match, FC_INDEX, 0, &index);
        // The path belongs to the match, so it is copied into the result before the match is
        // destroyed.
        result = FontFile{reinterpret_cast<const char*>(file), index};
    }
    if (match != nullptr) {
        fc->patternDestroy(match);
    }
    fc->patternDestroy(pattern);
    return result;
}

}  // namespace ce::gdi
