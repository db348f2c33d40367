// SPDX-License-Identifier: MIT
// --help and --version as a user meets them: the real program prints them on standard output
// and exits 0 without starting the device, and the usage lists every option the parser takes.
#include "host/usage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "host/host_run.h"
#include "host/options.h"
#include "host/version.h"

namespace ce::test {
namespace {

using testing::HasSubstr;

// No display either: --help and --version must not need one.
const std::map<std::string, std::string> kNoDisplay = {
    {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", "x11"}};

TEST(Usage, HelpPrintsTheUsageAndStartsNothing) {
    HostFolder folder;
    HostRun run = folder.Run(PELLISAN_BINARY, {"--device", folder.DeviceRoot().string(), "--help"},
                             kNoDisplay);
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_EQ(run.standardError, "");
    EXPECT_TRUE(run.standardOutput.starts_with("Usage: pellisan [OPTION]...\n"))
        << run.standardOutput;
    EXPECT_THAT(run.standardOutput,
                HasSubstr("a whole number from 1 to " + std::to_string(host::kLargestScale)));
    for (const char* key : {"mouse", "arrows", "Enter, Space", "Ctrl+N", "Ctrl+Z", "Ctrl+H",
                            "F10, Alt", "Escape", "Ctrl+Q", "F11, Alt+Enter", "F12"}) {
        EXPECT_THAT(run.standardOutput, HasSubstr("\n  " + std::string(key) + " "));
    }
    // Where the files are: the folder this run would use, and how to forget it all.
    EXPECT_THAT(run.standardOutput, HasSubstr("\n    " + folder.DeviceRoot().string() + "\n"));
    EXPECT_THAT(run.standardOutput, HasSubstr("Remove the folder to forget it all."));
    EXPECT_THAT(run.standardOutput,
                HasSubstr("${XDG_CONFIG_HOME:-~/.config}/pellisan-zidide/window"));
    EXPECT_FALSE(std::filesystem::exists(folder.DeviceRoot())) << "the device started";
}

TEST(Usage, VersionPrintsTheNameAndTheProjectsVersion) {
    HostFolder folder;
    HostRun run = folder.Run(PELLISAN_BINARY, {"--version", "--no-such-option"}, kNoDisplay);
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_EQ(run.standardError, "");
    EXPECT_TRUE(run.standardOutput.starts_with("pellisan (Pellisan Zidide) " +
                                               std::string(host::kProductVersion) + "\n"))
        << run.standardOutput;
    EXPECT_THAT(run.standardOutput, HasSubstr("MIT"));
}

TEST(Usage, AnUnwritableStandardOutputEndsWithOne) {
    HostFolder folder;
    for (const char* option : {"--help", "--version"}) {
        HostRun run = folder.Run(
            "/bin/sh",
            {"-c", std::string("exec \"$0\" ") + option + " >/dev/full", PELLISAN_BINARY},
            kNoDisplay);
        EXPECT_EQ(run.exitCode, 1) << option;
        EXPECT_EQ(run.standardError, "pellisan: cannot write to standard output\n") << option;
    }
}

// The option lines of the usage ("  --name VALUE  text") and the options the parser names in
// its error message must be the same set, and each must parse: the help cannot fall behind
// the parser or promise what it refuses.
TEST(Usage, ListsExactlyTheOptionsTheParserTakes) {
    std::istringstream usage(host::UsageText("/device"));
    std::set<std::string> listed;
    for (std::string line; std::getline(usage, line);) {
        if (!line.starts_with("  --")) {
            continue;
        }
        std::istringstream words(line);
        std::string name, value;
        words >> name >> value;
        listed.insert(name);
        std::vector<std::string_view> arguments = {name};
        if (value == "DIR" || value == "N" || value == "FILE") {
            arguments.push_back("1");
        }
        // --window plays a script: alone it is refused.
        if (name == "--window") {
            arguments.insert(arguments.end(), {"--script", "1"});
        }
        std::string error;
        EXPECT_TRUE(host::ParseOptions(arguments, error)) << line << ": " << error;
    }

    std::string error;
    EXPECT_FALSE(host::ParseOptions(std::vector<std::string_view>{"--bogus"}, error));
    std::istringstream known(error.substr(error.find("the options are ") + 16));
    std::set<std::string> named;
    for (std::string entry; std::getline(known, entry, ',');) {
        std::istringstream words(entry);
        std::string name;
        words >> name;
        named.insert(name);
    }
    EXPECT_EQ(listed, named);
}

}  // namespace
}  // namespace ce::test
