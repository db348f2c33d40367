// SPDX-License-Identifier: MIT
// Where F12 puts a screenshot, with a temporary home folder: the desktop's configured pictures
// folder as xdg-user-dir names it, else ~/Pictures, else the current folder; and a free name.
#include "host/pictures_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <optional>

namespace ce::host {
namespace {

namespace fs = std::filesystem;

class PicturesFolderTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "pellisan-pictures-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        home_ = pattern;
        fs::create_directories(home_ / "elsewhere");
        previous_ = fs::current_path();
        fs::current_path(home_ / "elsewhere");
        setenv("HOME", home_.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
    }
    void TearDown() override {
        fs::current_path(previous_);
        fs::remove_all(home_);
    }

    void Configure(const std::string& value, const fs::path& config = ".config") const {
        fs::create_directories(home_ / config);
        std::ofstream(home_ / config / "user-dirs.dirs")
            << "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
            << "XDG_PICTURES_DIR=\"" << value << "\"\n";
    }

    fs::path home_;
    fs::path previous_;
};

// What the desktop's own tool answers in the same home, when it is installed.
std::optional<fs::path> XdgUserDir() {
    FILE* pipe = popen("xdg-user-dir PICTURES 2>/dev/null", "r");
    if (pipe == nullptr) {
        return std::nullopt;
    }
    std::array<char, 4096> line{};
    bool read = std::fgets(line.data(), line.size(), pipe) != nullptr;
    int status = pclose(pipe);
    if (!read || status != 0) {
        return std::nullopt;
    }
    std::string text = line.data();
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return fs::path(text);
}

TEST_F(PicturesFolderTest, TheConfiguredFolderComesFirst) {
    struct Case {
        const char* value;  // XDG_PICTURES_DIR as written, with HOME_ for the home folder
        const char* folder;
    };
    for (const Case& c : {Case{"$HOME/Bilder", "Bilder"}, Case{"$HOME/My Pictures", "My Pictures"},
                          Case{"HOME_/Absolute", "Absolute"}}) {
        std::string value = c.value;
        if (value.starts_with("HOME_")) {
            value = home_.string() + value.substr(5);
        }
        fs::create_directories(home_ / c.folder);
        fs::create_directories(home_ / "Pictures");
        Configure(value);
        EXPECT_EQ(PicturesFolder(), home_ / c.folder) << value;
        if (std::optional<fs::path> tool = XdgUserDir()) {
            EXPECT_EQ(*tool, home_ / c.folder) << "xdg-user-dir reads " << value << " otherwise";
        }
    }
}

TEST_F(PicturesFolderTest, XdgConfigHomeHoldsTheConfiguration) {
    fs::create_directories(home_ / "Shots");
    Configure("$HOME/Shots", "settings");
    setenv("XDG_CONFIG_HOME", (home_ / "settings").c_str(), 1);
    EXPECT_EQ(PicturesFolder(), home_ / "Shots");
}

// A configured folder that is missing, or the home folder itself (the configuration's way of
// saying there is none), falls back to ~/Pictures, and without that to the current folder.
TEST_F(PicturesFolderTest, FallsBackToPicturesThenToTheCurrentFolder) {
    for (const char* value : {"$HOME/Missing", "$HOME/", "$HOME", "relative/folder"}) {
        Configure(value);
        EXPECT_EQ(PicturesFolder(), home_ / "elsewhere") << value;
        fs::create_directories(home_ / "Pictures");
        EXPECT_EQ(PicturesFolder(), home_ / "Pictures") << value;
        fs::remove(home_ / "Pictures");
    }
    fs::remove(home_ / ".config/user-dirs.dirs");
    EXPECT_EQ(PicturesFolder(), home_ / "elsewhere");
    // ~/Pictures as a file is no folder to save into.
    std::ofstream(home_ / "Pictures") << "not a folder";
    EXPECT_EQ(PicturesFolder(), home_ / "elsewhere");
    unsetenv("HOME");
    EXPECT_EQ(PicturesFolder(), home_ / "elsewhere");
}

TEST_F(PicturesFolderTest, AFreeNameAfterTheTimeOfDay) {
    setenv("TZ", "UTC", 1);
    tzset();
    const std::time_t now = 1797552000 + 3723;  // 2026-12-18 01:02:03 UTC
    fs::path first = FreeScreenFileName(home_, now);
    EXPECT_EQ(first, home_ / "pellisan-20261218-010203.png");
    std::ofstream(first) << "taken";
    EXPECT_EQ(FreeScreenFileName(home_, now), home_ / "pellisan-20261218-010203-2.png");
    std::ofstream(home_ / "pellisan-20261218-010203-2.png") << "taken";
    EXPECT_EQ(FreeScreenFileName(home_, now), home_ / "pellisan-20261218-010203-3.png");
}

}  // namespace
}  // namespace ce::host
