// SPDX-License-Identifier: MIT
// The headless host run end to end with the host probe: what each script command does to the
// program, the trace and dump formats, screenshots, and the exit codes of a run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>

#include "host/host_run.h"

namespace ce::test {
namespace {

using testing::Contains;
using testing::ElementsAre;

// GoogleTest builds a new fixture object for each test, so scripts, traces and device files of one
// test are not seen through another's `folder`.
class HeadlessRun : public testing::Test {
protected:
    HostFolder folder;
};

// The trace lines from the first `debug` on, without the start-up's own debug lines.
std::vector<std::string> DebugLines(const HostRun& run) {
    std::vector<std::string> lines;
    for (const std::string& line : run.trace) {
        // The lines keep their leading device time, which the results of `Events` do not show;
        // tests that check when something happened use this function.
        if (line.find(" debug ") != std::string::npos &&
            line.find("\"started\"") == std::string::npos) {
            lines.push_back(line);
        }
    }
    return lines;
}

TEST_F(HeadlessRun, TheScriptsEndEndsTheRunWithZero) {
    HostRun run = folder.RunProbe("# nothing but a comment\n");
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    ASSERT_FALSE(run.trace.empty());
    // The number in front of a trace line is device time in milliseconds. It moves with the
    // script's `wait`, so a script without one ends at 0.
    EXPECT_EQ(run.trace.front(), "0 debug \"started\"");
    EXPECT_EQ(run.trace.back(), "0 exit 0");
}

TEST_F(HeadlessRun, LoadsNothingOfTheDesktopHost) {
    // The dynamic loader names every library it loads on standard error.
    HostRun run =
        folder.Run(PELLISAN_BINARY, {"--script", folder.Write("s.txt", "dump\n").string()},
                   {{"LD_DEBUG", "libs"}});
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    // Checked first, because without the loader's list the searches below would find nothing and
    // pass for the wrong reason.
    EXPECT_NE(run.standardError.find("libceplatform.so"), std::string::npos)
        << "the loader's list is missing";
    for (const char* library : {"libcedesktop.so", "libSDL2", "libX11"}) {
        EXPECT_EQ(run.standardError.find(library), std::string::npos) << library << " was loaded";
    }
}

TEST_F(HeadlessRun, TheScriptsEndEndsTheRunWhateverIsOpen) {
    // `key b` opens a message box that nobody answers. The run still ends at 250, right after the
    // wait, with code 0.
    HostRun run = folder.RunProbe("key b\nwait 250\n");
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_THAT(run.Events("msgbox "), ElementsAre("msgbox \"Question\" \"Go on?\" 0x24"));
    EXPECT_EQ(run.trace.back(), "250 exit 0");
}

TEST_F(HeadlessRun, WhenTheProgramQuitsFirstTheRestIsNotRun) {
    // The program ends with code 7 during `press`. The last line stays at time 0 and not 1000, and
    // there is no dump, which shows that the two later commands were dropped.
    HostRun run = folder.RunProbe("key m\npress Quit With Seven\ndump\nwait 1000\n");
    EXPECT_EQ(run.exitCode, 7) << run.standardError;
    EXPECT_TRUE(run.Dump().empty());
    EXPECT_EQ(run.trace.back(), "0 exit 7");
}

TEST_F(HeadlessRun, TheProgramsOwnEndGivesItsCode) {
    HostRun run = folder.RunProbe("key x\ndump\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Dump().empty());
    EXPECT_EQ(run.trace.back(), "0 exit 0");
}

TEST_F(HeadlessRun, DumpWritesTheWindowTreeIntoTheTrace) {
    HostRun run = folder.RunProbe("dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_THAT(run.trace, Contains("0 dump"));
    std::vector<std::string> dump = run.Dump();
    // An assertion and not an expectation, since the three lines are indexed next. Each holds
    // left, top, width and height in screen pixels: the main window starts at 26 and is 294 high,
    // which reaches the screen's bottom at 320. The child is indented by two spaces.
    ASSERT_GE(dump.size(), 3u);
    EXPECT_EQ(dump[0], "NavBar id=0 \"Host Probe\" 0,0,240,26");
    EXPECT_EQ(dump[1], "HOSTPROBE id=0 \"Host Probe\" 0,26,240,294 focused active");
    EXPECT_EQ(dump[2], "  Button id=200 \"Push Me\" 10,226,80,24");
}

TEST_F(HeadlessRun, TapAndItsHalvesReachTheWindowInItsClientPixels) {
    // Script coordinates are screen pixels, and the client area starts 26 below the top: the tap
    // at y 100 arrives as 74, and the halves at 40 and 50 arrive as 14 and 24. X is unchanged.
    HostRun run = folder.RunProbe("tap 50 100\ndown 10 40\nup 20 50\n");
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_THAT(DebugLines(run), ElementsAre("0 debug \"down 50 74\"", "0 debug \"up 50 74\"",
                                             "0 debug \"down 10 14\"", "0 debug \"up 20 24\""));
}

struct DoubleTapCase {
    const char* script;
    bool isDouble;
};

class DoubleTap : public HeadlessRun, public testing::WithParamInterface<DoubleTapCase> {};

TEST_P(DoubleTap, NeedsTheSamePointWithinHalfASecondOfDeviceTime) {
    HostRun run = folder.RunProbe(GetParam().script);
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    // Only the presence of a double-click line counts; the cases differ in the time and the
    // distance between their two taps.
    bool sawDouble = !run.Events("debug \"double").empty();
    EXPECT_EQ(sawDouble, GetParam().isDouble) << GetParam().script;
}

// The limit is exclusive: 499 ms apart is still a double tap, 500 ms is not. The last case keeps
// the time at 0 and moves by one pixel, which is already too far.
INSTANTIATE_TEST_SUITE_P(Taps, DoubleTap,
                         testing::Values(DoubleTapCase{"tap 50 100\ntap 50 100\n", true},
                                         DoubleTapCase{"tap 50 100\nwait 499\ntap 50 100\n", true},
                                         DoubleTapCase{"tap 50 100\nwait 500\ntap 50 100\n", false},
                                         DoubleTapCase{"tap 50 100\ntap 51 100\n", false}));

TEST_F(HeadlessRun, KeysCarryTheirModifiersAndTypeSendsCharacters) {
    HostRun run = folder.RunProbe("key ctrl+shift+a\nkey z\ntype Hi !\n");
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    std::vector<std::string> keys = run.Events("debug \"key");
    // Two key lines for the whole script: `type` adds characters but no key events. The key code
    // is that of the capital letter, 90 for `z`, while the character that follows is 122.
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0], "debug \"key 65 shift=1 ctrl=1\"");
    EXPECT_EQ(keys[1], "debug \"key 90 shift=0 ctrl=0\"");
    // Ctrl+A types the control character 1, as on the device.
    EXPECT_THAT(run.Events("debug \"char"),
                ElementsAre("debug \"char 1\"", "debug \"char 122\"", "debug \"char 72\"",
                            "debug \"char 105\"", "debug \"char 32\"", "debug \"char 33\""));
}

TEST_F(HeadlessRun, WaitFiresEveryDueTimerInOrderEachFollowedByTheIdleRule) {
    // The first wait stops one millisecond short of the first timer, so the dump at 999 comes
    // before any tick. The second reaches 999 + 2001 = 3000, where both timers are due at once.
    HostRun run = folder.RunProbe("wait 999\ndump\nwait 2001\ndump\n");
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    std::vector<std::string> lines = DebugLines(run);
    // The ranges below take four lines from the start and the rest from there, so the count must
    // hold before the iterators are formed.
    ASSERT_EQ(lines.size(), 6u);
    // The message posted by the first tick is handled before the next timer fires.
    EXPECT_THAT(std::vector<std::string>(lines.begin(), lines.begin() + 4),
                ElementsAre("1000 debug \"timer 1\"", "1000 debug \"posted message handled\"",
                            "1500 debug \"timer 2\"", "2000 debug \"timer 1\""));
    // Timer 1 runs every 1000 ms and timer 2 every 1500 ms, so they meet at 3000. Their order at
    // the same moment is left open.
    EXPECT_THAT(std::vector<std::string>(lines.begin() + 4, lines.end()),
                testing::UnorderedElementsAre("3000 debug \"timer 1\"", "3000 debug \"timer 2\""));
    EXPECT_THAT(run.trace, Contains("999 dump"));
    EXPECT_THAT(run.trace, Contains("3000 dump"));
    EXPECT_EQ(run.trace.back(), "3000 exit 0");
}

TEST_F(HeadlessRun, PressFindsAMenuItemWithoutRegardToCaseAndSpaces) {
    // The extra spaces around the name and its different capitals must not keep the item from
    // being found; one "hello" line shows that it was chosen once.
    HostRun run = folder.RunProbe("key m\npress   say HELLO  \n");
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_THAT(run.Events("debug \"hello\""), testing::SizeIs(1));
}

TEST_F(HeadlessRun, PressTapsADisabledItemAllTheSame) {
    HostRun run = folder.RunProbe("key m\npress Greyed Item\n");
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    // Finding the item is enough for `press` to succeed, so there is no error line, but the
    // program must not receive the command of a disabled item.
    EXPECT_TRUE(run.Events("error").empty());
    EXPECT_TRUE(run.Events("debug \"greyed").empty());
}

TEST_F(HeadlessRun, PressFindsAMessageBoxButton) {
    HostRun run = folder.RunProbe("key b\npress Yes\n");
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    // The result is checked twice: as the host traces it and as the program receives it from the
    // message box call. Both are 6, the value of IDYES.
    EXPECT_THAT(run.Events("msgbox-result"), ElementsAre("msgbox-result 6"));
    EXPECT_THAT(run.Events("debug \"answer"), ElementsAre("debug \"answer 6\""));
}

TEST_F(HeadlessRun, PressFindsAControlByTextAndById) {
    // `#200` names the control by its id, the one the dump shows for the "Push Me" button. Both
    // forms must press it, hence two lines.
    HostRun run = folder.RunProbe("press Push Me\npress #200\n");
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_THAT(run.Events("debug \"pushed\""), testing::SizeIs(2));
}

TEST_F(HeadlessRun, PressFindingNothingEndsTheRunWithThree) {
    HostRun run = folder.RunProbe("press  Nothing \"Here\" \ndump\n");
    EXPECT_EQ(run.exitCode, 3);
    // The outer spaces of the argument are gone and its quotes are escaped in the trace. Exit code
    // 3 is kept apart from the 2 of a command that cannot run.
    EXPECT_THAT(run.Events("error"), ElementsAre("error press \"Nothing \\\"Here\\\"\""));
    EXPECT_TRUE(run.Dump().empty());
    EXPECT_EQ(run.trace.back(), "0 exit 3");
}

TEST_F(HeadlessRun, ACommandThatCannotRunEndsTheRunWithTwo) {
    HostRun run = folder.RunProbe("dump\nwait 10\ntap 500 1\ndump\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(
        run.Events("error"),
        ElementsAre("error tap \"500 1\": X must be a whole number from 0 to 239 (line 3)"));
    EXPECT_FALSE(run.Dump(0).empty());
    EXPECT_TRUE(run.Dump(1).empty());
    EXPECT_EQ(run.trace.back(), "10 exit 2");
    EXPECT_NE(run.standardError.find("script line 3"), std::string::npos) << run.standardError;
}

TEST_F(HeadlessRun, AnUnknownCommandEndsTheRunWithTwo) {
    HostRun run = folder.RunProbe("jump 1 2\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.Events("error"), ElementsAre("error jump \"1 2\": unknown command (line 1)"));
}

TEST_F(HeadlessRun, RawBytesOfAScriptAreShownEscaped) {
    HostRun run = folder.RunProbe("\xEF\xBB\xBFwait 5\nj\x1b[2Jump\xff \x07\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.Events("error"),
                ElementsAre(R"(error j\x1b[2Jump\xff "\x07": unknown command (line 2))"));
    // A raw escape byte on standard error could be taken by a terminal as a control sequence, so
    // it must not get there.
    EXPECT_EQ(run.standardError.find('\x1b'), std::string::npos) << run.standardError;
}

// Pixels are packed as three bytes each, row after row, without padding. A width and height of 0
// mean that the file could not be read.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
};

