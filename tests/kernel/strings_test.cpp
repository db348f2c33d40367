// SPDX-License-Identifier: MIT
// The UTF-16 string helpers: copying with limits, comparing with and without case, lowering
// and widening.
#include <gtest/gtest.h>

#include <string>

#include "ce/kernel.h"

namespace {

TEST(StringsTest, LengthCopyAndConcatenate) {
    EXPECT_EQ(lstrlenW(u"Tile Tap"), 8);
    EXPECT_EQ(lstrlenW(u""), 0);
    EXPECT_EQ(lstrlenW(nullptr), 0);
    // The joined path needs 8 + 4 characters and a terminator, 13 units of the 32.
    WCHAR buffer[32];
    EXPECT_EQ(lstrcpyW(buffer, u"\\Windows"), buffer);
    EXPECT_EQ(lstrcatW(buffer, u"\\*.*"), buffer);
    EXPECT_EQ(std::u16string(buffer), u"\\Windows\\*.*");
}

TEST(StringsTest, BoundedCopyAlwaysTerminates) {
    // The limit includes the terminator: 4 leaves room for "abc", and 7 is the smallest that holds
    // all of "abcdef".
    const struct {
        int max;
        std::u16string expected;
    } kCases[] = {{1, u""}, {4, u"abc"}, {6, u"abcde"}, {7, u"abcdef"}, {20, u"abcdef"}};
    for (const auto& test : kCases) {
        WCHAR buffer[20];
        // With no zero in the buffer beforehand, the end of the text can only come from lstrcpynW.
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        lstrcpynW(buffer, u"abcdef", test.max);
        EXPECT_EQ(std::u16string(buffer), test.expected) << test.max;
    }
    WCHAR untouched[2] = {u'#', u'#'};
    // A limit of 0 has no room even for a terminator, so nothing is written.
    lstrcpynW(untouched, u"abc", 0);
    EXPECT_EQ(untouched[0], u'#');
}

TEST(StringsTest, ComparisonsOrderAndIgnoreCase) {
    const struct {
        const char16_t* a;
        const char16_t* b;
        int exact;
        int noCase;
    } kCases[] = {
        {u"abc", u"abc", 0, 0},
        {u"abc", u"ABC", 1, 0},
        {u"abc", u"abd", -1, -1},
        {u"ab", u"abc", -1, -1},
        {u"Windows", u"WINDOWS", 1, 0},
        {u"\u00C4rger", u"\u00E4RGER", -1, 0},
        {u"", u"a", -1, -1},
        {u"\u0416", u"\u0436", -1, 0},
    };
    for (const auto& test : kCases) {
        EXPECT_EQ(lstrcmpW(test.a, test.b), test.exact);
        // Swapping the arguments must turn the sign. Case counts here: 'a' (0x61) sorts after 'A'
        // (0x41).
        EXPECT_EQ(lstrcmpW(test.b, test.a), -test.exact);
        EXPECT_EQ(lstrcmpiW(test.a, test.b), test.noCase);
    }
}

TEST(StringsTest, CharLowerLowersLettersInPlace) {
    // A writable array, as the letters are changed in place. U+0130 is expected to stay as it is,
    // while U+0178 becomes U+00FF.
    WCHAR text[] = u"\\WINDOWS\\Zidide_TileTap.WAV \u00C9\u0130\u0178";
    EXPECT_EQ(CharLowerW(text), text);
    EXPECT_EQ(std::u16string(text), u"\\windows\\zidide_tiletap.wav \u00E9\u0130\u00FF");
}

TEST(StringsTest, WidenTextTakesBytesAsCharactersWithinTheLimit) {
    WCHAR buffer[8];
    // The percent sign is copied like any other character; nothing is formatted.
    WidenText(buffer, "%04d  ", 8);
    EXPECT_EQ(std::u16string(buffer), u"%04d  ");
    WidenText(buffer, "1234567890", 8);
    EXPECT_EQ(std::u16string(buffer), u"1234567");
    // Byte 0xE9 becomes the single character U+00E9, so the input is not read as UTF-8.
    WidenText(buffer, "caf\xE9", 8);
    EXPECT_EQ(std::u16string(buffer), u"caf\u00E9");
}

}  // namespace
