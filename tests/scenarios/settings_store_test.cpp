// SPDX-License-Identifier: MIT
// Storing the settings file from the real program where the folder or the temporary file's
// name stands in the way, and under a file size limit.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "scenarios/options_fixture.h"

namespace ce::test {
namespace {

// Confirms the Game Options dialog with Mute checked: a store of the whole record.
const std::string kStoreMuted =
    "wait 2000\npress Game Options...\nwait 3000\npress Mute\npress ok\nwait 1000\n";

// A device whose sounds are installed and whose settings file holds the default choices.
void PrepareStoredDevice(Scenario& scenario) {
    ASSERT_EQ(scenario.Run("").exitCode, 0);
    StoreRecord(scenario, SettingsRecord(1, 1));
}

// Where the temporary file cannot be made (a read-only folder, a folder or a read-only file
// under its name), the store writes the settings file in place and reports nothing; a stale
// temporary file is replaced and gone afterwards.
TEST(SettingsStoreScenario, AStoreSucceedsWhereTheSettingsFileCanBeWritten) {
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path& windows)> prepare;
        bool newFileStays;
    } kCases[] = {
        {"read-only folder",
         [](const std::filesystem::path& windows) { ::chmod(windows.c_str(), 0555); }, false},
        {"folder named pellisan.cfg.new",
         [](const std::filesystem::path& windows) {
             std::filesystem::create_directory(windows / "pellisan.cfg.new");
         },
         true},
        {"read-only file named pellisan.cfg.new",
         [](const std::filesystem::path& windows) {
             std::ofstream(windows / "pellisan.cfg.new") << "someone else's";
             ::chmod((windows / "pellisan.cfg.new").c_str(), 0444);
         },
         true},
        {"stale pellisan.cfg.new of an interrupted store",
         [](const std::filesystem::path& windows) {
             std::ofstream(windows / "pellisan.cfg.new") << "half a record";
         },
         false},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.what);
        Scenario scenario;
        PrepareStoredDevice(scenario);
        const std::filesystem::path windows = scenario.DeviceRoot() / "Windows";
        test.prepare(windows);

        const RunResult run = scenario.Run(kStoreMuted);
        EXPECT_EQ(run.exitCode, 0) << run.standardError;
        EXPECT_TRUE(run.Events("msgbox").empty());
        sHSTable expected = SettingsRecord(1, 1);
        expected.Mute = 1;
        EXPECT_TRUE(SameRecord(StoredRecord(scenario), expected));
        EXPECT_EQ(std::filesystem::exists(windows / "pellisan.cfg.new"), test.newFileStays);
        ::chmod(windows.c_str(), 0755);
    }
}

// A file size limit below the record's size is an ordinary write error: the program goes on,
// the settings file keeps its earlier record and no temporary file is left.
TEST(SettingsStoreScenario, AFileSizeLimitIsAWriteErrorThatKeepsTheOldFile) {
    Scenario scenario;
    PrepareStoredDevice(scenario);
    scenario.SetFileSizeLimit(2000);
    const RunResult run = scenario.Run(kStoreMuted + "press OK\nwait 1000\n");
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_EQ(run.Events("msgbox "),
              std::vector<std::string>{"msgbox \"ERROR\" \"FileWriteError\" 0x10"});
    EXPECT_TRUE(SameRecord(StoredRecord(scenario), SettingsRecord(1, 1)));
    EXPECT_FALSE(std::filesystem::exists(scenario.DeviceRoot() / "Windows/pellisan.cfg.new"));
}

}  // namespace
}  // namespace ce::test