Picture ReadPngFile(const std::filesystem::path& path) {
    Picture picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return picture;
    }
    // The format has to be set between the two read calls: the buffer size on the next line is
    // computed from it, and the pixels are converted to it.
    image.format = PNG_FORMAT_RGB;
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    // The size is filled in only after the pixels were decoded, so a damaged file comes back as 0
    // by 0 and fails the caller's size check. The row stride of 0 means tightly packed rows.
    if (png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) {
        picture.width = static_cast<int>(image.width);
        picture.height = static_cast<int>(image.height);
    }
    png_image_free(&image);
    return picture;
}

Picture ReadPpmFile(const std::filesystem::path& path) {
    Picture picture;
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maximum = 0;
    in >> magic >> picture.width >> picture.height >> maximum;
    // Exactly one whitespace byte separates the header from the pixels. Left unread, it would
    // shift all of them by one byte.
    in.get();
    if (magic != "P6" || maximum != 255) {
        return {};
    }
    picture.rgb.resize(static_cast<size_t>(picture.width) * picture.height * 3);
    in.read(reinterpret_cast<char*>(picture.rgb.data()),
            static_cast<std::streamsize>(picture.rgb.size()));
    // Refuses a file that is too short, where the read fails, and one with bytes left over after
    // the last pixel.
    if (!in || in.peek() != EOF) {
        return {};
    }
    return picture;
}

