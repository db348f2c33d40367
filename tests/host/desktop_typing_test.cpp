// SPDX-License-Identifier: MIT
// The desktop keyboard's events as the messages the focused window gets: printable characters
// from the text input only (whatever the layout, dead keys included), the other keys as key
// messages and the control characters the device makes of them, no key typing twice.
#include <gtest/gtest.h>

#include <cstring>
#include <variant>

#include "host/sdl/sdl_input.h"
#include "tests/user/wm_test.h"

namespace {

using namespace wmtest;

// One key event of a case. No state carries from step to step: `mod` is the modifier state of this
// event alone, so a case that holds Shift must repeat KMOD_LSHIFT on the Shift key and on each key
// pressed under it.
struct KeyStep {
    SDL_Keycode key;
    bool down;
    Uint16 mod = KMOD_NONE;
};
// SDL's text event has no modifier field, so the modifiers down at that moment travel beside the
// text in `held`. They decide whether the text is typed at all: "n" under KMOD_LALT gives nothing,
// while "€" under KMOD_MODE gives 0x20AC.
struct TextStep {
    const char* utf8;
    Uint16 held = KMOD_NONE;
};
using Step = std::variant<KeyStep, TextStep>;

KeyStep Down(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    return {key, true, mod};
}
KeyStep Up(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    return {key, false, mod};
}

// Calls the host's two entry points directly, without going through SDL's event queue, so a case
// needs neither a display nor an SDL window.
void Deliver(const Step& step) {
    if (const auto* key = std::get_if<KeyStep>(&step)) {
        // Zeroed first, because only the type, key code and modifiers are set below; a `repeat` of
        // 0 marks a first press.
        SDL_KeyboardEvent event{};
        event.type = key->down ? SDL_KEYDOWN : SDL_KEYUP;
        event.keysym.sym = key->key;
        event.keysym.mod = key->mod;
        ce::host::DeliverKeyEvent(event);
        return;
    }
    const auto& text = std::get<TextStep>(step);
    ce::host::DeliverTextEvent(text.utf8, static_cast<SDL_Keymod>(text.held));
}

// What SDL sends for one press on a desktop keyboard, and what the focused window must get.
struct TypingCase {
    const char* name;
    std::vector<Step> events;
    std::vector<Msg> messages;
};

// googletest finds this by argument-dependent lookup and shows the case's name in a failure
// instead of the bytes of the struct.
void PrintTo(const TypingCase& typing, std::ostream* out) {
    *out << typing.name;
}

const char* kBox = "box";

// Key messages hold virtual keys, so the A key is 'A' even when it types u'a'; WM_CHAR holds one
// UTF-16 unit. U+1F600 therefore needs two: less 0x10000 it is 0xF600, whose upper ten bits 0x3D
// give 0xD83D and whose lower ten bits 0x200 give 0xDE00. Ctrl+N types 'N' & 0x1F = 0x0E from the
// key, and the "n" that SDL still sends must be dropped.
std::vector<TypingCase> TypingCases() {
    const SDL_Keycode kEAcute = 0xE9;  // the key code of a layout's own é key
    return {
        {"Letter",
         {Down(SDLK_a), TextStep{"a"}, Up(SDLK_a)},
         {{kBox, WM_KEYDOWN, 'A'}, {kBox, WM_CHAR, u'a'}, {kBox, WM_KEYUP, 'A'}}},
        {"ShiftedDigitTypesTheLayoutsSymbolOnce",
         {Down(SDLK_LSHIFT, KMOD_LSHIFT), Down(SDLK_2, KMOD_LSHIFT), TextStep{"\""}},
         {{kBox, WM_KEYDOWN, VK_SHIFT}, {kBox, WM_KEYDOWN, '2'}, {kBox, WM_CHAR, u'"'}}},
        {"PunctuationWithoutADeviceKey",
         {Down(SDLK_QUOTE), TextStep{"'"}, Down(SDLK_MINUS), TextStep{"-"}},
         {{kBox, WM_CHAR, u'\''}, {kBox, WM_CHAR, u'-'}}},
        {"AccentedLetterOfTheLayout", {Down(kEAcute), TextStep{"é"}}, {{kBox, WM_CHAR, 0xE9}}},
        {"DeadKeyThenLetter",
         {Down(SDLK_UNKNOWN), Up(SDLK_UNKNOWN), Down(SDLK_e), TextStep{"ë"}},
         {{kBox, WM_KEYDOWN, 'E'}, {kBox, WM_CHAR, 0xEB}}},
        {"ComposeSequence",
         {Down(SDLK_APPLICATION), Down(SDLK_o), Down(SDLK_QUOTE), TextStep{"ó"}},
         {{kBox, WM_KEYDOWN, 'O'}, {kBox, WM_CHAR, 0xF3}}},
        {"CharacterBeyondTheFirstPlaneAsASurrogatePair",
         {TextStep{"\xF0\x9F\x98\x80"}},
         {{kBox, WM_CHAR, 0xD83D}, {kBox, WM_CHAR, 0xDE00}}},
        {"SpaceIsAKeyAndOneCharacter",
         {Down(SDLK_SPACE), TextStep{" "}},
         {{kBox, WM_KEYDOWN, VK_SPACE}, {kBox, WM_CHAR, u' '}}},
        {"EnterBackspaceTabEscapeMakeTheirControlCharacters",
         {Down(SDLK_RETURN), Down(SDLK_BACKSPACE), Down(SDLK_TAB), Down(SDLK_ESCAPE)},
         {{kBox, WM_KEYDOWN, VK_RETURN},
          {kBox, WM_CHAR, u'\r'},
          {kBox, WM_KEYDOWN, VK_BACK},
          {kBox, WM_CHAR, u'\b'},
          {kBox, WM_KEYDOWN, VK_TAB},
          {kBox, WM_CHAR, u'\t'},
          {kBox, WM_KEYDOWN, VK_ESCAPE},
          {kBox, WM_CHAR, 0x1B}}},
        {"MovingKeysTypeNothing",
         {Down(SDLK_LEFT), Down(SDLK_HOME), Down(SDLK_END), Down(SDLK_DELETE)},
         {{kBox, WM_KEYDOWN, VK_LEFT},
          {kBox, WM_KEYDOWN, VK_HOME},
          {kBox, WM_KEYDOWN, VK_END},
          {kBox, WM_KEYDOWN, VK_DELETE}}},
        {"ControlLetterIsACommandWithoutText",
         {Down(SDLK_LCTRL, KMOD_LCTRL), Down(SDLK_n, KMOD_LCTRL), TextStep{"n", KMOD_LCTRL}},
         {{kBox, WM_KEYDOWN, VK_CONTROL}, {kBox, WM_KEYDOWN, 'N'}, {kBox, WM_CHAR, 0x0E}}},
        {"AltLetterTypesNothing", {TextStep{"n", KMOD_LALT}}, {}},
        {"AltGrCharacterIsText", {TextStep{"€", KMOD_MODE}}, {{kBox, WM_CHAR, 0x20AC}}},
        {"KeysOfNoDeviceKeyAndNoTextGiveNothing", {Down(SDLK_F12), Down(SDLK_CAPSLOCK)}, {}},
    };
}

class DesktopTyping : public WindowTest, public testing::WithParamInterface<TypingCase> {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The switch lives outside the fixture object and outlasts it, so TearDown has to turn it
        // off again or later tests in the same process would run with it.
        ce::user::SetHostTypesText(true);
    }
    void TearDown() override {
        ce::user::SetHostTypesText(false);
        WindowTest::TearDown();
    }
};

