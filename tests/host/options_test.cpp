// SPDX-License-Identifier: MIT
// The host options and the files they name: good option lists, each kind of bad one, and the
// random file's numbers.
#include "host/options.h"

#include <gtest/gtest.h>

#include <fstream>

namespace ce::host {
namespace {

// Takes the vector by value so each test can pass its arguments as a braced list, an empty one
// included. On failure the result is empty and `error` holds the reason.
std::optional<HostOptions> Parse(std::vector<std::string_view> arguments, std::string& error) {
    return ParseOptions(arguments, error);
}

// An empty list is valid. A false `scale` can only mean "not given", because a given one lies
// between 1 and 8.
TEST(HostOptions, NoneGiven) {
    std::string error;
    std::optional<HostOptions> options = Parse({}, error);
    ASSERT_TRUE(options);
    EXPECT_FALSE(options->headless);
    EXPECT_FALSE(options->deviceRoot);
    EXPECT_FALSE(options->scale);
    EXPECT_FALSE(options->traceFile);
}

TEST(HostOptions, EveryOptionWithItsValue) {
    std::string error;
    // The "-" after --trace is taken as its value, although it starts with a dash like an option.
    std::optional<HostOptions> options = Parse({"--device", "dev", "--scale", "2", "--trace", "-",
                                                "--random", "r.txt", "--record", "game.txt"},
                                               error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->deviceRoot, std::filesystem::path("dev"));
    EXPECT_EQ(options->scale, 2);
    EXPECT_EQ(options->traceFile, "-");
    EXPECT_EQ(options->randomFile, std::filesystem::path("r.txt"));
    EXPECT_EQ(options->recordFile, std::filesystem::path("game.txt"));
    EXPECT_FALSE(options->headless);
}

TEST(HostOptions, ScriptImpliesHeadless) {
    std::string error;
    std::optional<HostOptions> options = Parse({"--script", "s.txt"}, error);
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->scriptFile, std::filesystem::path("s.txt"));
    EXPECT_TRUE(Parse({"--headless"}, error)->headless);
}

// Both orders must give the same result, so the headless mode that --script implies has to yield
// to --window whether that comes before or after it.
TEST(HostOptions, WindowPlaysTheScriptInTheWindow) {
    for (std::vector<std::string_view> arguments :
         {std::vector<std::string_view>{"--script", "s.txt", "--window"},
          std::vector<std::string_view>{"--window", "--script", "s.txt"}}) {
        std::string error;
        std::optional<HostOptions> options = Parse(arguments, error);
        ASSERT_TRUE(options) << error;
        EXPECT_TRUE(options->window);
        EXPECT_FALSE(options->headless);
        EXPECT_EQ(options->scriptFile, std::filesystem::path("s.txt"));
    }
    std::string error;
    // Without --window the same script leaves `window` unset, so the switch is never implied.
    EXPECT_FALSE(Parse({"--script", "s.txt"}, error)->window);
}

TEST(HostOptions, WinnableIsASwitchOffUnlessGiven) {
    std::string error;
    EXPECT_TRUE(Parse({"--winnable", "--headless"}, error)->winnableDeals);
    EXPECT_FALSE(Parse({"--headless"}, error)->winnableDeals);
    // The switch takes no value: the "1" is left over as an argument of its own, and that refuses
    // the whole list.
    EXPECT_FALSE(Parse({"--winnable", "1"}, error));
}

TEST(HostOptions, ALaterOptionOverridesAnEarlierOne) {
    std::string error;
    std::optional<HostOptions> options = Parse({"--scale", "2", "--scale", "3"}, error);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->scale, 3);
}

// --help and --version start nothing, so whatever follows them is not even looked at; what
// comes before them is still parsed (a --device there names the folder the help shows).
TEST(HostOptions, HelpAndVersionEndTheParsing) {
    struct Case {
        std::vector<std::string_view> arguments;
        bool help;
        bool version;
    };
    // The rows after the first two hold something that would change the result if it were read: a
    // second switch that would also set `showVersion`, an unknown option with a scale out of
    // range, and a --script without its file.
    for (const Case& c : {Case{{"--help"}, true, false}, Case{{"--version"}, false, true},
                          Case{{"--help", "--version"}, true, false},
                          Case{{"--version", "--bogus", "--scale", "99"}, false, true},
                          Case{{"--device", "dev", "--help", "--script"}, true, false}}) {
        std::string error;
        std::optional<HostOptions> options = Parse(c.arguments, error);
        ASSERT_TRUE(options) << c.arguments.front() << ": " << error;
        EXPECT_EQ(options->showHelp, c.help) << c.arguments.size();
        EXPECT_EQ(options->showVersion, c.version) << c.arguments.size();
    }
    std::string error;
    // The bad scale stands before --help, so it is parsed and refused first. The next two lines
    // show that the spelling must match exactly, in dashes and in case.
    EXPECT_FALSE(Parse({"--scale", "99", "--help"}, error));
    EXPECT_FALSE(Parse({"-help"}, error));
    EXPECT_FALSE(Parse({"--HELP"}, error));
    EXPECT_FALSE(Parse({}, error)->showHelp);
}

