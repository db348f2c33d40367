// SPDX-License-Identifier: MIT
// Logical fonts: a face name and height matched to an installed font file at a pixel size (the
// device's own faces where Debian puts them, any other through fontconfig),
// CreateFontIndirectW and GetTextMetricsW.
#include "gdi/fonts.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <map>
#include <optional>
#include <string_view>
#include <tuple>

#include "gdi/dc.h"
#include "gdi/fontconfig_match.h"
#include "gdi/freetype_library.h"
#include "kernel/text.h"

namespace ce::gdi {
namespace {

// 8 points on the device's 96-dpi screen.
constexpr int kDefaultPixelsPerEm = 11;
constexpr int kMaxPixelsPerEm = 200;

// The device's own UI font ("Tahoma": navigation bar, menus, message boxes, buttons) and the
// dialogs' "MS Sans Serif" become Liberation Sans rather than DejaVu Sans: both read well at
// 11 pixels, but DejaVu Sans runs about 15 % wider, and texts laid out for the narrow 8-point
// UI font would overflow their buttons and menu items. "Times New Roman" becomes its
// metric-compatible Liberation Serif. "System", a bold face on the platform, is the bold
// narrow UI face: the High Scores page sets its labels in it, in boxes laid out for the
// platform's narrow system font, where the full-width bold overflows them.
constexpr const char* kUiFamily = "Liberation Sans";
constexpr const char* kSystemFamily = "Liberation Sans Narrow";
constexpr const char* kSerifFamily = "Liberation Serif";

struct FamilyChoice {
    std::string family;
    bool bold = false;
};

std::string Utf8FromFaceName(const WCHAR* name) {
    size_t length = 0;
    while (length < LF_FACESIZE && name[length] != 0) {
        ++length;
    }
    return ce::text::ToUtf8(std::u16string_view(name, length));
}

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The installed family a face name stands for. Other names go to fontconfig as they are; its
// own aliases know the common ones ("Arial", "Courier New").
FamilyChoice FamilyFor(const LOGFONTW& font) {
    std::string name = Utf8FromFaceName(font.lfFaceName);
    bool bold = font.lfWeight >= 600;
    if (SameName(name, "Times New Roman")) {
        return {kSerifFamily, bold};
    }
    if (name.empty() || SameName(name, "MS Sans Serif") || SameName(name, "Tahoma")) {
        return {kUiFamily, bold};
    }
    if (SameName(name, "System")) {
        return {kSystemFamily, true};
    }
    return {name, bold};
}

// The folders where Debian installs the device's own faces (fonts-liberation2, then
// fonts-liberation, which alone has the narrow face): the files fontconfig would pick. Opening
// them from there spares each start the reading of fontconfig's configuration, which took
// about a quarter of the time to the first frame; a face that is not there goes to fontconfig.
constexpr const char* kDeviceFaceFolders[] = {"/usr/share/fonts/truetype/liberation2/",
                                              "/usr/share/fonts/truetype/liberation/"};

std::optional<FontFile> InstalledDeviceFace(const FamilyChoice& choice, bool italic) {
    if (choice.family != kUiFamily && choice.family != kSystemFamily &&
        choice.family != kSerifFamily) {
        return std::nullopt;
    }
    std::string name;
    std::remove_copy(choice.family.begin(), choice.family.end(), std::back_inserter(name), ' ');
    const char* style =
        choice.bold ? (italic ? "BoldItalic" : "Bold") : (italic ? "Italic" : "Regular");
    for (const char* folder : kDeviceFaceFolders) {
        std::string path = std::string(folder) + name + "-" + style + ".ttf";
        if (access(path.c_str(), R_OK) == 0) {
            return FontFile{std::move(path), 0};
        }
    }
    return std::nullopt;
}

std::optional<FontFile> MatchFile(const FamilyChoice& choice, bool italic) {
    static std::map<std::tuple<std::string, bool, bool>, std::optional<FontFile>> matched;
    auto key = std::make_tuple(choice.family, choice.bold, italic);
    if (auto found = matched.find(key); found != matched.end()) {
        return found->second;
    }
    std::optional<FontFile> result = InstalledDeviceFace(choice, italic);
    if (!result) {
        result = MatchThroughFontconfig(choice.family, choice.bold, italic);
    }
    matched.emplace(key, result);
    return result;
}

// A cell height's size is kept: finding it opens the face, and dialogs create their fonts
// again each time they open.
int PixelsPerEmForCell(const FontFile& file, int cellHeight) {
    static std::map<std::tuple<std::string, int, int>, int> found;
    auto key = std::make_tuple(file.path, file.index, cellHeight);
    auto known = found.find(key);
    if (known == found.end()) {
        known =
            found.emplace(key, PixelsPerEmForCellHeight(file.path, file.index, cellHeight)).first;
    }
    return known->second;
}

int PixelsPerEm(const LOGFONTW& font, const FontFile& file) {
    int pixels = kDefaultPixelsPerEm;
    if (font.lfHeight < 0) {
        pixels = -font.lfHeight;
    } else if (font.lfHeight > 0) {
        pixels = PixelsPerEmForCell(file, font.lfHeight);
    }
    return std::clamp(pixels, 1, kMaxPixelsPerEm);
}

using InstanceMap = std::map<std::tuple<std::string, int, int>, std::shared_ptr<FontInstance>>;

InstanceMap& Instances() {
    static InstanceMap instances;
    return instances;
}

std::shared_ptr<FontInstance> InstanceFor(const FontFile& file, int pixelsPerEm) {
    auto& instance = Instances()[std::make_tuple(file.path, file.index, pixelsPerEm)];
    if (instance == nullptr) {
        instance = std::make_shared<FontInstance>(file.path, file.index, pixelsPerEm);
    }
    return instance;
}

}  // namespace

FontObject MakeFontObject(const LOGFONTW& logFont) {
    FontObject object;
    object.logFont = logFont;
    object.logFont.lfFaceName[LF_FACESIZE - 1] = 0;
    FamilyChoice choice = FamilyFor(logFont);
    if (std::optional<FontFile> file = MatchFile(choice, logFont.lfItalic != 0)) {
        object.instance = InstanceFor(*file, PixelsPerEm(logFont, *file));
    }
    return object;
}

LOGFONTW DefaultFontSpec() {
    LOGFONTW font{};
    font.lfHeight = -kDefaultPixelsPerEm;
    font.lfWeight = FW_NORMAL;
    std::u16string_view name = u"Tahoma";
    std::copy(name.begin(), name.end(), font.lfFaceName);
    return font;
}

FontInstance* DcFont(const DcObject& dc) {
    const FontObject* font = Find<FontObject>(dc.state.font);
    if (font == nullptr || font->instance == nullptr || !font->instance->Loaded()) {
        font = Find<FontObject>(GetStockObject(SYSTEM_FONT));
    }
    if (font == nullptr || font->instance == nullptr || !font->instance->Loaded()) {
        return nullptr;
    }
    return font->instance.get();
}

bool DcFontUnderlined(const DcObject& dc) {
    const FontObject* font = Find<FontObject>(dc.state.font);
    return font != nullptr && font->logFont.lfUnderline != 0;
}

bool FontRasterizerLoaded() {
    return FreeType::Held();
}

bool UnloadFontRasterizer() {
    if (!FontRasterizerLoaded()) {
        return false;
    }
    for (auto& [key, instance] : Instances()) {
        instance->RenderPrintableAscii();
        instance->CloseFace();
    }
    FreeType::Release();
    return true;
}

}  // namespace ce::gdi

using namespace ce::gdi;

// A face name no installed font matches still gives a font: fontconfig falls back to its
// default family. Only a device without any usable font refuses. A matched file that turns
// out unreadable when the font is first used leaves the DC drawing with the stock font.
HFONT CreateFontIndirectW(const LOGFONTW* font) {
    if (font == nullptr) {
        return nullptr;
    }
    FontObject object = MakeFontObject(*font);
    if (object.instance == nullptr) {
        return nullptr;
    }
    return AddGdiObject(std::move(object));
}

BOOL GetTextMetricsW(HDC handle, TEXTMETRICW* metrics) {
    DcObject* dc = FindDc(handle);
    if (dc == nullptr || metrics == nullptr) {
        return FALSE;
    }
    FontInstance* font = DcFont(*dc);
    if (font == nullptr) {
        return FALSE;
    }
    *metrics = font->Metrics();
    return TRUE;
}
