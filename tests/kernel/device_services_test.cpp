// SPDX-License-Identifier: MIT
// The device-wide services: the root and its fallbacks, device time, the trace with its
// quoting, debug output and the random source.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "ce/kernel.h"
#include "kernel/device.h"
#include "support/device_root.h"

namespace ce::test {
namespace {

// Tests state that the whole process shares: the device root, the clock, the trace and the random
// source. Because this state outlives a single test, each test first sets the mode it needs, and
// the root fallbacks run in child processes. TraceTest opens a trace under virtual time, so time
// stamps can be compared exactly, and reads the file back with ReadLines. The random tests install
// a replay list, draw from it and compare values and counts; an empty list switches back to the
// seeded source.
std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Each case runs in a fresh process (the root is fixed on first use) and exits with 0 when
// Root() is the expected folder and exists.
struct RootFallback {
    const char* deviceRoot;   // $CE_DEVICE_ROOT, nullptr for unset
    const char* dataHome;     // $XDG_DATA_HOME
    const char* expectedSub;  // below the case's home folder
};

// In order: a chosen root wins over the data folder; an empty root counts as unset; with both
// unset the path below HOME is used; a relative data folder is ignored in favour of that same
// path.
const RootFallback kFallbacks[] = {
    {"chosen", "data", "chosen"},
    {"", "data", "data/pellisan-zidide/device"},
    {nullptr, nullptr, ".local/share/pellisan-zidide/device"},
    {nullptr, "relative/data", ".local/share/pellisan-zidide/device"},
};

// Returns 0 for the right root, 1 for a wrong or missing one and 2 when no home folder could be
// made, so the exit code tells a failed setup from a failed check.
int CheckRootFallback(const RootFallback& fallback) {
    std::string home = (std::filesystem::temp_directory_path() / "ce-home-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so from here on the string holds the real folder
    // name.
    if (!::mkdtemp(home.data())) {
        return 2;
    }
    // Puts the value below the temporary home, so "data" becomes HOME/data. Values starting with
    // "r" are passed on unchanged, so a new case whose folder starts with that letter would be
    // treated as relative.
    auto set = [&](const char* name, const char* value) {
        if (!value) {
            ::unsetenv(name);
        } else if (!*value || value[0] == 'r') {
            ::setenv(name, value, 1);  // empty, or relative: taken as given
        } else {
            ::setenv(name, (home + "/" + value).c_str(), 1);
        }
    };
    ::setenv("HOME", home.c_str(), 1);
    set("CE_DEVICE_ROOT", fallback.deviceRoot);
    set("XDG_DATA_HOME", fallback.dataHome);
    const std::filesystem::path expected = std::filesystem::path(home) / fallback.expectedSub;
    // Root() has to be called first, as it is the call that makes the folder; the && keeps that
    // order.
    const bool right = ce::device::Root() == expected && std::filesystem::is_directory(expected);
    std::filesystem::remove_all(home);
    return right ? 0 : 1;
}

TEST(DeviceRootDeathTest, RootFallsBackToTheEnvironment) {
    // This style starts the test program anew for the child instead of only forking, so a root
    // already fixed in the parent is not inherited.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const RootFallback& fallback : kFallbacks) {
        SCOPED_TRACE(fallback.expectedSub);
        // _Exit ends the child without running static destructors or exit handlers.
        EXPECT_EXIT(std::_Exit(CheckRootFallback(fallback)), ::testing::ExitedWithCode(0), "");
    }
}

TEST(DeviceRootTest, SetRootIsMadeOnFirstUse) {
    TemporaryDeviceRoot scratch;
    // Neither "new" nor "device" exists yet, so both levels have to be made.
    const std::filesystem::path root = scratch.Path() / "new" / "device";
    ce::device::SetRoot(root);
    EXPECT_EQ(ce::device::Root(), root);
    EXPECT_TRUE(std::filesystem::is_directory(root));
}

TEST(DeviceTimeTest, VirtualTimePassesOnlyWhenAdvanced) {
    ce::device::SetTimeMode(ce::device::TimeMode::Virtual);
    const uint64_t start = ce::device::NowMs();
    ::usleep(20000);
    EXPECT_EQ(ce::device::NowMs(), start);
    ce::device::AdvanceTime(1500);
    EXPECT_EQ(ce::device::NowMs(), start + 1500);
    // The tick count is 32 bits wide and wraps, so the 64-bit time is cut down the same way before
    // comparing.
    EXPECT_EQ(GetTickCount(), static_cast<DWORD>(start + 1500));

    // Back to real time the clock goes on from where it was.
    ce::device::SetTimeMode(ce::device::TimeMode::Real);
    const uint64_t real = ce::device::NowMs();
    EXPECT_GE(real, start + 1500);
    // The second of slack lets a slow machine pass while still catching a jump to an unrelated
    // clock value.
    EXPECT_LT(real, start + 1500 + 1000);
    ce::device::AdvanceTime(100000);  // ignored in real time
    EXPECT_LT(ce::device::NowMs(), start + 1500 + 1000);
    ::usleep(20000);
    EXPECT_GE(ce::device::NowMs(), real + 20);
}

class TraceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time from writing to one
        // another's trace.
        path_ = std::filesystem::temp_directory_path() /
                ("ce-trace-" + std::to_string(::getpid()) + ".txt");
        ce::device::SetTimeMode(ce::device::TimeMode::Virtual);
        ASSERT_TRUE(ce::device::OpenTrace(path_.string()));
    }
    void TearDown() override {
        ce::device::CloseTrace();
        std::filesystem::remove(path_);
    }
    std::filesystem::path path_;
};