// One refused argument list with the complete message expected for it.
struct BadCase {
    std::vector<std::string_view> arguments;
    std::string error;
};

class BadOptions : public testing::TestWithParam<BadCase> {};

// The message is compared whole, so a change to the wording or the punctuation in the parser has
// to be made in the table below as well.
TEST_P(BadOptions, AreRefusedWithOneClearLine) {
    std::string error;
    EXPECT_FALSE(ParseOptions(GetParam().arguments, error));
    EXPECT_EQ(error, GetParam().error);
}

// The tail shared by the messages for unknown options and stray arguments. An option added to the
// parser's list must be added here too, in the same order.
constexpr const char* kList =
    "; the options are --device DIR, --scale N, --headless, --script FILE, --trace FILE, "
    "--random FILE, --record FILE, --window, --winnable, --help, --version";

// A leading dash decides between "unknown option" and "unexpected argument". An empty folder name
// counts as a missing one. An explicit --headless clashes with --window in either order, unlike
// the headless mode that --script only implies. The scale rows sit just outside the range at 0 and
// 9, then try a fraction and a sign.
INSTANTIATE_TEST_SUITE_P(
    Refused, BadOptions,
    testing::Values(
        BadCase{{"--fullscreen"}, std::string("unknown option \"--fullscreen\"") + kList},
        BadCase{{"-h"}, std::string("unknown option \"-h\"") + kList},
        BadCase{{"game.cfg"}, std::string("unexpected argument \"game.cfg\"") + kList},
        BadCase{{"--device"}, "--device needs a folder"},
        BadCase{{"--device", ""}, "--device needs a folder"},
        BadCase{{"--script"}, "--script needs a file"},
        BadCase{{"--trace"}, "--trace needs a file"},
        BadCase{{"--random"}, "--random needs a file"},
        BadCase{{"--record"}, "--record needs a file"},
        BadCase{{"--scale"}, "--scale needs a number"},
        BadCase{{"--window"}, "--window needs --script FILE, the script to play in the window"},
        BadCase{{"--window", "--trace", "-"},
                "--window needs --script FILE, the script to play in the window"},
        BadCase{{"--script", "s.txt", "--window", "--headless"},
                "--window and --headless cannot go together: --window plays in the window"},
        BadCase{{"--headless", "--window", "--script", "s.txt"},
                "--window and --headless cannot go together: --window plays in the window"},
        BadCase{{"--scale", "0"}, "--scale needs a whole number from 1 to 8, not \"0\""},
        BadCase{{"--scale", "9"}, "--scale needs a whole number from 1 to 8, not \"9\""},
        BadCase{{"--scale", "2.5"}, "--scale needs a whole number from 1 to 8, not \"2.5\""},
        BadCase{{"--scale", "-2"}, "--scale needs a whole number from 1 to 8, not \"-2\""}));

TEST(RandomNumbers, WhitespaceSeparatedInAnyMix) {
    std::string error;
    // 4294967295 is 2^32 - 1, the largest value that fits, and 0 is a number like the others.
    // Leading and trailing whitespace and the "\r\n" line end add no entries, and the order of the
    // file is kept.
    std::optional<std::vector<uint32_t>> numbers =
        ParseRandomNumbers("  1 2\n3\t4294967295\r\n0\n", error);
    ASSERT_TRUE(numbers) << error;
    EXPECT_EQ(*numbers, (std::vector<uint32_t>{1, 2, 3, 4294967295u, 0}));
}

