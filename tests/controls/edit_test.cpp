// The edit box: typing and the editing keys, the length limit, the text messages and
// EN_CHANGE.
#include "controls_fixture.h"

namespace controls_test {
namespace {

class EditTest : public ControlsTest {
protected:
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
    const char* name;
    std::vector<int> keys;  // virtual keys; a negative value is Shift with that key
    std::u16string typed;   // typed after the keys
    std::u16string expected;
};

class EditKeysTest : public EditTest, public ::testing::WithParamInterface<KeyCase> {};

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

TEST_F(EditTest, EachChangeTellsTheParent) {
    HWND edit = MakeEdit();
    Type(u"ab");
    Key(VK_BACK);
    Key(VK_LEFT);  // moves the caret only
    const std::vector<std::string> onEdits = {
        "WM_COMMAND 1037 code 768", "WM_COMMAND 1037 code 768", "WM_COMMAND 1037 code 768"};
    EXPECT_EQ(heard_, onEdits);
    EXPECT_EQ(TextOf(edit), u"a");
}

TEST_F(EditTest, GetTextCutsToTheBufferAndLengthIsWhole) {
    HWND edit = MakeEdit(u"Twenty characters!!!");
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

TEST_F(EditTest, LimitStopsTypingButNotSetText) {
    HWND edit = MakeEdit();
    SendMessageW(edit, EM_LIMITTEXT, 3, 0);
    Type(u"abcdef");
    EXPECT_EQ(TextOf(edit), u"abc");
    SetWindowTextW(edit, u"longer than three");
    EXPECT_EQ(TextOf(edit), u"longer than three");
}

TEST_F(EditTest, SelectionMessages) {
    HWND edit = MakeEdit(u"hello");
    SendMessageW(edit, EM_SETSEL, 1, 3);
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 1u);
    EXPECT_EQ(end, 3u);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    Type(u"x");
    EXPECT_EQ(TextOf(edit), u"x");
}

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
