// SPDX-License-Identifier: MIT
// The sound file browser on the real program: what a folder lists, how the tree opens along
// the path in the edit box, double taps, what OK hands back, and listing afresh.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "scenarios/options_fixture.h"

namespace ce::test {
namespace {

const std::string kOpened = "debug \"Item expanding\\r\\n\"";

class BrowserScenario : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* file :
             {"A.WAV", "b.Wav", "c.wav", ".hidden.wav", "d.txt", "e.wav.txt", "wav",
              "Docs/readme.txt", "Sounds/ring.wav", "Sounds/Sub/deep.wav"}) {
            scenario_.WriteDeviceFile(file, {});
        }
        scenario_.WriteDeviceFile("Music.WAV/tune.wav", TinyWav());
        std::filesystem::create_directories(scenario_.DeviceRoot() / "Empty");
    }
    // Opens the browser of the Tile Tap sound with `path` in its edit box, then runs `steps`.
    RunResult Browse(const std::string& path, const std::string& steps, int mute = 0) {
        sHSTable record = SettingsRecord(1, 1);
        SetPath(record, SOUND_TILE_TAP, path);
        record.Mute = static_cast<BYTE>(mute);
        StoreRecord(scenario_, record);
        RunResult run =
            scenario_.Run("press Game Options...\npress Advanced...\npress #1097\n" + steps);
        EXPECT_EQ(run.exitCode, 0) << run.standardError;
        return run;
    }
    static std::vector<std::string> Expanded(const std::vector<DumpLine>& dump) {
        std::vector<std::string> names;
        for (const DumpLine& item : TreeItems(dump)) {
            if (item.Has("expanded")) {
                names.push_back(item.text);
            }
        }
        return names;
    }
    // The item at the top of the view: the first one that is not scrolled out.
    static std::string TopItem(const std::vector<DumpLine>& dump) {
        for (const DumpLine& item : TreeItems(dump)) {
            if (!item.Has("hidden")) {
                return item.text;
            }
        }
        return "";
    }
    static std::string DoubleTap(const std::vector<DumpLine>& dump, const std::string& name) {
        DumpLine item = TreeItem(dump, name);
        return item.CentreTap() + item.CentreTap();
    }

    Scenario scenario_;
};

TEST_F(BrowserScenario, AFolderListsItsFoldersAndWavFilesOnly) {
    RunResult run = Browse("", "dump\n");
    std::vector<DumpLine> dump = ParseDump(run.Dump(0));
    EXPECT_EQ(TreeNames(dump, 0), std::vector<std::string>{"\\"});
    // Sorted without regard to letter case; hidden files are listed like any other.
    EXPECT_EQ(TreeNames(dump, 1),
              (std::vector<std::string>{".hidden.wav", "A.WAV", "b.Wav", "c.wav", "Docs", "Empty",
                                        "Music.WAV", "Sounds", "Windows"}));
    for (const DumpLine& item : TreeItems(dump)) {
        if (item.id == 0) {
            EXPECT_EQ(item.image, 0) << "the open root";
            EXPECT_FALSE(item.Has("children")) << "no button at the root";
            continue;
        }
        bool folder = std::filesystem::is_directory(scenario_.DeviceRoot() / item.text);
        EXPECT_EQ(item.image, folder ? 1 : 2) << item.text;
        EXPECT_EQ(item.Has("children"), folder) << item.text;
        EXPECT_FALSE(item.Has("expanded")) << item.text;
    }
}

