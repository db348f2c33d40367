// SPDX-License-Identifier: MIT
// The edit box: typing and the editing keys, the length limit, the text messages and
// EN_CHANGE, and a long text scrolled anywhere showing as the whole text would.
#include "controls/look.h"
#include "controls_fixture.h"

namespace controls_test {
namespace {

// Drives an edit box through the window calls a program would use and checks the text, the
// messages its parent hears and the pixels on the screen. A test makes the box with MakeEdit,
// which also gives it the focus, because Key and Type name no window. The picture tests then draw
// the same text in one piece with DrawWholeText and let ShowsPartOf slide the box along that
// reference. Font, height and text colour must agree between the two, since the comparison is
// exact.
class EditTest : public ControlsTest {
protected:
    // The control id 1037 comes back in the WM_COMMAND lines that tests compare with heard_. The
    // list is cleared last, so whatever creation and focusing report is not counted.
    HWND MakeEdit(LPCWSTR text = u"") {
        HWND edit = CreateControl(u"EDIT", text, WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, 20, 40,
                                  140, 22, 1037);
        SetFocus(edit);
        heard_.clear();
        return edit;
    }
};

// Keys pressed after the caret was put at the end of "abcd" (End), and the text they leave.
struct KeyCase {
    // Becomes the last part of the test's name, so it has to be unique in the list and made of
    // letters, digits or underscores.
    const char* name;
    std::vector<int> keys;  // virtual keys; a negative value is Shift with that key
    std::u16string typed;   // typed after the keys
    std::u16string expected;
};

class EditKeysTest : public EditTest, public ::testing::WithParamInterface<KeyCase> {};

// LeftThenType, for example: End puts the caret at 4, two Lefts bring it to 2, and typing X there
// gives "abXcd". With Shift held, the same two steps select "cd" instead, and Z replaces it.
TEST_P(EditKeysTest, KeysEditTheText) {
    HWND edit = MakeEdit(u"abcd");
    Key(VK_END);
    for (int key : GetParam().keys) {
        Key(key < 0 ? -key : key, key < 0);
    }
    Type(GetParam().typed);
    EXPECT_EQ(TextOf(edit), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EditKeysTest,
    ::testing::Values(
        KeyCase{"TypeAtEnd", {}, u"ef", u"abcdef"},
        KeyCase{"Backspace", {VK_BACK, VK_BACK}, u"", u"ab"},
        KeyCase{"BackspaceAtStart", {VK_HOME, VK_BACK}, u"", u"abcd"},
        KeyCase{"LeftThenType", {VK_LEFT, VK_LEFT}, u"X", u"abXcd"},
        KeyCase{"HomeThenDelete", {VK_HOME, VK_DELETE}, u"", u"bcd"},
        KeyCase{"DeleteAtEnd", {VK_DELETE}, u"", u"abcd"},
        KeyCase{"RightStopsAtEnd", {VK_RIGHT, VK_RIGHT}, u"!", u"abcd!"},
        KeyCase{"ShiftLeftSelectsAndTypingReplaces", {-VK_LEFT, -VK_LEFT}, u"Z", u"abZ"},
        KeyCase{"BackspaceDeletesSelection", {VK_HOME, -VK_RIGHT, -VK_RIGHT, VK_BACK}, u"", u"cd"},
        KeyCase{"ControlCharactersAreIgnored", {}, u"\t\x1b", u"abcd"}),
    [](const ::testing::TestParamInfo<KeyCase>& test) { return test.param.name; });

// What the parent hears from keys pressed after the caret was put at the end of "ab", the
// text then typed and a text set after that: one EN_CHANGE for each change, none for a caret
// move or a key that had nothing to change.
struct ChangeCase {
    const char* name;
    std::vector<int> keys;  // virtual keys; a negative value is Shift with that key
    std::u16string typed;
    const char16_t* setText;
    std::vector<std::string> heard;
};

class EditChangeTest : public EditTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(EditChangeTest, EachChangeTellsTheParent) {
    const ChangeCase& param = GetParam();
    HWND edit = MakeEdit(u"ab");
    Key(VK_END);
    for (int key : param.keys) {
        Key(key < 0 ? -key : key, key < 0);
    }
    Type(param.typed);
    if (param.setText) {
        SetWindowTextW(edit, param.setText);
    }
    EXPECT_EQ(heard_, param.heard);
}

const std::string kChange = "WM_COMMAND 1037 EN_CHANGE";

INSTANTIATE_TEST_SUITE_P(
    Changes, EditChangeTest,
    ::testing::Values(ChangeCase{"TwoCharactersTyped", {}, u"cd", nullptr, {kChange, kChange}},
                      ChangeCase{"Backspace", {VK_BACK}, u"", nullptr, {kChange}},
                      ChangeCase{"CaretMoves", {VK_LEFT, VK_HOME, VK_END}, u"", nullptr, {}},
                      ChangeCase{"BackspaceAtTheStart", {VK_HOME, VK_BACK}, u"", nullptr, {}},
                      ChangeCase{"DeleteAtTheEnd", {VK_DELETE}, u"", nullptr, {}},
                      ChangeCase{"SelectionTypedOver", {-VK_LEFT}, u"Z", nullptr, {kChange}},
                      ChangeCase{"ControlCharacters", {}, u"\t\x1b", nullptr, {}},
                      ChangeCase{"TextSet", {}, u"", u"new", {kChange}}),
    [](const ::testing::TestParamInfo<ChangeCase>& test) { return test.param.name; });

TEST_F(EditTest, GainingAndLosingTheFocusTellsTheParent) {
    HWND edit = CreateControl(u"EDIT", u"", WS_BORDER | WS_TABSTOP, 20, 40, 140, 22, 1037);
    SetFocus(edit);
    SetFocus(parent_);
    const std::vector<std::string> onFocus = {"WM_COMMAND 1037 EN_SETFOCUS",
                                              "WM_COMMAND 1037 EN_KILLFOCUS"};
    EXPECT_EQ(heard_, onFocus);
}

TEST_F(EditTest, GetTextCutsToTheBufferAndLengthIsWhole) {
    HWND edit = MakeEdit(u"Twenty characters!!!");
    // Room for 14 units includes the terminating zero, so 13 of the 20 characters fit and 13 is
    // returned.
    WCHAR name[14] = {};
    EXPECT_EQ(GetWindowTextW(edit, name, 14), 13);
    EXPECT_EQ(std::u16string(name), u"Twenty charac");
    EXPECT_EQ(GetWindowTextLengthW(edit), 20);
}

TEST_F(EditTest, LongTextScrollsAndKeepsEveryCharacter) {
    HWND edit = MakeEdit();
    std::u16string path = u"\\Windows\\a very long folder name\\and a file name that goes on.wav";
    Type(path);
    EXPECT_EQ(TextOf(edit), path);
}

// With a limit of 3 the units d, e and f are dropped as they are typed. SetWindowTextW is not held
// to that limit and stores all of its text.
TEST_F(EditTest, LimitStopsTypingButNotSetText) {
    HWND edit = MakeEdit();
    SendMessageW(edit, EM_LIMITTEXT, 3, 0);
    Type(u"abcdef");
    EXPECT_EQ(TextOf(edit), u"abc");
    SetWindowTextW(edit, u"longer than three");
    EXPECT_EQ(TextOf(edit), u"longer than three");
}

TEST_F(EditTest, TypingStopsAtTheDefaultLimitOf32767Units) {
    HWND edit = MakeEdit();
    auto wholeText = [&] {
        // One unit more than the length leaves room for the terminating zero. Resizing to the
        // count that was copied then takes it off again.
        std::u16string text(static_cast<size_t>(GetWindowTextLengthW(edit)) + 1, u'\0');
        text.resize(
            static_cast<size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
        return text;
    };
    Type(std::u16string(32767, u'w') + u"xyz");
    EXPECT_EQ(GetWindowTextLengthW(edit), 32767);
    EXPECT_EQ(wholeText().find_first_not_of(u'w'), std::u16string::npos);
    // Three more units are allowed now, so x, y and z go in and the exclamation mark is dropped.
    // The text is then 32770 units long, and its last five, from 32765, are two old w's and the
    // new xyz.
    SendMessageW(edit, EM_LIMITTEXT, 32770, 0);
    Type(u"xyz!");
    EXPECT_EQ(wholeText().substr(32765), u"wwxyz");
}

// The whole text drawn in one piece, as a reference: the pixels of its rows, 0x00RRGGBB.
struct WholeText {
    int width = 0;
    // Row after row from the top, width values to a row. At relies on this order and checks no
    // bounds.
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The margin left is added on both sides of the text. The callers pass the box's own width, so the
// reference also holds the views where the box shows blank space before or after the text.
WholeText DrawWholeText(const std::u16string& text, HFONT font, int left, int height) {
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    WholeText whole{size.cx + 2 * left, {}};
    HGDIOBJ bitmap = CreateCompatibleBitmap(dc, whole.width, height);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    // The bitmap is painted white first because the text is drawn with a transparent background
    // and leaves the pixels between the strokes alone.
    PatBlt(dc, 0, 0, whole.width, height, WHITENESS);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ce::controls::kTextColour);
    ExtTextOutW(dc, left, (height - size.cy) / 2, 0, nullptr, text.c_str(),
                static_cast<UINT>(text.size()), nullptr);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < whole.width; ++x) {
            COLORREF colour = GetPixel(dc, x, y);
            // A COLORREF keeps red in its low byte, so the channels are put in the other order to
            // match the screen's values.
            whole.pixels.push_back(static_cast<uint32_t>(GetRValue(colour)) << 16 |
                                   GetGValue(colour) << 8 | GetBValue(colour));
        }
    }
    // The bitmap has to leave the device context before it is deleted, as a selected object must
    // not be deleted.
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return whole;
}

// True when the inside of the box (its border and margins left out) is the whole text's
// picture at some place: nothing of what shows is missing or out of place.
bool ShowsPartOf(const std::vector<uint32_t>& screen, const RECT& box, const WholeText& whole) {
    constexpr int kInside = 4;
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    // Offsets are pixels from the left of the reference. The last one puts the box's right edge on
    // the reference's right edge, so At is never asked for a column outside it; a reference
    // narrower than the box gives false.
    for (int offset = 0; offset + width <= whole.width; ++offset) {
        bool same = true;
        for (int y = 2; same && y < height - 2; ++y) {
            for (int x = kInside; same && x < width - kInside; ++x) {
                // The screen is 240 pixels wide. Whole values are compared, so the top byte has to
                // be zero on both sides for a match.
                same = screen[static_cast<size_t>(box.top + y) * 240 + box.left + x] ==
                       whole.At(offset + x, y);
            }
        }
        if (same) {
            return true;
        }
    }
    return false;
}

TEST_F(EditTest, ALongTextShowsAsTheWholeTextWouldWhereverItIsScrolled) {
    std::u16string text;
    // Twelve rounds of 58 units, told apart by the letters A to L, make 696 units, far more than
    // the box can show at once.
    for (int i = 0; i < 12; ++i) {
        text += u"The quick brown fox jumps over the lazy dog, " + std::u16string(1, u'A' + i) +
                u"0123456789. ";
    }
    HWND edit = MakeEdit();
    HFONT font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    Type(text);
    HWND other = CreateControl(u"EDIT", u"", WS_BORDER, 20, 100, 140, 22, 4);
    RECT box = ScreenRectOf(edit);
    WholeText whole = DrawWholeText(text, font, box.right - box.left, box.bottom - box.top);
    // The order makes the view jump: from the end to the start, on to the middle at 348, back to 7
    // and out to 687. A picture left over from an earlier scroll position would show up as a
    // mismatch.
    for (size_t caret : {text.size(), size_t{0}, text.size() / 2, size_t{7}, text.size() - 9}) {
        SetFocus(edit);
        SendMessageW(edit, EM_SETSEL, caret, static_cast<LPARAM>(caret));
        SetFocus(other);  // no caret in the picture
        EXPECT_TRUE(ShowsPartOf(Screen(), box, whole)) << "caret at " << caret;
    }
}

// Surrogate pairs typed unit by unit, and one of them broken again: every scrolled picture is
// still the whole text's, no pair drawn split at the box's edge.
TEST_F(EditTest, SurrogatePairsAreMeasuredAndDrawnWhole) {
    std::u16string text;
    // Each round is five units: x, the two halves of the pair, y and the accented letter. Thirty
    // rounds make 150.
    for (int i = 0; i < 30; ++i) {
        text += u"x\U0001F600y\u00E9";
    }
    HWND edit = MakeEdit();
    HFONT font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    Type(text);
    HWND other = CreateControl(u"EDIT", u"", WS_BORDER, 20, 100, 140, 22, 4);
    RECT box = ScreenRectOf(edit);
    for (bool broken : {false, true}) {
        if (broken) {
            SetFocus(edit);
            // Round 13 starts at unit 60, so its pair is at 61 and 62. Backspace at 63 removes one
            // unit, the low half, and leaves the high half alone at 61; the expected text loses
            // the same unit.
            SendMessageW(edit, EM_SETSEL, 63, 63);  // after the low half of the 13th pair
            Key(VK_BACK);
            text.erase(62, 1);
        }
        ASSERT_EQ(TextOf(edit), text);
        WholeText whole = DrawWholeText(text, font, box.right - box.left, box.bottom - box.top);
        // Steps of five put the caret before an x in the unbroken text. After the break the later
        // rounds start one unit earlier, so there it falls between the x and its pair, and still
        // not inside a pair.
        for (size_t caret = 0; caret <= text.size(); caret += 5) {
            SetFocus(edit);
            SendMessageW(edit, EM_SETSEL, caret, static_cast<LPARAM>(caret));
            SetFocus(other);
            EXPECT_TRUE(ShowsPartOf(Screen(), box, whole)) << "caret at " << caret;
        }
    }
}

TEST_F(EditTest, SelectionMessages) {
    HWND edit = MakeEdit(u"hello");
    SendMessageW(edit, EM_SETSEL, 1, 3);
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 1u);
    EXPECT_EQ(end, 3u);
    // From 0 to -1 selects the whole text, so the one typed letter replaces all of "hello".
    SendMessageW(edit, EM_SETSEL, 0, -1);
    Type(u"x");
    EXPECT_EQ(TextOf(edit), u"x");
}

// The focus starts in the other box, so the typed characters reach this one only if the tap moved
// the focus. A tap at the left edge puts the caret before the first letter, and one right of the
// short text puts it after the last.
TEST_F(EditTest, TapPutsTheCaretAndTakesTheFocus) {
    HWND edit = CreateControl(u"EDIT", u"abcdef", WS_BORDER | ES_AUTOHSCROLL, 20, 40, 140, 22, 3);
    HWND other = CreateControl(u"EDIT", u"", WS_BORDER, 20, 80, 140, 22, 4);
    SetFocus(other);
    RECT rect = ScreenRectOf(edit);
    Tap(rect.left + 1, rect.top + 10);
    EXPECT_EQ(GetFocus(), edit);
    Type(u"<");
    EXPECT_EQ(TextOf(edit), u"<abcdef");
    Tap(rect.right - 3, rect.top + 10);
    Type(u">");
    EXPECT_EQ(TextOf(edit), u"<abcdef>");
}

}  // namespace
}  // namespace controls_test
