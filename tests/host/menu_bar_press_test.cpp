// SPDX-License-Identifier: MIT
// `press` on the game's menu bar: its buttons are found by their text or by their tooltip.
#include <gtest/gtest.h>

#include "host/host_run.h"

namespace ce::test {
namespace {

HostRun RunPellisan(const HostFolder& folder, const std::string& script) {
    std::filesystem::path scriptFile = folder.Write("script.txt", script);
    return folder.Run(PELLISAN_BINARY, {"--device", folder.DeviceRoot().string(), "--script",
                                        scriptFile.string(), "--trace", "trace.txt"});
}

TEST(MenuBarPress, FindsAButtonByItsTooltip) {
    HostFolder folder;
    HostRun run = RunPellisan(folder, "dump\npress high scores...\ndump\n");
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_TRUE(run.Events("error").empty());
    // The tap opened the High Scores dialog: a new top-level window is active.
    EXPECT_NE(run.Dump(0), run.Dump(1));
}

TEST(MenuBarPress, FindsAButtonByItsText) {
    HostFolder folder;
    HostRun run = RunPellisan(folder, "press Game\ndump\n");
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_TRUE(run.Events("error").empty());
    // The Game menu is open: an open menu is a top-level Menu entry.
    bool menuOpen = false;
    for (const std::string& line : run.Dump()) {
        menuOpen = menuOpen || line.rfind("Menu ", 0) == 0;
    }
    EXPECT_TRUE(menuOpen);
}

}  // namespace
}  // namespace ce::test