TEST_F(HeadlessRun, ShotWritesTheWholeScreenAsPngOrPpm) {
    // The folder has to exist for `sub/../screen.ppm` to be resolved, although the picture ends up
    // beside the first one.
    std::filesystem::create_directory(folder.Path() / "sub");
    HostRun run = folder.RunProbe("shot screen.png\nshot sub/../screen.ppm\n");
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    Picture png = ReadPngFile(folder.Path() / "screen.png");
    Picture ppm = ReadPpmFile(folder.Path() / "screen.ppm");
    ASSERT_EQ(png.width, 240);
    ASSERT_EQ(png.height, 320);
    EXPECT_EQ(ppm.width, 240);
    EXPECT_EQ(ppm.height, 320);
    EXPECT_EQ(png.rgb, ppm.rgb);
    // The probe paints its client area (0,26 and below) in 0,128,255.
    size_t inside = (150 * 240 + 120) * 3;
    // The pixel at column 120 of row 150, well below the client area's top at 26. Its bytes start
    // at (150 * 240 + 120) * 3 = 108360, with red, green and blue following each other.
    EXPECT_EQ(png.rgb[inside], 0);
    EXPECT_EQ(png.rgb[inside + 1], 128);
    EXPECT_EQ(png.rgb[inside + 2], 255);
}