TEST_F(BrowserScenario, AFolderThatListsNothingLosesItsExpandButtonForThisOpening) {
    RunResult opened = Browse("", "dump\n");
    std::vector<DumpLine> first = ParseDump(opened.Dump(0));
    RunResult run = Browse(
        "", DoubleTap(first, "Empty") + DoubleTap(first, "Docs") + DoubleTap(first, "Sounds") +
                "dump\n" + DoubleTap(first, "Empty") + "dump\npress ok\npress #1097\ndump\n");
    std::vector<DumpLine> listed = ParseDump(run.Dump(0));
    for (const char* name : {"Empty", "Docs"}) {
        DumpLine folder = TreeItem(listed, name);
        EXPECT_FALSE(folder.Has("children")) << name;
        EXPECT_EQ(folder.image, 0) << name;
    }
    EXPECT_TRUE(TreeItem(listed, "Sounds").Has("children"));
    EXPECT_EQ(TreeNames(listed, 2), (std::vector<std::string>{"ring.wav", "Sub"}));
    EXPECT_FALSE(TreeItem(ParseDump(run.Dump(1)), "Empty").Has("children"));
    // The next opening of the browser (at "\Empty", the item chosen last) knows nothing of it
    // until the folder is listed again.
    std::vector<DumpLine> next = ParseDump(run.Dump(2));
    EXPECT_TRUE(TreeItem(next, "Docs").Has("children"));
    EXPECT_FALSE(TreeItem(next, "Empty").Has("children"));
}

TEST_F(BrowserScenario, TheButtonOpensAndClosesAFolder) {
    std::vector<DumpLine> first = ParseDump(Browse("", "dump\n").Dump(0));
    DumpLine sounds = TreeItem(first, "Sounds");
    // The button is centred 10 pixels left of the item's picture, which is 16 pixels wide and
    // ends 3 before the label.
    std::string button = "tap " + std::to_string(sounds.x - 3 - 16 - 10) + " " +
                         std::to_string(sounds.y + sounds.height / 2) + "\n";
    RunResult run = Browse("", button + "dump\n" + button + "dump\n", 1);
    EXPECT_EQ(Expanded(ParseDump(run.Dump(0))), (std::vector<std::string>{"\\", "Sounds"}));
    EXPECT_EQ(Expanded(ParseDump(run.Dump(1))), (std::vector<std::string>{"\\"}));
    EXPECT_TRUE(run.Events("sound ").empty());
}

TEST_F(BrowserScenario, OpensAlongThePathWhateverItsLetterCase) {
    for (const char* path : {"\\Windows\\zidide_tiletap.wav", "\\WINDOWS\\ZIDIDE_TILETAP.WAV",
                             "\\windows\\Zidide_TileTap.Wav", "Windows\\\\zidide_tiletap.wav\\"}) {
        SCOPED_TRACE(path);
        RunResult run = Browse(path, "dump\n");
        std::vector<DumpLine> dump = ParseDump(run.Dump(0));
        EXPECT_EQ(NavBarTitle(dump), "Tile Tap");
        EXPECT_EQ(Expanded(dump), (std::vector<std::string>{"\\", "Windows"}));
        EXPECT_EQ(TopItem(dump), "zidide_tiletap.wav");
        std::optional<DumpLine> tree = FindLine(dump, "SysTreeView32", 1002);
        ASSERT_TRUE(tree);
        EXPECT_EQ(TreeItem(dump, "zidide_tiletap.wav").y, tree->y + 1) << "inside the border";
        EXPECT_EQ(run.Events("debug "),
                  (std::vector<std::string>{"debug \"ERROR: setting item for no children.\\r\\n\"",
                                            kOpened, kOpened}));
    }
}

