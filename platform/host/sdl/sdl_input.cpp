// SPDX-License-Identifier: MIT
// Delivery of the desktop's key and text events to the device.
#include "host/sdl/sdl_input.h"

#include "host/sdl/sdl_keys.h"
#include "user/host_input.h"

namespace ce::host {
namespace {

// The character starting at `utf8[at]` and the number of bytes it takes; nullopt when the
// bytes there do not make one.
struct Decoded {
    // A code point that is not a surrogate and is at most 0x10FFFF, as DecodeAt checks before
    // filling this in.
    char32_t character;
    size_t length;
};

std::optional<Decoded> DecodeAt(std::string_view utf8, size_t at) {
    auto byte = [&](size_t index) { return static_cast<unsigned char>(utf8[index]); };
    unsigned char lead = byte(at);
    // The lead byte's top bits give the length. Continuation bytes (0x80 to 0xBF) and 0xF8 upwards
    // match no pattern and get 0.
    size_t length = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 0;
    // Tested before the loop, so that reading the continuation bytes stays within the view.
    if (length == 0 || at + length > utf8.size()) {
        return std::nullopt;
    }
    static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t character = lead & kLeadBits[length];
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return std::nullopt;
        }
        character = (character << 6) | (byte(at + i) & 0x3F);
    }
    // Refuses padded forms: C1 81 decodes to 0x41, below the 0x80 that two bytes must reach.
    static constexpr char32_t kSmallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    bool shortest = character >= kSmallestOfLength[length];
    bool isScalar = character <= 0x10FFFF && (character < 0xD800 || character > 0xDFFF);
    if (!shortest || !isScalar) {
        return std::nullopt;
    }
    return Decoded{character, length};
}

}  // namespace

std::u16string Utf16FromUtf8(std::string_view utf8) {
    std::u16string units;
    size_t at = 0;
    while (at < utf8.size()) {
        std::optional<Decoded> decoded = DecodeAt(utf8, at);
        if (!decoded) {
            // Skips a single byte, so a good character right after a broken one survives: E2 41
            // yields "A".
            ++at;
            continue;
        }
        at += decoded->length;
        char32_t character = decoded->character;
        if (character < 0x10000) {
            units.push_back(static_cast<char16_t>(character));
        } else {
            // U+1F600 leaves 0xF600: the upper ten bits, 0x3D, give 0xD83D and the lower ten,
            // 0x200, give 0xDE00.
            character -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (character >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (character & 0x3FF)));
        }
    }
    return units;
}

bool DeliverKeyEvent(const SDL_KeyboardEvent& event) {
    std::optional<int> virtualKey = VirtualKeyFromSdl(event.keysym.sym);
    if (!virtualKey) {
        return false;
    }
    user::DeliverKey(*virtualKey, event.type == SDL_KEYDOWN, (event.keysym.mod & KMOD_SHIFT) != 0,
                     (event.keysym.mod & KMOD_CTRL) != 0, (event.keysym.mod & KMOD_ALT) != 0);
    return true;
}

bool DeliverTextEvent(const char* utf8, SDL_Keymod held) {
    // The right Alt is left out of the mask because many layouts use it as AltGr to type
    // characters.
    if ((held & (KMOD_CTRL | KMOD_LALT)) != 0) {
        return false;
    }
    std::u16string units = Utf16FromUtf8(utf8);
    for (char16_t unit : units) {
        user::DeliverChar(unit);
    }
    // Also false for text that held nothing but malformed bytes.
    return !units.empty();
}

}  // namespace ce::host
