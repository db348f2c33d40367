// SPDX-License-Identifier: MIT
// The script parser: each command with good and bad arguments, and the script-level rules
// (blank lines, comments, line numbers, CRLF).
#include <gtest/gtest.h>

#include "ce/user.h"
#include "host/headless/script.h"

namespace ce::host::script {
namespace {

// Gives the text of a command for a failure message. An Invalid shows its reason, since two of
// them can differ in nothing else; any other kind gives just its type name, so Tap{1, 2} and
// Tap{2, 1} read alike here and the numbers have to come from the script line printed beside it.
std::string Describe(const Command& command) {
    return std::visit(
        [](const auto& value) -> std::string {
            using Kind = std::decay_t<decltype(value)>;
            // The branch has to be settled at compile time: std::visit instantiates this lambda
            // for each alternative, and value.reason need only exist in Invalid.
            if constexpr (std::is_same_v<Kind, Invalid>) {
                return "Invalid(" + value.reason + ")";
            } else {
                // The spelling of typeid names is up to the compiler, so this text is for reading
                // and is not compared with anything.
                return typeid(Kind).name();
            }
        },
        command);
}

// One script line and the exact command it must give. The line is a view that is read only when
// the test runs, long after the table is built, so it must point at a string literal and not at a
// temporary string.
struct LineCase {
    std::string_view line;
    Command expected;
};

// Holds no state: each LineCase becomes a test of its own, so one failing line does not stop the
// others.
class ParseOneLine : public testing::TestWithParam<LineCase> {};

// An Invalid is compared together with its reason, so rewording a parser message breaks the
// matching cases in the table below.
TEST_P(ParseOneLine, GivesTheCommand) {
    std::vector<Line> lines = Parse(GetParam().line);
    // Stops here on a wrong count, because lines[0] would be out of bounds if the line had been
    // skipped.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].command, GetParam().expected)
        << "got " << Describe(lines[0].command) << " for \"" << GetParam().line << "\"";
}

// The flags after the key are shift, ctrl and alt, in that order: ctrl+q sets the second one,
// alt+a in the table sets only the third. Flags left out are false.
const KeyStroke kCtrlQ{'Q', false, true};

// Most groups pair the last accepted value with the first refused one: X 239 and 240, Y 319 and
// 320, wait 4294967295 (the largest 32-bit value) and 4294967296. The bad UTF-8 cases are bytes
// that start no character, an overlong form, a surrogate and a cut-off sequence. press trims its
// text, whereas type drops one separator and keeps the rest, so "type  x" gives " x". The NUL case
// passes its length, 8, because a plain literal would end at the NUL. VK_F1 + 8 is F9, as function
// keys are numbered consecutively.
INSTANTIATE_TEST_SUITE_P(
    Commands, ParseOneLine,
    testing::Values(
        // Pen commands: screen pixels only.
        LineCase{"tap 10 20", Tap{10, 20}}, LineCase{"tap 0 0", Tap{0, 0}},
        LineCase{"tap 239 319", Tap{239, 319}}, LineCase{"  tap\t3   4  ", Tap{3, 4}},
        LineCase{"tap 5 6\r", Tap{5, 6}}, LineCase{"down 5 6", PenDown{5, 6}},
        LineCase{"up 7 8", PenUp{7, 8}},
        LineCase{"tap 240 0", Invalid{"X must be a whole number from 0 to 239"}},
        LineCase{"tap 0 320", Invalid{"Y must be a whole number from 0 to 319"}},
        LineCase{"tap -1 5", Invalid{"X must be a whole number from 0 to 239"}},
        LineCase{"tap +1 5", Invalid{"X must be a whole number from 0 to 239"}},
        LineCase{"tap 1x 5", Invalid{"X must be a whole number from 0 to 239"}},
        LineCase{"tap 99999999999999999999 5", Invalid{"X must be a whole number from 0 to 239"}},
        LineCase{"tap 10", Invalid{"expects X Y"}}, LineCase{"tap", Invalid{"expects X Y"}},
        LineCase{"down 1 2 3", Invalid{"expects X Y"}},
        // press: the rest of the line, trimmed; #N passes through for the id lookup.
        LineCase{"press Game Options...", Press{u"Game Options..."}},
        LineCase{"press   spaced out \t ", Press{u"spaced out"}},
        LineCase{"press #1099", Press{u"#1099"}},
        LineCase{"press Caf\xc3\xa9", Press{u"Caf\u00e9"}},
        LineCase{"press", Invalid{"expects TEXT"}}, LineCase{"press    ", Invalid{"expects TEXT"}},
        LineCase{"press \xff\xfe", Invalid{"TEXT is not valid UTF-8"}},
        LineCase{"press \xc0\xaf", Invalid{"TEXT is not valid UTF-8"}},
        LineCase{"press \xed\xa0\x80", Invalid{"TEXT is not valid UTF-8"}},
        LineCase{"press \xe2\x82", Invalid{"TEXT is not valid UTF-8"}},
        // key: one or more names.
        LineCase{"key ctrl+q", Keys{{kCtrlQ}}},
        LineCase{"key shift+ctrl+a ctrl+shift+b",
                 Keys{{KeyStroke{'A', true, true}, KeyStroke{'B', true, true}}}},
        LineCase{"key enter tab escape backspace delete space",
                 Keys{{KeyStroke{VK_RETURN}, KeyStroke{VK_TAB}, KeyStroke{VK_ESCAPE},
                       KeyStroke{VK_BACK}, KeyStroke{VK_DELETE}, KeyStroke{VK_SPACE}}}},
        LineCase{"key left right up down 0 9 z",
                 Keys{{KeyStroke{VK_LEFT}, KeyStroke{VK_RIGHT}, KeyStroke{VK_UP},
                       KeyStroke{VK_DOWN}, KeyStroke{'0'}, KeyStroke{'9'}, KeyStroke{'Z'}}}},
        LineCase{"key", Invalid{"expects one or more keys"}},
        LineCase{"key a Q", Invalid{"unknown key Q"}},
        LineCase{"key ctrl+ctrl+a", Invalid{"unknown key ctrl+ctrl+a"}},
        LineCase{"key home end alt f1 f9 f10 f12",
                 Keys{{KeyStroke{VK_HOME}, KeyStroke{VK_END}, KeyStroke{VK_MENU}, KeyStroke{VK_F1},
                       KeyStroke{VK_F1 + 8}, KeyStroke{VK_F10}, KeyStroke{VK_F12}}}},
        LineCase{"key alt+a alt+enter ctrl+alt+shift+f4",
                 Keys{{KeyStroke{'A', false, false, true}, KeyStroke{VK_RETURN, false, false, true},
                       KeyStroke{VK_F1 + 3, true, true, true}}}},
        LineCase{"key alt+alt+a", Invalid{"unknown key alt+alt+a"}},
        LineCase{"key ctrl+", Invalid{"unknown key ctrl+"}},
        LineCase{"key f0", Invalid{"unknown key f0"}},
        LineCase{"key f13", Invalid{"unknown key f13"}},
        LineCase{"key f01", Invalid{"unknown key f01"}},
        LineCase{"key f1x", Invalid{"unknown key f1x"}},
        LineCase{"key F1", Invalid{"unknown key F1"}},
        LineCase{"key 10", Invalid{"unknown key 10"}},
        LineCase{"key a\x1b[2J\xff", Invalid{R"(unknown key a\x1b[2J\xff)"}},
        // type: the text as written after one separator, spaces included.
        LineCase{"type hello world ", Type{u"hello world "}}, LineCase{"type  x", Type{u" x"}},
        LineCase{"type \xf0\x9f\x98\x80", Type{u"\U0001F600"}},
        LineCase{"type", Invalid{"expects TEXT"}},
        LineCase{std::string_view("type a\0b", 8), Invalid{"TEXT holds a NUL character"}},
        // wait: milliseconds up to 32 bits.
        LineCase{"wait 1000", Wait{1000}}, LineCase{"wait 0", Wait{0}},
        LineCase{"wait 4294967295", Wait{4294967295u}},
        LineCase{"wait 4294967296",
                 Invalid{"MS must be a whole number of milliseconds from 0 to 4294967295"}},
        LineCase{"wait -5",
                 Invalid{"MS must be a whole number of milliseconds from 0 to 4294967295"}},
        LineCase{"wait 1.5",
                 Invalid{"MS must be a whole number of milliseconds from 0 to 4294967295"}},
        LineCase{"wait", Invalid{"expects MS"}}, LineCase{"wait 1 2", Invalid{"expects MS"}},
        // shot and dump.
        LineCase{"shot a.png", Shot{"a.png"}}, LineCase{"shot  dir/x y.ppm ", Shot{"dir/x y.ppm"}},
        LineCase{"shot", Invalid{"expects FILE"}}, LineCase{"dump", Dump{}},
        LineCase{"dump  ", Dump{}}, LineCase{"dump now", Invalid{"takes no arguments"}},
        // random: one or more unsigned 32-bit values.
        LineCase{"random 7", Random{{7}}},
        LineCase{"random 0 \t 4294967295  12 ", Random{{0, 4294967295u, 12}}},
        LineCase{"random", Invalid{"expects N ..."}},
        LineCase{"random 1 4294967296",
                 Invalid{"N must be a whole number from 0 to 4294967295, not 4294967296"}},
        LineCase{"random 1 -2", Invalid{"N must be a whole number from 0 to 4294967295, not -2"}},
        LineCase{"random 0x10", Invalid{"N must be a whole number from 0 to 4294967295, not 0x10"}},
        // Command words are lower case and exact.
        LineCase{"jump 1 2", Invalid{"unknown command"}},
        LineCase{"TAP 1 2", Invalid{"unknown command"}},
        LineCase{"tap1 2", Invalid{"unknown command"}}));

// Skipped lines still count towards the numbers: of seven lines, the third, sixth and seventh give
// commands. The fourth is a comment despite its indent and its CRLF, the fifth holds only white
// space, and the seventh needs no newline at its end.
TEST(ParseScript, SkipsBlankAndCommentLinesAndKeepsLineNumbers) {
    std::vector<Line> lines = Parse(
        "# a comment\n"
        "\n"
        "tap 1 2\n"
        "   # indented comment\r\n"
        " \t \n"
        "wait 5\n"
        "bogus stuff here");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].number, 3);
    // The extra parentheses keep the macro from splitting its argument at the comma inside Tap{1,
    // 2}. Commands written without a comma do not need them.
    EXPECT_EQ(lines[0].command, (Command{Tap{1, 2}}));
    EXPECT_EQ(lines[1].number, 6);
    EXPECT_EQ(lines[2].number, 7);
    // An invalid line keeps its first word apart from the rest, so that a report can quote what
    // was written.
    EXPECT_EQ(lines[2].word, "bogus");
    EXPECT_EQ(lines[2].argument, "stuff here");
    EXPECT_EQ(lines[2].command, Command{Invalid{"unknown command"}});
}