TEST_F(TraceTest, EventsAreLinesPrefixedWithTheDeviceTime) {
    EXPECT_TRUE(ce::device::TraceEnabled());
    const uint64_t start = ce::device::NowMs();
    ce::device::Trace("first");
    ce::device::AdvanceTime(250);
    // A single event may span lines: just the first one gets the time stamp, and the newline at
    // its end adds no empty line.
    ce::device::Trace("dump\nNavBar id=0 \"\" 0,0,240,26\n");
    OutputDebugStringW(u"Item expanding\r\n");
    // A null string is traced like an empty one, as debug "".
    OutputDebugStringW(nullptr);
    // Written at once, before the trace is closed.
    const std::vector<std::string> lines = ReadLines(path_);
    const std::string later = std::to_string(start + 250);
    const std::vector<std::string> expected = {
        std::to_string(start) + " first", later + " dump",
        "NavBar id=0 \"\" 0,0,240,26",    later + R"( debug "Item expanding\r\n")",
        later + R"( debug "")",
    };
    EXPECT_EQ(lines, expected);
    ce::device::CloseTrace();
    EXPECT_FALSE(ce::device::TraceEnabled());
    // Tracing without an open file is allowed and does nothing, so callers need not ask
    // TraceEnabled first.
    ce::device::Trace("dropped");
    EXPECT_EQ(ReadLines(path_).size(), expected.size());
}

TEST_F(TraceTest, AnUnwritableTraceIsRefused) {
    // SetUp has already opened a trace, so this also shows that a failed open leaves tracing off
    // instead of going on with the earlier file.
    EXPECT_FALSE(ce::device::OpenTrace("/nonexistent-folder/trace.txt"));
    EXPECT_FALSE(ce::device::TraceEnabled());
}

TEST(TraceQuoteTest, QuotesEscapeAndConvertToUtf8) {
    // Beyond the escapes, the table covers UTF-16 to UTF-8: U+00E9 becomes C3 A9, a surrogate pair
    // becomes one four-byte sequence, and a lone surrogate becomes EF BF BD, the replacement
    // character U+FFFD.
    const struct {
        std::u16string text;
        std::string quoted;
    } kCases[] = {
        {u"", R"("")"},
        {u"\\Windows\\zidide_tiletap.wav", R"("\\Windows\\zidide_tiletap.wav")"},
        {u"say \"hi\"", R"("say \"hi\"")"},
        {u"two\nlines", R"("two\nlines")"},
        {u"caf\u00E9 \u20AC", "\"caf\xC3\xA9 \xE2\x82\xAC\""},
        {u"\U0001F600", "\"\xF0\x9F\x98\x80\""},
        {u"lone \xD800!", "\"lone \xEF\xBF\xBD!\""},
    };
    for (const auto& test : kCases) {
        EXPECT_EQ(ce::device::TraceQuote(test.text), test.quoted);
    }
    // Narrow text goes through the same escaping as wide text.
    EXPECT_EQ(ce::device::TraceQuote(std::string_view("a\"b\\c")), R"("a\"b\\c")");
}

TEST(RandomTest, ReplayRepeatsTheListInOrder) {
    ce::device::SetRandomReplay({7, 0, 4294967295u});
    std::vector<DWORD> drawn;
    // Seven draws from three values run through the list twice and begin a third round; the
    // largest DWORD must come out unchanged.
    for (int i = 0; i < 7; ++i) {
        drawn.push_back(Random());
    }
    EXPECT_EQ(drawn, (std::vector<DWORD>{7, 0, 4294967295u, 7, 0, 4294967295u, 7}));
    ce::device::SetRandomReplay({5, 6});
    EXPECT_EQ(Random(), 5u);  // a new list starts from its beginning
}

TEST(RandomTest, AReplayHasCycledOnceTheWholeListIsDrawnSinceTheMark) {
    ce::device::SetRandomReplay({1, 2, 3});
    EXPECT_FALSE(RandomReplayCycled(RandomDrawCount()));
    Random();
    // The mark is 1 here. After two more draws the count is 3, and 3 - 1 is less than the list
    // length 3; the next draw makes it 4, and 4 - 1 reaches it.
    const DWORD mark = RandomDrawCount();
    Random();
    Random();
    EXPECT_FALSE(RandomReplayCycled(mark)) << "two of three values since the mark";
    Random();
    EXPECT_TRUE(RandomReplayCycled(mark));
    EXPECT_TRUE(RandomReplayCycled(0));
    // Marks taken under the former list mean nothing afterwards, because the count restarts at 0.
    ce::device::SetRandomReplay({4, 5});
    EXPECT_EQ(RandomDrawCount(), 0u) << "a new list counts from its start";

    ce::device::SetRandomReplay({});
    for (int i = 0; i < 10; ++i) {
        Random();
    }
    EXPECT_FALSE(RandomReplayCycled(0)) << "values seeded from the system never cycle";
}

TEST(RandomTest, EndRunOnReplayedRandomNamesTheListAndExitsWithFour) {
    ce::device::SetRandomReplay({1}, "lists/one.txt");
    // The call ends the process, so it runs in a child; the last argument is a pattern matched
    // against the child's standard error.
    EXPECT_EXIT(EndRunOnReplayedRandom("it never gives what is drawn for"),
                ::testing::ExitedWithCode(4),
                R"(random file "lists/one.txt": it never gives what is drawn for)");
    // Puts the seeded source back, so that later tests do not draw from the one-value list.
    ce::device::SetRandomReplay({});
}

TEST(RandomTest, WithoutAListTheSourceIsSeeded) {
    ce::device::SetRandomReplay({});
    std::set<DWORD> values;
    for (int i = 0; i < 64; ++i) {
        values.insert(Random());
    }
    // Allows up to three repeats among 64 draws, while a constant or short repeating source would
    // fail.
    EXPECT_GT(values.size(), 60u);
}

}  // namespace
}  // namespace ce::test