TEST_P(DesktopTyping, TheFocusedWindowGetsTheseMessages) {
    HWND top = TopLevel(u"top");
    HWND box = Child(top, u"box", 3, RECT{0, 0, 100, 20});
    SetFocus(box);
    // Creating the windows and moving the focus send messages of their own. They are run to the
    // end here and then cleared, so that the log holds only what the typing causes.
    RunUntilIdle();
    ClearLog();
    StepBackend backend;
    for (const Step& step : GetParam().events) {
        // The lambda runs later, inside RunSteps, so it holds its own copy of the step rather than
        // a reference to the loop variable.
        backend.Then([step] { Deliver(step); });
    }
    RunSteps(backend);
    ExpectSequence(Log(), GetParam().messages, GetParam().name);
}

// The case names become parts of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Keys, DesktopTyping, testing::ValuesIn(TypingCases()),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(DesktopText, Utf8BecomesUtf16AndMalformedBytesAreLeftOut) {
    struct Case {
        // Some literals below are split in two because a hex escape takes in every hex digit after
        // it: "a\x80b" would be read as one escape, 0x80b.
        const char* utf8;
        std::u16string units;
    } cases[] = {
        {"Zo\xC3\xAB O'Neil-2", u"Zo\u00EB O'Neil-2"},
        {"\xE2\x82\xAC", u"\u20AC"},
        {"\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
        {"a\x80"
         "b",
         u"ab"},          // a lone continuation byte
        {"a\xC3", u"a"},  // cut short at the end
        {"\xC3"
         "a",
         u"a"},                     // a lead byte without its continuation
        {"\xC0\xAF", u""},          // overlong
        {"\xED\xA0\x80", u""},      // a surrogate written as UTF-8
        {"\xF4\x90\x80\x80", u""},  // beyond U+10FFFF
        {"\xFF\xFE", u""},
    };
    // Bad bytes vanish without a replacement character and without harming what follows: in C3 61
    // the lead byte is dropped but the "a" stays. F4 8F BF BF is U+10FFFF, the last code point
    // allowed, and F4 90 80 80 is the first one past it.
    for (const Case& c : cases) {
        EXPECT_EQ(ce::host::Utf16FromUtf8(c.utf8), c.units) << testing::PrintToString(c.utf8);
    }
}

}  // namespace