// A mark at the start of the second line stays part of its first word, which then is no longer
// "dump".
TEST(ParseScript, SkipsAByteOrderMarkAtTheStartOnly) {
    // The literal is split before "dump" because a hex escape takes in every hex digit that
    // follows: \xBFd would be read as one escape. The first mark needs no split, as t is not a hex
    // digit.
    std::vector<Line> lines = Parse(
        "\xEF\xBB\xBFtap 1 2\n\xEF\xBB\xBF"
        "dump\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].command, (Command{Tap{1, 2}}));
    EXPECT_EQ(lines[1].command, Command{Invalid{"unknown command"}});
    // The mark is gone before the line is looked at, so the # still counts as the first character.
    EXPECT_EQ(Parse("\xEF\xBB\xBF# comment\n").size(), 0u);
}

TEST(ParseScript, AnEmptyScriptHasNoCommands) {
    EXPECT_TRUE(Parse("").empty());
    EXPECT_TRUE(Parse("\n\n# only comments\n").empty());
}

// X 999 is out of range, yet parsing goes on: the bad line takes its own place between the two
// dumps instead of ending the script or vanishing.
TEST(ParseScript, AnInvalidLineDoesNotHideTheOnesAroundIt) {
    std::vector<Line> lines = Parse("dump\ntap 999 1\ndump\n");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].command, Command{Dump{}});
    // Only the kind is checked; the reason for a bad X is covered by the table above.
    EXPECT_TRUE(std::holds_alternative<Invalid>(lines[1].command));
    EXPECT_EQ(lines[2].command, Command{Dump{}});
}

