// SPDX-License-Identifier: MIT
// The desktop window's settings file: where it is, what of its text counts, and a damaged or
// missing one, which is ignored (with a complaint only when it is there).
#include "host/sdl/window_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace ce::host {
namespace {

namespace fs = std::filesystem;

// The settings may come in any order, the last newline may be missing and unknown names are passed
// over, but each of the three must appear exactly once. 240 by 320 is still accepted, whereas a
// width of 239 is not. Numbers are read strictly: a letter O in place of a zero, a sign or a
// trailing space spoils the whole text, not just that setting.
TEST(WindowSettings, TheTextHoldsEachSettingOnceWithinRange) {
    struct Case {
        const char* text;
        std::optional<WindowSettings> settings;
    } cases[] = {
        {"width 480\nheight 640\nfullscreen 0\n", WindowSettings{480, 640, false}},
        {"fullscreen 1\nheight 320\nwidth 240", WindowSettings{240, 320, true}},
        {"width 700\nlater 5\nheight 900\nfullscreen 0\n", WindowSettings{700, 900, false}},
        {"", std::nullopt},
        {"width 480\nheight 640\n", std::nullopt},                           // one missing
        {"width 480\nwidth 500\nheight 640\nfullscreen 0\n", std::nullopt},  // repeated
        {"width 239\nheight 640\nfullscreen 0\n", std::nullopt},             // too small
        {"width 480\nheight 99999\nfullscreen 0\n", std::nullopt},           // too large
        {"width 480\nheight 640\nfullscreen 2\n", std::nullopt},
        {"width 48O\nheight 640\nfullscreen 0\n", std::nullopt},
        {"width -480\nheight 640\nfullscreen 0\n", std::nullopt},
        {"width\nheight 640\nfullscreen 0\n", std::nullopt},
        {"width 480 \nheight 640\nfullscreen 0\n", std::nullopt},
    };
    for (const Case& c : cases) {
        // PrintToString escapes the newlines, which keeps the failing text on one line.
        EXPECT_EQ(ParseWindowSettings(c.text), c.settings) << testing::PrintToString(c.text);
    }
}

// Each process gets a folder of its own, emptied beforehand in case an earlier run with the same
// id left one behind. SetUp does not create it, so tests start with the folder missing.
class WindowSettingsFile : public testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("window-settings-" + std::to_string(getpid()));
        fs::remove_all(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_;
};

TEST_F(WindowSettingsFile, WrittenSettingsReadBackAndLeaveNoOtherFile) {
    fs::path path = folder_ / "pellisan-zidide" / "window";
    std::string error;
    // Neither folder above the file exists yet, so the write has to create both. The second write
    // then has to replace the first one's values.
    ASSERT_TRUE(WriteWindowSettings(path, {555, 777, true}, error)) << error;
    ASSERT_TRUE(WriteWindowSettings(path, {600, 800, false}, error)) << error;
    std::string complaint;
    EXPECT_EQ(ReadWindowSettings(path, complaint), (WindowSettings{600, 800, false}));
    EXPECT_EQ(complaint, "");
    // Counts the entries beside the settings: one means that only the file itself is left.
    EXPECT_EQ(std::distance(fs::directory_iterator(path.parent_path()), fs::directory_iterator()),
              1);
}

TEST_F(WindowSettingsFile, AMissingFileIsQuietADamagedOneIsNamed) {
    fs::path path = folder_ / "window";
    std::string complaint;
    // Here even the folder is missing, and that is still no reason to complain.
    EXPECT_EQ(ReadWindowSettings(path, complaint), std::nullopt);
    EXPECT_EQ(complaint, "");

    fs::create_directories(folder_);
    // The unnamed stream closes at the end of the statement, so the text is on disk before it is
    // read. It is cut off in the middle of the height and has no fullscreen line.
    std::ofstream(path) << "width 480\nheight 6";
    EXPECT_EQ(ReadWindowSettings(path, complaint), std::nullopt);
    EXPECT_NE(complaint.find(path.string()), std::string::npos) << complaint;

    // Cleared so that the check below cannot pass on the complaint of the previous read.
    complaint.clear();
    // The three lines alone would be accepted; it is the long tail that must get the file refused.
    std::ofstream(path) << "width 480\nheight 640\nfullscreen 0\n" << std::string(10000, '#');
    EXPECT_EQ(ReadWindowSettings(path, complaint), std::nullopt) << "a file far too big";
    EXPECT_NE(complaint, "");

    // A folder where the file should be cannot be read, nor written over.
    fs::remove(path);
    // Creating a folder inside makes the path itself a folder, and one that is not empty, so a
    // file cannot be renamed over it either.
    fs::create_directories(path / "inside");
    complaint.clear();
    EXPECT_EQ(ReadWindowSettings(path, complaint), std::nullopt);
    EXPECT_NE(complaint, "");
    std::string error;
    EXPECT_FALSE(WriteWindowSettings(path, {480, 640, false}, error));
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
}

// XDG_CONFIG_HOME counts only as an absolute path; unset, empty or relative, it gives way to
// .config under HOME. With neither variable set there is no path at all.
TEST(WindowSettingsPlace, UnderTheConfigFolderElseUnderHome) {
    struct Case {
        const char* config;
        const char* home;
        std::optional<fs::path> path;
    } cases[] = {
        {"/c", "/h", fs::path("/c/pellisan-zidide/window")},
        {nullptr, "/h", fs::path("/h/.config/pellisan-zidide/window")},
        {"", "/h", fs::path("/h/.config/pellisan-zidide/window")},
        {"relative", "/h", fs::path("/h/.config/pellisan-zidide/window")},
        {nullptr, nullptr, std::nullopt},
    };
    // Copied into strings because the pointers from getenv may not survive the setenv calls below.
    // The optional tells a variable that was unset from one that was empty.
    std::optional<std::string> savedConfig, savedHome;
    if (const char* value = getenv("XDG_CONFIG_HOME"))
        savedConfig = value;
    if (const char* value = getenv("HOME"))
        savedHome = value;
    // A null value removes the variable, which is not the same as setting it to an empty string.
    auto set = [](const char* name, const char* value) {
        value ? setenv(name, value, 1) : unsetenv(name);
    };
    for (const Case& c : cases) {
        set("XDG_CONFIG_HOME", c.config);
        set("HOME", c.home);
        // A failed EXPECT lets the test go on, so the saved variables are put back in any case; an
        // ASSERT would return before that.
        EXPECT_EQ(WindowSettingsPath(), c.path) << (c.config ? c.config : "(unset)");
    }
    set("XDG_CONFIG_HOME", savedConfig ? savedConfig->c_str() : nullptr);
    set("HOME", savedHome ? savedHome->c_str() : nullptr);
}

}  // namespace
}  // namespace ce::host