TEST_F(HeadlessRun, AShotThatCannotBeWrittenEndsTheRunWithTwo) {
    HostRun run = folder.RunProbe("shot missing/screen.png\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.Events("error"),
                ElementsAre("error shot \"missing/screen.png\": cannot write the file: No such "
                            "file or directory (line 1)"));
}

TEST_F(HeadlessRun, TheRandomSourceReplaysTheFileAndStartsAgain) {
    std::filesystem::path random = folder.Write("random.txt", "5\n4294967295 \n");
    // Three draws from a file of two numbers: the third gives 5 again. The second number is the
    // largest that fits 32 bits, and the space after it must do no harm.
    HostRun run = folder.RunProbe("key r r r\n", {"--random", random.string()});
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_THAT(
        run.Events("debug \"random"),
        ElementsAre("debug \"random 5\"", "debug \"random 4294967295\"", "debug \"random 5\""));
}

TEST_F(HeadlessRun, TheDeviceRootGetsTheDevicesOwnSounds) {
    HostRun run = folder.RunProbe("");
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    int sounds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.DeviceRoot())) {
        std::string name = entry.path().filename().string();
        // The folder's name is compared in lower case, so the test does not depend on how the host
        // spells it.
        std::transform(name.begin(), name.end(), name.begin(), ::tolower);
        if (name == "windows") {
            for (const auto& file : std::filesystem::directory_iterator(entry.path())) {
                sounds += file.path().extension() == ".wav" ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(sounds, 5);
}

TEST_F(HeadlessRun, TheTraceCanGoToStandardOutput) {
    std::filesystem::path script = folder.Write("script.txt", "wait 20\n");
    HostRun run = folder.Run(HOST_PROBE_BINARY, {"--device", folder.DeviceRoot().string(),
                                                 "--script", script.string(), "--trace", "-"});
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    // The whole output is compared, so with `-` nothing but the trace may go to standard output.
    EXPECT_EQ(run.standardOutput, "0 debug \"started\"\n20 exit 0\n");
}

struct StartFailure {
    std::vector<std::string> arguments;
    std::string message;  // a part of the one line on standard error
};

class RefusedStart : public HeadlessRun, public testing::WithParamInterface<StartFailure> {};

TEST_P(RefusedStart, SaysWhyInOneLineAndExitsWithOne) {
    folder.Write("bad-random.txt", "1 2 three\n");
    folder.Write("good-script.txt", "dump\n");
    std::vector<std::string> arguments = {"--device", folder.DeviceRoot().string(), "--trace",
                                          "trace.txt"};
    // The case's own arguments come last. Some of them give `--trace` a second time, and the
    // message they expect names that later file.
    arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    // No display is reachable for the desktop window: no X server, no Wayland, SDL told X11.
    HostRun run =
        folder.Run(HOST_PROBE_BINARY, arguments,
                   {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", "x11"}});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(std::count(run.standardError.begin(), run.standardError.end(), '\n'), 1)
        << run.standardError;
    EXPECT_NE(run.standardError.find(GetParam().message), std::string::npos) << run.standardError;
    // A refused start must fail before the program runs, so not even the "started" line may be
    // traced.
    EXPECT_TRUE(run.trace.empty()) << "the device started";
}

// `/dev/zero` and `/dev/urandom` never end, so the size limit has to act while reading.
// `/dev/full` can be opened and fails only when written to. The last case gives no further option,
// so it needs a display and has to point to `--headless`.
INSTANTIATE_TEST_SUITE_P(
    Refused, RefusedStart,
    testing::Values(StartFailure{{"--bogus"}, "unknown option \"--bogus\""},
                    StartFailure{{"--scale", "0", "--headless"}, "--scale needs a whole number"},
                    StartFailure{{"--script", "no-such-script.txt"},
                                 "cannot read the script \"no-such-script.txt\""},
                    StartFailure{{"--script", "."}, "Is a directory"},
                    StartFailure{{"--headless", "--random", "no-such-random.txt"},
                                 "cannot read the random file \"no-such-random.txt\""},
                    StartFailure{{"--script", "good-script.txt", "--random", "bad-random.txt"},
                                 "holds \"three\""},
                    StartFailure{{"--script", "/dev/zero"},
                                 "cannot read the script \"/dev/zero\": it is larger than 16 MB"},
                    StartFailure{{"--headless", "--random", "/dev/urandom"},
                                 "cannot read the random file \"/dev/urandom\": it is larger"},
                    StartFailure{{"--script", "good-script.txt", "--trace", "no-folder/trace.txt"},
                                 "cannot write the trace file \"no-folder/trace.txt\": No such"},
                    StartFailure{{"--script", "good-script.txt", "--trace", "/dev/full"},
                                 "cannot write the trace file \"/dev/full\": No space left"},
                    StartFailure{{}, "--headless"}));

// A display number that no X server holds: above the range the desktop tests' servers take,
// so that none of theirs, started meanwhile, is found there.
std::string UnusedDisplay() {
    // Counts up from 1000 until neither the server's socket nor its lock file exists, as either
    // one marks a number as taken. If 1000 is free the result is ":1000".
    for (int display = 1000;; ++display) {
        std::string number = std::to_string(display);
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + number) &&
            !std::filesystem::exists("/tmp/.X" + number + "-lock")) {
            return ":" + number;
        }
    }
}

// Left to choose its own driver, SDL also probes for Wayland, whose library complains on
// standard error when it finds no runtime folder; the host's one line must be all there is.
// (In the sanitizer build, what libdbus keeps for SDL is suppressed as in the desktop tests.)
TEST_F(HeadlessRun, WithoutADisplayTheHostsLineIsTheOnlyOutput) {
    // Runs once with no display named and once with one that nobody serves; both must end in the
    // same message.
    for (const std::string& display : {std::string(), UnusedDisplay()}) {
        HostRun run =
            folder.Run(HOST_PROBE_BINARY, {"--device", folder.DeviceRoot().string()},
                       {{"DISPLAY", display},
                        {"WAYLAND_DISPLAY", ""},
                        {"XDG_RUNTIME_DIR", ""},
                        {"SDL_VIDEODRIVER", ""},
                        {"LSAN_OPTIONS", "print_suppressions=0:suppressions=" CE_SOURCE_DIR
                                         "/tests/desktop/lsan_suppressions.txt"}});
        EXPECT_EQ(run.exitCode, 1) << display;
        // Compares the complete text and does not search in it, so a line added by any library
        // fails the test.
        EXPECT_EQ(run.standardError,
                  "host_probe: no display reachable; use --headless to run without a window\n")
            << display;
        EXPECT_EQ(run.standardOutput, "") << display;
    }
}

}  // namespace
}  // namespace ce::test