// Values are joined as written, repeats included: 3 1, then 4, then 1 5. The tap between them does
// not matter, and "random x" is an Invalid command, so it adds nothing.
TEST(ParseScript, RandomValuesOfJoinsEveryRandomLineInOrder) {
    std::vector<Line> lines = Parse("random 3 1\ntap 1 2\nrandom 4\nrandom x\nrandom 1 5\n");
    EXPECT_EQ(RandomValuesOf(lines), (std::vector<uint32_t>{3, 1, 4, 1, 5}));
    EXPECT_TRUE(RandomValuesOf(Parse("tap 1 2\n")).empty());
}

// Names go through ParseKeyName and back through KeyNameOf, so each must be in the one spelling
// KeyNameOf gives. A stroke does not remember the order of its modifiers: the parser also takes
// shift before ctrl, but the name comes back as ctrl, shift, alt.
TEST(KeyNames, EveryNamedKeyReadsBackAsItsStroke) {
    const std::vector<std::string> names = {
        "a",      "z",     "0",    "9",     "enter",  "tab",       "escape", "backspace",
        "delete", "space", "left", "right", "up",     "down",      "home",   "end",
        "alt",    "f1",    "f10",  "f12",   "ctrl+q", "shift+tab", "alt+f",  "ctrl+shift+alt+x"};
    for (const std::string& name : names) {
        std::optional<KeyStroke> stroke = ParseKeyName(name);
        // The stroke is dereferenced next, so a name that does not parse must end the test here.
        ASSERT_TRUE(stroke) << name;
        EXPECT_EQ(KeyNameOf(*stroke), name);
    }
}

// Shift has a name only as a modifier, unlike alt, which is also a key of its own. VK_F1 + 12 is
// F13, one past the last function key that the parser knows.
TEST(KeyNames, AKeyWithoutANameHasNone) {
    EXPECT_EQ(KeyNameOf(KeyStroke{VK_SHIFT}), std::nullopt);
    EXPECT_EQ(KeyNameOf(KeyStroke{0xBA}), std::nullopt);  // a punctuation key
    EXPECT_EQ(KeyNameOf(KeyStroke{VK_F1 + 12}), std::nullopt);
}

}  // namespace
}  // namespace ce::host::script