TEST_F(BrowserScenario, FindsTheDevicesOwnFolderWhateverTheCaseOfItsHostName) {
    Scenario scenario;
    std::filesystem::create_directories(scenario.DeviceRoot() / "WINDOWS");
    sHSTable record = SettingsRecord(1, 1);
    scenario.WriteDeviceFile("WINDOWS/pellisan.cfg", SettingsBytes(record));
    RunResult run = scenario.Run("press Game Options...\npress Advanced...\npress #1097\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    std::vector<DumpLine> dump = ParseDump(run.Dump(0));
    EXPECT_EQ(Expanded(dump), (std::vector<std::string>{"\\", "WINDOWS"}));
    EXPECT_EQ(TopItem(dump), "zidide_tiletap.wav");
}

struct Unfolding {
    const char* path;
    std::vector<std::string> expanded;
    const char* top;
};

TEST_F(BrowserScenario, OpensNoFurtherThanThePathLeadsToSomething) {
    const Unfolding cases[] = {
        {"\\Sounds\\Missing\\ring.wav", {"\\", "Sounds"}, "Sounds"},
        {"\\Missing\\Windows\\zidide_tiletap.wav", {"\\"}, "\\"},
        {"", {"\\"}, "\\"},
        {"\\Sounds\\Sub", {"\\", "Sounds", "Sub"}, "Sub"},
        {"\\Sounds\\ring.wav\\Sub", {"\\", "Sounds"}, "ring.wav"},
    };
    for (const Unfolding& c : cases) {
        SCOPED_TRACE(c.path);
        RunResult run = Browse(c.path, "dump\n");
        std::vector<DumpLine> dump = ParseDump(run.Dump(0));
        EXPECT_EQ(Expanded(dump), c.expanded);
        EXPECT_EQ(TopItem(dump), c.top);
        EXPECT_EQ(run.Events(kOpened).size(), c.expanded.size());
    }
}

TEST_F(BrowserScenario, ADoubleTapPlaysAWavFileAndNothingElse) {
    scenario_.WriteDeviceFile("Music.WAV/bad.wav", {'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v'});
    std::vector<DumpLine> windows = ParseDump(Browse("\\Windows", "dump\n").Dump(0));
    std::vector<DumpLine> music = ParseDump(Browse("\\Music.WAV", "dump\n").Dump(0));
    const std::string tap = TreeItem(windows, "zidide_tiletap.wav").CentreTap();
    struct Case {
        const char* what;
        const char* path;
        std::string steps;
        std::vector<std::string> sounds;
    };
    const Case cases[] = {
        {"a file",
         "\\Windows",
         DoubleTap(windows, "zidide_tiletap.wav"),
         {SoundLine(DefaultPath(SOUND_TILE_TAP))}},
        {"a file in a folder whose name ends in .wav",
         "\\Music.WAV",
         DoubleTap(music, "tune.wav"),
         {SoundLine("\\Music.WAV\\tune.wav")}},
        {"a file that is not a WAV",
         "\\Music.WAV",
         DoubleTap(music, "bad.wav"),
         {SoundLine("\\Music.WAV\\bad.wav", "invalid")}},
        {"a folder whose name ends in .wav", "\\Music.WAV", DoubleTap(music, "Music.WAV"), {}},
        {"a folder", "\\Windows", DoubleTap(windows, "Windows"), {}},
        {"beside the items", "\\Windows", "tap 120 280\ntap 120 280\n", {}},
        {"two taps 400 ms apart",
         "\\Windows",
         tap + "wait 400\n" + tap,
         {SoundLine(DefaultPath(SOUND_TILE_TAP))}},
        {"two taps 600 ms apart", "\\Windows", tap + "wait 600\n" + tap, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Muted: the preview plays all the same.
        RunResult run = Browse(c.path, c.steps, 1);
        EXPECT_EQ(run.Events("sound "), c.sounds);
    }
    // The folder's double tap closed it, as the tree does with a double tap left to it.
    RunResult run = Browse("\\Windows", DoubleTap(windows, "Windows") + "dump\n");
    EXPECT_EQ(Expanded(ParseDump(run.Dump(0))), std::vector<std::string>{"\\"});
}

// Host names the device cannot name are never listed: "a\\b.wav" would play "\\Odd\\a\\b.wav",
// another file, and a name that is not UTF-8 has no device name.
TEST_F(BrowserScenario, HostNamesThatCannotBeDeviceNamesAreNotListed) {
    for (const char* file : {"Odd/a\\b.wav", "Odd/a/b.wav", "Odd/bad\xff.wav", "Odd/ok.wav"}) {
        scenario_.WriteDeviceFile(file, TinyWav());
    }
    RunResult run = Browse("\\Odd\\a", "dump\n");
    std::vector<DumpLine> dump = ParseDump(run.Dump(0));
    EXPECT_EQ(TreeNames(dump, 1).size(), 10u) << "the root's folders and files as before";
    EXPECT_EQ(TreeNames(dump, 2), (std::vector<std::string>{"a", "ok.wav"}));
    EXPECT_EQ(TreeNames(dump, 3), std::vector<std::string>{"b.wav"});
}

// Every item listed can be handed back: an entry whose full path would pass 259 characters is
// left out, and a folder whose path leaves no room for a search pattern lists nothing.
TEST_F(BrowserScenario, OnlyEntriesWhosePathFitsAreListed) {
    const std::string folder(200, 'L');     // "\\L...L" is 201 characters
    const std::string fits(53, 'f');        // "\\L...L\\f...f.wav" is 259
    const std::string tooLong(54, 't');     // 260
    const std::string fullFolder(57, 'F');  // a folder path of 259
    const std::string longFolder(58, 'G');  // 260
    for (const std::string& file :
         {fits + ".wav", tooLong + ".wav", fullFolder + "/x.wav", longFolder + "/x.wav"}) {
        scenario_.WriteDeviceFile(folder + "/" + file, TinyWav());
    }
    // The labels are wider than the screen: they are tapped near their start.
    auto tapStart = [](const std::vector<DumpLine>& dump, const std::string& name) {
        DumpLine item = TreeItem(dump, name);
        return "tap " + std::to_string(item.x + 4) + " " +
               std::to_string(item.y + item.height / 2) + "\n";
    };
    std::vector<DumpLine> root = ParseDump(Browse("", "dump\n").Dump(0));
    const std::string openFolder = tapStart(root, folder) + tapStart(root, folder);
    std::vector<DumpLine> opened = ParseDump(Browse("", openFolder + "dump\n").Dump(0));
    EXPECT_EQ(TreeNames(opened, 2), (std::vector<std::string>{fits + ".wav", fullFolder}));
    RunResult run =
        Browse("", openFolder + tapStart(opened, fullFolder) + tapStart(opened, fullFolder) +
                       "dump\n" + tapStart(opened, fits + ".wav") + "press ok\ndump\n");
    std::vector<DumpLine> full = ParseDump(run.Dump(0));
    EXPECT_FALSE(TreeItem(full, fullFolder).Has("children"));
    EXPECT_EQ(TreeNames(full, 3), std::vector<std::string>{});
    std::optional<DumpLine> edit = FindLine(ParseDump(run.Dump(1)), "Edit", 1065);
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->text, ("\\" + folder + "\\" + fits + ".wav").substr(0, edit->text.size()));
    EXPECT_NE(edit->text, "\\");
}

// A folder the player may not read shows the browser's error box for a failed search and
// then no entries, unlike an empty folder, which shows none without a word.
TEST_F(BrowserScenario, AnUnreadableFolderShowsTheSearchErrorBox) {
    const std::string unprivileged = scenario_.RunUnprivileged();
    if (!unprivileged.empty()) {
        GTEST_SKIP() << unprivileged;
    }
    scenario_.WriteDeviceFile("Locked/inside.wav", TinyWav());
    const std::filesystem::path locked = scenario_.DeviceRoot() / "Locked";
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    std::vector<DumpLine> root = ParseDump(Browse("", "dump\n").Dump(0));
    RunResult run = Browse("", DoubleTap(root, "Locked") + "dump\npress OK\ndump\n" +
                                   DoubleTap(root, "Empty") + "dump\n");
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
    EXPECT_EQ(run.Events("msgbox"),
              (std::vector<std::string>{
                  "msgbox \"An 5 error occured.\" \"Generic, Line=1468, File=quenzolar\" 0x30",
                  "msgbox-result 1"}));
    EXPECT_EQ(run.Events("debug \"FindFirstFile").size(), 1u);
    EXPECT_TRUE(FindLine(ParseDump(run.Dump(0)), "MessageBox", 0));
    std::vector<DumpLine> after = ParseDump(run.Dump(1));
    EXPECT_FALSE(TreeItem(after, "Locked").Has("children"));
    EXPECT_TRUE(TreeNames(after, 2).empty());
    EXPECT_FALSE(TreeItem(ParseDump(run.Dump(2)), "Empty").Has("children"));
}

struct Chosen {
    const char* path;
    const char* pick;
    std::string returned;
};

TEST_F(BrowserScenario, OkHandsBackThePathOfTheSelectedItem) {
    const Chosen cases[] = {
        {"\\Windows", "zidide_tiletap.wav", "\\Windows\\zidide_tiletap.wav"},
        {"\\Windows", "Windows", "\\Windows"},
        {"", "\\", "\\"},
        {"\\Sounds\\Sub", "Sub", "\\Sounds\\Sub"},
        {"\\Sounds\\Sub\\deep.wav", "deep.wav", "\\Sounds\\Sub\\deep.wav"},
    };
    for (const Chosen& c : cases) {
        SCOPED_TRACE(c.pick);
        RunResult run = Browse(c.path, std::string("press ") + c.pick + "\ndump\npress ok\ndump\n");
        EXPECT_TRUE(TreeItem(ParseDump(run.Dump(0)), c.pick).Has("selected"));
        std::vector<DumpLine> back = ParseDump(run.Dump(1));
        EXPECT_EQ(NavBarTitle(back), "Advanced Sound Options");
        std::optional<DumpLine> edit = FindLine(back, "Edit", 1065);
        ASSERT_TRUE(edit);
        EXPECT_EQ(edit->text, c.returned);
    }
}

TEST_F(BrowserScenario, AFolderIsListedFromTheFilesEveryTimeItOpens) {
    scenario_.WriteDeviceFile("Windows/old.wav", {});
    RunResult before = Browse("\\Windows", "dump\n");
    const std::vector<std::string> defaults = {"zidide_boardclear.wav", "zidide_gameover.wav",
                                               "zidide_newgame.wav", "zidide_tilematch.wav",
                                               "zidide_tiletap.wav"};
    std::vector<DumpLine> first = ParseDump(before.Dump(0));
    EXPECT_EQ(TreeNames(first, 1).back(), "Windows");
    std::vector<std::string> then = defaults;
    then.insert(then.begin(), "old.wav");
    EXPECT_EQ(TreeNames(first, 2), then);

    scenario_.WriteDeviceFile("Windows/added.wav", {});
    scenario_.WriteDeviceFile("Windows/Zzz/later.wav", {});
    std::filesystem::remove(scenario_.DeviceRoot() / "Windows/old.wav");
    // Closed and opened again, the folder shows what the files hold now; closing dropped
    // its items.
    RunResult run = Browse("\\Windows", DoubleTap(first, "Windows") + "dump\n" +
                                            DoubleTap(first, "Windows") + "dump\n");
    EXPECT_TRUE(TreeNames(ParseDump(run.Dump(0)), 2).empty());
    std::vector<std::string> now = {"added.wav"};
    now.insert(now.end(), defaults.begin(), defaults.end());
    now.push_back("Zzz");
    EXPECT_EQ(TreeNames(ParseDump(run.Dump(1)), 2), now);
    EXPECT_EQ(run.Events("debug \"Item c"),
              (std::vector<std::string>{"debug \"Item collapsing\\r\\n\"",
                                        "debug \"Item collapsed\\r\\n\""}));
    EXPECT_EQ(run.Events(kOpened).size(), 3u);
}

// Each item shows its picture from the browser's strip, 16 by 15 pixels, left of its label:
// an open folder while expanded, a closed one otherwise, a page with a loudspeaker for a file.
TEST_F(BrowserScenario, TheItemsShowTheirPictures) {
    RunResult run = Browse("\\Sounds", "key up\nkey up\nkey up\ndump\nshot tree.png\n");
    Image strip = LibraryBitmap(103);
    ASSERT_EQ(strip.width, 80);
    Image shot = ReadPng(scenario_.Folder() / "tree.png");
    ASSERT_EQ(shot.width, 240);
    std::vector<DumpLine> dump = ParseDump(run.Dump(0));
    std::set<int> pictures;
    for (const DumpLine& item : TreeItems(dump)) {
        if (item.Has("hidden")) {
            continue;
        }
        SCOPED_TRACE(item.text);
        int x = item.x - 3 - 16;
        int y = item.y + (item.height - 15) / 2;
        for (int row = 0; row < 15; ++row) {
            for (int col = 0; col < 16; ++col) {
                ASSERT_EQ(shot.At(x + col, y + row), strip.At(item.image * 16 + col, row))
                    << "at " << col << "," << row;
            }
        }
        pictures.insert(item.image);
    }
    EXPECT_EQ(pictures, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(TreeItem(dump, "Sounds").image, 0);
    EXPECT_EQ(TreeItem(dump, "Empty").image, 1);
    EXPECT_EQ(TreeItem(dump, "ring.wav").image, 2);
}

// The scroll bar of a long list reads the right way: its thumb is a raised grey block on a
// checkered trough, at the top of the track while the view is at the top of the list and at
// its bottom once the view shows the end.
TEST_F(BrowserScenario, TheScrollBarsThumbShowsWhereTheViewIs) {
    for (int folder = 0; folder < 12; ++folder) {
        std::filesystem::create_directories(scenario_.DeviceRoot() /
                                            ("More" + std::to_string(10 + folder)));
    }
    constexpr uint32_t kWhite = 0xFFFFFF, kFace = 0xC6C6C6, kShadow = 0x848484, kDark = 0x000000;
    const struct {
        const char* path;
        bool atEnd;
    } cases[] = {{"", false}, {"\\Windows\\zidide_tiletap.wav", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        RunResult run = Browse(c.path, "dump\nshot bar.png\n");
        Image shot = ReadPng(scenario_.Folder() / "bar.png");
        ASSERT_EQ(shot.width, 240);
        std::optional<DumpLine> tree = FindLine(ParseDump(run.Dump(0)), "SysTreeView32", 1002);
        ASSERT_TRUE(tree);
        // The bar is 13 pixels wide inside the border, with an arrow box of 13 at each end.
        const int x = tree->x + tree->width - 1 - 7;
        const int trackStart = tree->y + 1 + 13;
        const int trackEnd = tree->y + tree->height - 1 - 13;  // just past the track
        // The thumb's inside is the run of the face colour between its light and dark edges.
        int first = -1, last = -1;
        for (int y = trackStart + 1; y < trackEnd - 1; ++y) {
            if (shot.At(x, y - 1) == kFace && shot.At(x, y) == kFace &&
                shot.At(x, y + 1) == kFace) {
                first = first < 0 ? y - 1 : first;
                last = y + 1;
            }
        }
        ASSERT_GE(first, 0) << "no grey thumb";
        EXPECT_EQ(shot.At(x, first - 1), kWhite) << "lit along the top";
        EXPECT_EQ(shot.At(x, last + 1), kShadow) << "shadowed along the bottom";
        EXPECT_EQ(shot.At(x, last + 2), kDark);
        if (c.atEnd) {
            EXPECT_EQ(last + 3, trackEnd) << "the thumb ends the track";
        } else {
            EXPECT_EQ(first - 2, trackStart) << "the thumb starts the track";
        }
        // Beside the thumb the trough alternates white and grey, pixel by pixel.
        for (int y = trackStart; y < trackEnd; ++y) {
            if (y >= first - 2 && y <= last + 2) {
                continue;
            }
            for (int dx : {-3, 0, 3}) {
                uint32_t pixel = shot.At(x + dx, y);
                ASSERT_TRUE(pixel == kWhite || pixel == kFace) << "at " << x + dx << "," << y;
                ASSERT_NE(pixel, shot.At(x + dx + 1, y)) << "at " << x + dx << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace ce::test