TEST(RandomNumbers, RefusesWhatIsNotAnUnsigned32BitDecimal) {
    // 4294967296 is one too large and must not wrap to 0. "12abc" must not pass as 12, and in the
    // first two texts a good number before the bad one does not save the list.
    for (std::string_view text : {"1 4294967296", "1 -1", "0x10", "12abc", "1,2", "+5"}) {
        std::string error;
        EXPECT_FALSE(ParseRandomNumbers(text, error)) << text;
        EXPECT_NE(error.find("not an unsigned 32-bit decimal number"), std::string::npos) << text;
    }
}

TEST(RandomNumbers, ShowsWhatIsNotANumberEscaped) {
    std::string error;
    // The explicit length of 6 keeps the zero byte and the "z" after it; without it the string
    // would end after four characters.
    EXPECT_FALSE(ParseRandomNumbers(std::string("7 \x01\xff\x00z", 6), error));
    // A raw string, so the backslashes are literal: unprintable bytes appear as \x and two digits,
    // while the "z" stays as it is. The valid 7 is not quoted.
    EXPECT_EQ(error, R"(it holds "\x01\xff\x00z", which is not an unsigned 32-bit decimal number)");
}

TEST(RandomNumbers, HoldAtMostTheLongestList) {
    std::string text;
    for (size_t i = 0; i < kLongestRandomList; ++i) {
        // The space after each 9 also ends the last one, so the "9" appended further down counts
        // as one more number instead of turning the last into 99.
        text += "9 ";
    }
    std::string error;
    std::optional<std::vector<uint32_t>> numbers = ParseRandomNumbers(text, error);
    ASSERT_TRUE(numbers) << error;
    EXPECT_EQ(numbers->size(), kLongestRandomList);
    EXPECT_FALSE(ParseRandomNumbers(text + "9", error));
    // The limit is written out here, so a change to `kLongestRandomList` has to be repeated in
    // this text.
    EXPECT_EQ(error, "it holds more than 4000000 numbers");
}

TEST(RandomNumbers, RefusesAFileWithoutNumbers) {
    std::string error;
    EXPECT_FALSE(ParseRandomNumbers(" \n\t ", error));
    EXPECT_EQ(error, "it holds no numbers");
}

TEST(ReadWholeFile, ReadsBytesAndNamesTheFileOnFailure) {
    std::filesystem::path folder = testing::TempDir();
    std::filesystem::path file = folder / "host-options-read.txt";
    // The length of 4 keeps the zero byte in the content. The temporary stream closes at the end
    // of this statement, so the bytes are in the file before it is read.
    std::ofstream(file, std::ios::binary) << std::string("a\0b\n", 4);
    std::string error;
    EXPECT_EQ(ReadWholeFile(file, "script", error), std::string("a\0b\n", 4));

    EXPECT_FALSE(ReadWholeFile(folder / "no-such-file", "script", error));
    EXPECT_EQ(error, "cannot read the script \"" + (folder / "no-such-file").string() +
                         "\": No such file or directory");
    // A folder exists but cannot be read as a file, so the failure has to be reported instead of
    // coming back as empty content.
    EXPECT_FALSE(ReadWholeFile(folder, "random file", error));
    EXPECT_NE(error.find("Is a directory"), std::string::npos) << error;
    std::filesystem::remove(file);
}

TEST(ReadWholeFile, ReadsUpToTheLimitAndRefusesMore) {
    // Sparse files: the size is what counts, not what the disk holds.
    std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "host-options-large";
    std::ofstream(file, std::ios::binary).close();
    std::string error;
    // The limit itself is still accepted; one byte more, below, is refused.
    std::filesystem::resize_file(file, kLargestInputFile);
    std::optional<std::string> content = ReadWholeFile(file, "script", error);
    ASSERT_TRUE(content) << error;
    EXPECT_EQ(content->size(), kLargestInputFile);

    std::filesystem::resize_file(file, kLargestInputFile + 1);
    EXPECT_FALSE(ReadWholeFile(file, "script", error));
    EXPECT_EQ(error, "cannot read the script \"" + file.string() + "\": it is larger than 16 MB");
    std::filesystem::remove(file);

    // A file without an end is refused the same way.
    EXPECT_FALSE(ReadWholeFile("/dev/zero", "random file", error));
    // /dev/zero reports no useful size and never ends, so the limit has to hold for the bytes
    // actually read; a check of the file size alone would let the read run on.
    EXPECT_EQ(error, "cannot read the random file \"/dev/zero\": it is larger than 16 MB");
}

}  // namespace
}  // namespace ce::host
