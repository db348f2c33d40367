// SPDX-License-Identifier: MIT
// UTF-16 <-> UTF-8 conversion and letter-case folding for the device's text.
#include "kernel/text.h"

#include <cstdint>

namespace ce::text {

namespace {

// Converts between UTF-16 and UTF-8 by way of whole code points, and compares or matches names
// after lowering them unit by unit. The two directions treat bad input differently: ToUtf8
// substitutes this character for an unpaired surrogate and goes on, while FromUtf8 gives up on the
// whole text. Equality, ordering and wildcard matching share ToLower, so they agree on which
// letters are the same.
constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The lead byte's high bits tell the length and each following byte carries six bits: U+20AC
// becomes E2 82 AC. Callers pass no surrogates.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

void AppendUtf16(std::u16string& out, char32_t code) {
    if (code < 0x10000) {
        out += static_cast<char16_t>(code);
    } else {
        // The 20 bits left after the subtraction are split between the two units: U+1F600 leaves
        // 0xF600, which gives D83D and DE00.
        code -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (code >> 10));
        out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    }
}

// Decodes one UTF-8 sequence at `at`; nullopt for a malformed, overlong or surrogate one.
std::optional<char32_t> DecodeUtf8(std::string_view text, size_t& at) {
    const auto lead = static_cast<uint8_t>(text[at]);
    int length = 0;
    char32_t code = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
    } else {
        return std::nullopt;
    }
    // Comparing with what remains keeps a sequence cut off at the end of the text from being read
    // past it.
    if (text.size() - at < static_cast<size_t>(length)) {
        return std::nullopt;
    }
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<uint8_t>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        code = (code << 6) | (next & 0x3F);
    }
    // Indexed by sequence length, the smallest code that needs that many bytes. C0 80 decodes to
    // 0, below 0x80, and is refused as overlong.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return std::nullopt;
    }
    // The position moves only on success, so after a failure it still points at the lead byte.
    at += length;
    return code;
}

}  // namespace

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // Undoes the split made in AppendUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600. The extra step of i skips the low half, which would otherwise count as
            // unpaired.
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

// Uses the same pairing test as ToUtf8, so false means that ToUtf8 would put in a replacement
// character.
bool IsWellFormed(std::u16string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            ++i;
        } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
            return false;
        }
    }
    return true;
}

std::optional<std::u16string> FromUtf8(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        // Each success advances the position by at least one byte, so the loop ends.
        std::optional<char32_t> code = DecodeUtf8(text, at);
        if (!code) {
            return std::nullopt;
        }
        AppendUtf16(out, *code);
    }
    return out;
}

char16_t ToLower(char16_t unit) {
    if (unit < 0x80) {
        return (unit >= u'A' && unit <= u'Z') ? static_cast<char16_t>(unit + 0x20) : unit;
    }
    // These capitals lie 0x20 below their small letters. 0xD7 is the multiplication sign, which
    // sits among the Latin capitals but has no case.
    if ((unit >= 0xC0 && unit <= 0xDE && unit != 0xD7) || (unit >= 0x391 && unit <= 0x3A9) ||
        (unit >= 0x410 && unit <= 0x42F)) {
        return static_cast<char16_t>(unit + 0x20);
    }
    if (unit >= 0x400 && unit <= 0x40F) {
        return static_cast<char16_t>(unit + 0x50);
    }
    // Latin Extended-A pairs a capital with the small letter that follows it; the runs
    // 0x139-0x148 and 0x179-0x17E start on an odd code, the others on an even one.
    const bool oddRun = (unit >= 0x139 && unit <= 0x148) || (unit >= 0x179 && unit <= 0x17E);
    // The gaps are deliberate limits of the pairing rule: 0x130 and 0x131, for instance, are the
    // dotted capital and the dotless small i, not a pair.
    const bool evenRun = (unit >= 0x100 && unit <= 0x12F) || (unit >= 0x132 && unit <= 0x137) ||
                         (unit >= 0x14A && unit <= 0x177);
    // Only the capital's parity moves: 0x141 becomes 0x142, and 0x142 stays as it is.
    if ((oddRun && unit % 2 == 1) || (evenRun && unit % 2 == 0)) {
        return static_cast<char16_t>(unit + 1);
    }
    // Capitals whose small letter lies at an irregular distance, such as 0x178, whose partner 0xFF
    // is in the Latin-1 range, and the accented Greek ones.
    switch (unit) {
        case 0x178:
            return 0xFF;
        case 0x386:
            return 0x3AC;
        case 0x388:
        case 0x389:
        case 0x38A:
            return static_cast<char16_t>(unit + 0x25);
        case 0x38C:
            return 0x3CC;
        case 0x38E:
        case 0x38F:
            return static_cast<char16_t>(unit + 0x3F);
        default:
            return unit;
    }
}

bool EqualNoCase(std::u16string_view a, std::u16string_view b) {
    return CompareNoCase(a, b) == 0;
}

// The first differing unit decides. If one text is the beginning of the other, the shorter comes
// first, so "ab" against "ABC" gives -1.
int CompareNoCase(std::u16string_view a, std::u16string_view b) {
    const size_t common = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < common; ++i) {
        const char16_t lowerA = ToLower(a[i]);
        const char16_t lowerB = ToLower(b[i]);
        if (lowerA != lowerB) {
            return lowerA < lowerB ? -1 : 1;
        }
    }
    if (a.size() == b.size()) {
        return 0;
    }
    return a.size() < b.size() ? -1 : 1;
}

bool MatchesWildcard(std::u16string_view pattern, std::u16string_view name) {
    // "*.*" names every entry, with or without a dot in its name.
    if (pattern == u"*.*") {
        return true;
    }
    // Greedy match with one backtrack point: the last "*" seen and where it started matching.
    size_t p = 0;
    size_t n = 0;
    size_t starAt = std::u16string_view::npos;
    size_t starMatched = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            // A star first matches nothing; a later star replaces this backtrack point, since an
            // earlier one need not be stretched again.
            starAt = p++;
            starMatched = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == u'?' || ToLower(pattern[p]) == ToLower(name[n]))) {
            ++p;
            ++n;
        } else if (starAt != std::u16string_view::npos) {
            // On a mismatch the last star takes one more unit and matching resumes behind it. For
            // "a*c" and "abcbc" the first "c" leaves "bc" over, so the star grows until it covers
            // "bcb".
            p = starAt + 1;
            n = ++starMatched;
        } else {
            return false;
        }
    }
    // Stars left at the end match nothing, so "ab*" accepts "ab"; any other leftover pattern unit
    // makes the match fail.
    while (p < pattern.size() && pattern[p] == u'*') {
        ++p;
    }
    return p == pattern.size();
}

}  // namespace ce::text
