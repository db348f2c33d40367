// SPDX-License-Identifier: MIT
// The best-time name dialog and the High Scores dialog on the real program: the place message,
// the name as stored, the table shifted and written, the tabs with their star, the resets with
// their questions, and the won-game percentages.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "scenarios/dialog_dump.h"
#include "scenarios/game_fixture.h"

namespace ce::test {
namespace {

// Indices into TableRecords: per skill the Large table, then the Small one.
enum TableIndex { EASY_LARGE, EASY_SMALL, NORMAL_LARGE, NORMAL_SMALL, HARD_LARGE, HARD_SMALL };

// A settings file one byte pair longer than the record: only a store rewrites it as exactly
// 2128 bytes, so an untouched file shows that nothing was stored.
std::vector<uint8_t> PaddedSettingsBytes(const sHSTable& record) {
    std::vector<uint8_t> bytes = SettingsBytes(record);
    bytes.push_back(0x5a);
    bytes.push_back(0xa5);
    return bytes;
}

// The record with every unit behind a name's or time's terminator zeroed: what is left there
// when a shorter text is written over a longer one isn't part of the text.
sHSTable WithoutStaleUnits(sHSTable record) {
    for (sHSTuple& table : record.TableRecords) {
        for (int place = 0; place < 3; ++place) {
            for (WCHAR* field : {table.Name[place], table.Time[place]}) {
                size_t units = field == table.Name[place] ? 15 : 5;
                size_t length = 0;
                while (length < units && field[length] != 0) {
                    ++length;
                }
                std::fill(field + length, field + units, 0);
            }
        }
    }
    return record;
}

// Where a stored settings file differs from a record: its size, or the first differing bytes
// with their offsets; "" when it holds the record.
std::string FileDifferences(const std::vector<uint8_t>& file, const sHSTable& expected) {
    if (file.size() != sizeof(sHSTable)) {
        return "size " + std::to_string(file.size());
    }
    sHSTable stored;
    std::memcpy(&stored, file.data(), sizeof(stored));
    std::vector<uint8_t> actual = SettingsBytes(WithoutStaleUnits(stored));
    std::vector<uint8_t> wanted = SettingsBytes(WithoutStaleUnits(expected));
    std::string differences;
    int shown = 0;
    for (size_t i = 0; i < actual.size() && shown < 12; ++i) {
        if (actual[i] != wanted[i]) {
            differences += "at " + std::to_string(i) + ": " + std::to_string(actual[i]) +
                           " instead of " + std::to_string(wanted[i]) + "; ";
            ++shown;
        }
    }
    return differences;
}

// Place `place` (0 to 2) of a table: a name and a time in seconds, or a free place for time 0.
void SetPlace(sHSTuple& table, int place, const char16_t* name, int seconds) {
    std::memset(table.Name[place], 0, sizeof(table.Name[place]));
    std::memset(table.Time[place], 0, sizeof(table.Time[place]));
    if (seconds == 0) {
        return;
    }
    lstrcpyW(table.Name[place], name);
    char digits[8];
    std::snprintf(digits, sizeof(digits), "%4d", seconds);
    for (int i = 0; digits[i] != 0; ++i) {
        table.Time[place][i] = static_cast<char16_t>(digits[i]);
    }
}

// A read-only settings file can't be opened for writing: the game starts on the defaults and
// every store fails.
void MakeSettingsReadOnly(const Scenario& scenario) {
    std::filesystem::permissions(scenario.DeviceRoot() / "Windows/pellisan.cfg",
                                 std::filesystem::perms::owner_read |
                                     std::filesystem::perms::group_read |
                                     std::filesystem::perms::others_read);
}

// A name or time as 8-bit text (the texts used here are plain ASCII).
std::string Narrow(const WCHAR* text) {
    std::string narrow;
    for (; *text != 0; ++text) {
        narrow += static_cast<char>(*text);
    }
    return narrow;
}

// The words of a text, without the spaces between them.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

void ClearNamesAndTimes(sHSTuple& table) {
    for (int place = 0; place < 3; ++place) {
        SetPlace(table, place, u"", 0);
    }
}

// ---- The name dialog after a won game ------------------------------------------------------

class BestTimeScenario : public ::testing::Test {
protected:
    // The winning sequence of the known deal of a layout (Normal skill), read off the first
    // screen once.
    static const std::vector<Move>& Win(int layout) {
        static std::optional<std::vector<Move>> wins[2];
        std::optional<std::vector<Move>>& win = wins[layout];
        if (!win) {
            Scenario probe;
            probe.SetRandom(KnownRandomValues(Seed(layout)));
            probe.WriteDeviceFile("Windows/pellisan.cfg", SettingsBytes(SettingsRecord(layout, 1)));
            RunResult run = probe.Run("shot start.png\n");
            EXPECT_EQ(run.exitCode, 0) << run.standardError;
            BoardReader reader;
            win = FindWinningSequence(BoardFromShot(reader, ReadPng(probe.Folder() / "start.png"),
                                                    Geometry(layout)))
                      .value_or(std::vector<Move>{});
        }
        EXPECT_FALSE(win->empty()) << "no winning sequence found for the known deal";
        return *win;
    }
    // Seeds whose first deal the solver clears quickly.
    static uint32_t Seed(int layout) { return layout == 0 ? 11 : 1; }
    static BoardGeometry Geometry(int layout) {
        return layout == 0 ? BoardGeometry::Small() : BoardGeometry::Large();
    }

    // Plays the known deal of the layout to its end with the last pair taken at `seconds`,
    // and OKs the winner's message after four seconds, in which the clock must stand still;
    // `after` runs from there.
    RunResult WinAt(int seconds, const std::string& after, int layout = 0) {
        const std::vector<Move>& moves = Win(layout);
        if (moves.empty()) {
            return {};
        }
        std::vector<Move> allButLast(moves.begin(), moves.end() - 1);
        scenario_.SetRandom(KnownRandomValues(Seed(layout)));
        return scenario_.Run(
            PlayMoves(Geometry(layout), allButLast) + "wait " + std::to_string(seconds * 1000) +
            "\n" + PlayMoves(Geometry(layout), {moves.back()}) + "wait 4000\npress OK\n" + after);
    }

    std::vector<uint8_t> StoredFile() {
        return scenario_.DeviceFile("Windows/pellisan.cfg").value_or(std::vector<uint8_t>{});
    }

    Scenario scenario_;
};

struct PlaceCase {
    const char* what;
    int stored[3];        // seconds of places 1 to 3, 0 for a free place
    int finish;           // seconds on the clock at the last pair
    const char* typed;    // the name typed into the name box
    const char* message;  // the place message
    int place;            // 0 to 2, where the new time lands
};

TEST_F(BestTimeScenario, ANewBestTimeTakesItsPlaceAndTheNameAsTyped) {
    const PlaceCase cases[] = {
        {"second of two",
         {30, 100, 0},
         57,
         "Abcdefghijklmnopqrst",
         "  57 is the 2nd Fastest Time!",
         1},
        {"equal to the second", {50, 100, 200}, 100, "", " 100 is the 3rd Fastest Time!", 2},
        {"before all three", {50, 100, 200}, 49, "Ann", "  49 is the Fastest Time!", 0},
        {"four digits, all places free", {0, 0, 0}, 1234, "Bo", "1234 is the Fastest Time!", 0},
    };
    const char16_t* storedNames[3] = {u"First", u"Second", u"Third"};
    for (const PlaceCase& test : cases) {
        SCOPED_TRACE(test.what);
        sHSTable record = SettingsRecord(0, 1);
        for (int place = 0; place < 3; ++place) {
            SetPlace(record.TableRecords[NORMAL_SMALL], place, storedNames[place],
                     test.stored[place]);
        }
        record.TableRecords[NORMAL_SMALL].GamesWon = 4;
        record.TableRecords[NORMAL_SMALL].GamesLost = 5;
        scenario_.WriteDeviceFile("Windows/pellisan.cfg", PaddedSettingsBytes(record));

        // The clock is left five seconds inside the name dialog: the time stored is still the
        // one shown.
        RunResult run =
            WinAt(test.finish, std::string("dump\n") +
                                   (*test.typed ? std::string("type ") + test.typed + "\n" : "") +
                                   "wait 5000\ndump\npress ok\ndump\n"
                                   "wait 3000\ndump\npress ok\nwait 2000\ndump\n");
        ASSERT_EQ(run.exitCode, 0) << run.standardError;
        ASSERT_EQ(run.Events("msgbox ").size(), 1u) << "only the winner's message";

        std::vector<std::string> named = run.Dump(0);
        EXPECT_EQ(DialogLine(named).rfind("Dialog id=0 \"High Score\" ", 0), 0u)
            << DialogLine(named);
        EXPECT_EQ(EntryText(named, "Static", 1039), test.message);
        EXPECT_TRUE(HasFlag(named, "Edit", 1037, "focused"));
        EXPECT_FALSE(TopLevel(named, "InputPanel").empty()) << "the input panel is up for typing";
        EXPECT_EQ(EntryText(named, "NavBar", 0), "High Score");

        std::vector<std::string> typed = run.Dump(1);
        EXPECT_EQ(EntryText(typed, "Edit", 1037), test.typed) << "the box itself takes it all";
        char expectedClock[8];
        std::snprintf(expectedClock, sizeof(expectedClock), "%04d  ", test.finish);
        EXPECT_EQ(ButtonText(typed, 40048), expectedClock) << "the clock stands still";

        // The name dialog's OK brings up High Scores on the table just played.
        std::vector<std::string> scores = run.Dump(2);
        EXPECT_EQ(DialogLine(scores).rfind("Dialog id=0 \"Best Times\" ", 0), 0u)
            << DialogLine(scores);
        EXPECT_TRUE(TopLevel(scores, "InputPanel").empty())
            << "the input panel went down with the name dialog";
        EXPECT_EQ(SelectedTab(scores), "    Normal    ");
        EXPECT_EQ(EntryText(scores, "Button", 1042), "Small*");

        // What the file holds: the table shifted, the name cut to 13 characters, the won game
        // counted, everything else as it was.
        sHSTable expected = record;
        sHSTuple& table = expected.TableRecords[NORMAL_SMALL];
        for (int k = 2; k > test.place; --k) {
            std::memcpy(table.Name[k], table.Name[k - 1], sizeof(table.Name[k]));
            std::memcpy(table.Time[k], table.Time[k - 1], sizeof(table.Time[k]));
        }
        std::u16string name(test.typed, test.typed + std::min<size_t>(13, strlen(test.typed)));
        SetPlace(table, test.place, name.c_str(), test.finish);
        table.GamesWon = 5;
        EXPECT_EQ(FileDifferences(StoredFile(), expected), "");

        // The High Scores page shows the new table, and stands still too.
        std::vector<std::string> standing = run.Dump(3);
        for (int place = 0; place < 3; ++place) {
            EXPECT_EQ(EntryText(standing, "Static", 1024 + place), Narrow(table.Name[place]));
            EXPECT_EQ(EntryText(standing, "Static", 1027 + place), Narrow(table.Time[place]));
        }
        EXPECT_EQ(ButtonText(standing, 40048), expectedClock);

        // Then the next deal, with the clock counting from zero.
        std::vector<std::string> next = run.Dump(4);
        EXPECT_EQ(DialogLine(next), "");
        EXPECT_NE(EntryLine(next, "PELLISAN", 0).find(" active"), std::string::npos);
        EXPECT_EQ(ButtonText(next, 40048), "0002  ");
        EXPECT_EQ(ButtonText(next, 1099), "072  ");
    }
}

// The win still reaches the file at once, so that quitting before the next store keeps it.
TEST_F(BestTimeScenario, ATimeThatBeatsNoStoredOneOpensNoDialogAndStoresOnlyTheWin) {
    sHSTable record = SettingsRecord(0, 1);
    SetPlace(record.TableRecords[NORMAL_SMALL], 0, u"First", 50);
    SetPlace(record.TableRecords[NORMAL_SMALL], 1, u"Second", 100);
    SetPlace(record.TableRecords[NORMAL_SMALL], 2, u"Third", 200);
    scenario_.WriteDeviceFile("Windows/pellisan.cfg", PaddedSettingsBytes(record));
    RunResult run = WinAt(200, "wait 1000\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_EQ(run.Events("msgbox ").size(), 1u);
    EXPECT_EQ(DialogLine(run.Dump(0)), "");
    EXPECT_EQ(ButtonText(run.Dump(0), 1099), "072  ") << "the next board is dealt";
    record.TableRecords[NORMAL_SMALL].GamesWon = 1;
    EXPECT_TRUE(StoredFile() == SettingsBytes(record)) << "the record with the win counted";
}

TEST_F(BestTimeScenario, AStoreThatFailsIsReportedAndHighScoresShowsTheTimeAllTheSame) {
    // On the defaults: Large, Normal, no best times.
    std::vector<uint8_t> original = PaddedSettingsBytes(SettingsRecord(0, 1));
    scenario_.WriteDeviceFile("Windows/pellisan.cfg", original);
    MakeSettingsReadOnly(scenario_);
    RunResult run = WinAt(75, "type Vera\npress ok\ndump\npress OK\ndump\n", 1);
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    std::vector<std::string> boxes = run.Events("msgbox ");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1], "msgbox \"ERROR\" \"FileCreateError\" 0x10");
    // The error box comes after the name dialog has gone, before High Scores.
    EXPECT_EQ(TopLevel(run.Dump(0), "MessageBox").size(), 1u);
    EXPECT_EQ(DialogLine(run.Dump(0)), "");
    std::vector<std::string> scores = run.Dump(1);
    EXPECT_EQ(DialogLine(scores).rfind("Dialog id=0 \"Best Times\" ", 0), 0u);
    EXPECT_EQ(EntryText(scores, "Button", 1090), "Large*");
    EXPECT_EQ(EntryText(scores, "Static", 1030), "Vera");
    EXPECT_EQ(EntryText(scores, "Static", 1033), "  75");
    EXPECT_TRUE(StoredFile() == original);
}

// ---- The High Scores dialog ----------------------------------------------------------------

// The centre of each tab, as "tap X Y" script lines, read once off the dialog's dump: the
// Hard tab's statistics headings show the words "Easy" and "Normal" too, so `press` can't
// name the tabs there.
const std::vector<std::string>& TabTaps() {
    static std::vector<std::string> taps;
    if (taps.empty()) {
        Scenario probe;
        RunResult run = probe.Run("press High Scores...\ndump\n");
        for (int tab = 0; tab < 3; ++tab) {
            EntryRect rect = RectOf(EntryLine(run.Dump(0), "TabItem", tab));
            if (rect.w == 0) {
                ADD_FAILURE() << "no tab " << tab << " in the dump";
            }
            taps.push_back("tap " + std::to_string(rect.x + rect.w / 2) + " " +
                           std::to_string(rect.y + rect.h / 2) + "\n");
        }
    }
    return taps;
}

class HighScoresScenario : public ::testing::Test {
protected:
    // Every table holds three names and times of its own and some games.
    static sHSTable Record(int layout, int skill) {
        sHSTable record = SettingsRecord(layout, skill);
        const char16_t* names[6][3] = {{u"Ada", u"Ben", u"Cal"}, {u"Dee", u"Eve", u"Fay"},
                                       {u"Gus", u"Hal", u"Ivy"}, {u"Jon", u"Kim", u"Lou"},
                                       {u"Max", u"Ned", u"Oda"}, {u"Pam", u"Quin", u"Roy"}};
        for (int index = 0; index < 6; ++index) {
            for (int place = 0; place < 3; ++place) {
                SetPlace(record.TableRecords[index], place, names[index][place],
                         100 * (index + 1) + 10 * place + 1);
            }
        }
        // 1 of 3 won in (Easy, Small), 2 of 3 in (Normal, Small), none played in (Easy, Large),
        // all won in (Normal, Large), none won in (Hard, Large); (Hard, Small) is never shown.
        const int counters[6][2] = {{0, 0}, {1, 2}, {1, 0}, {2, 1}, {0, 3}, {7, 7}};
        for (int index = 0; index < 6; ++index) {
            record.TableRecords[index].GamesWon = counters[index][0];
            record.TableRecords[index].GamesLost = counters[index][1];
        }
        return record;
    }

    // Opens High Scores two seconds into the game (by the time box unless `opener` says
    // otherwise), over a settings file that shows whether it was stored, and runs `script`.
    RunResult Open(const sHSTable& record, const std::string& opener, const std::string& script) {
        scenario_.WriteDeviceFile("Windows/pellisan.cfg", PaddedSettingsBytes(record));
        return scenario_.Run("wait 2000\n" + opener + script);
    }
    RunResult Open(const sHSTable& record, const std::string& script) {
        return Open(record, "press High Scores...\n", script);
    }

    std::vector<uint8_t> StoredFile() {
        return scenario_.DeviceFile("Windows/pellisan.cfg").value_or(std::vector<uint8_t>{});
    }

    Scenario scenario_;
};

// The names and times a page shows in its two tables, for comparison with a record's.
std::vector<std::string> ShownTables(const std::vector<std::string>& dump) {
    std::vector<std::string> shown;
    for (int id = 1024; id <= 1035; ++id) {
        shown.push_back(EntryText(dump, "Static", id));
    }
    return shown;
}

std::vector<std::string> TablesOfSkill(const sHSTable& record, int skill) {
    const sHSTuple& small = record.TableRecords[2 * skill + 1];
    const sHSTuple& large = record.TableRecords[2 * skill];
    std::vector<std::string> shown;
    for (const sHSTuple* table : {&small, &large}) {
        for (int place = 0; place < 3; ++place) {
            shown.push_back(Narrow(table->Name[place]));
        }
        for (int place = 0; place < 3; ++place) {
            shown.push_back(Narrow(table->Time[place]));
        }
    }
    return shown;
}

struct OpeningCase {
    int layout;
    int skill;
    const char* opener;  // the script lines that open the dialog
    int openTab;         // the tab it opens on
};

TEST_F(HighScoresScenario, OpensOnTheCurrentSkillWithTheStarOnItsTable) {
    const char* timeBox = "press High Scores...\n";
    const char* menuItem = "press Game\npress High Scores...\n";
    // A skill outside 0 to 2 (a damaged file) shows the Easy tab without a star.
    const OpeningCase cases[] = {{1, 1, timeBox, 1},
                                 {0, 0, timeBox, 0},
                                 {0, 1, menuItem, 1},
                                 {1, 2, timeBox, 2},
                                 {1, 7, timeBox, 0}};
    const char* tabs[3] = {"     Easy     ", "    Normal    ", "     Hard     "};
    for (const OpeningCase& test : cases) {
        SCOPED_TRACE(testing::Message() << "layout " << test.layout << " skill " << test.skill);
        sHSTable record = Record(test.layout, test.skill);
        RunResult run = Open(
            record, test.opener,
            "dump\n" + TabTaps()[0] + "dump\n" + TabTaps()[1] + "dump\n" + TabTaps()[2] + "dump\n");
        ASSERT_EQ(run.exitCode, 0) << run.standardError;
        EXPECT_EQ(SelectedTab(run.Dump(0)), tabs[test.openTab]);
        // Dump 1 + t shows tab t, dump 0 the tab it opened on.
        std::vector<std::string> opened = run.Dump(0);
        EXPECT_EQ(ShownTables(opened), ShownTables(run.Dump(1 + test.openTab)));
        for (int tab = 0; tab < 3; ++tab) {
            SCOPED_TRACE(tabs[tab]);
            std::vector<std::string> page = run.Dump(1 + tab);
            EXPECT_EQ(SelectedTab(page), tabs[tab]);
            bool starred = tab == test.skill;
            EXPECT_EQ(EntryText(page, "Button", 1090),
                      starred && test.layout == 1 ? "Large*" : "Large");
            if (tab < 2) {
                EXPECT_EQ(EntryText(page, "Button", 1042),
                          starred && test.layout == 0 ? "Small*" : "Small");
                EXPECT_FALSE(HasFlag(page, "Button", 1042, "hidden"));
                EXPECT_TRUE(HasFlag(page, "Button", 1066, "hidden"));
                EXPECT_EQ(ShownTables(page), TablesOfSkill(record, tab));
            } else {
                EXPECT_TRUE(HasFlag(page, "Button", 1042, "hidden"));
                EXPECT_FALSE(HasFlag(page, "Button", 1066, "hidden"));
                std::vector<std::string> large = ShownTables(page);
                std::vector<std::string> expected = TablesOfSkill(record, 2);
                EXPECT_EQ(std::vector<std::string>(large.begin() + 6, large.end()),
                          std::vector<std::string>(expected.begin() + 6, expected.end()));
                for (int id = 1024; id <= 1029; ++id) {
                    EXPECT_TRUE(HasFlag(page, "Static", id, "hidden")) << id;
                }
            }
            // The two "Reset" boxes stay on every tab.
            EXPECT_FALSE(HasFlag(page, "Button", 1017, "hidden"));
            EXPECT_FALSE(HasFlag(page, "Button", 1018, "hidden"));
        }
    }
}

TEST_F(HighScoresScenario, TheResetTicksBelongToTheirTab) {
    sHSTable record = Record(0, 0);
    RunResult run = Open(record, "press #1017\n" + TabTaps()[1] + "dump\npress #1018\n" +
                                     TabTaps()[0] + "dump\n" + TabTaps()[1] +
                                     "dump\npress #1018\npress ok\npress Yes\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    // Normal starts unticked; Easy gets its upper tick back; Normal its lower one.
    EXPECT_FALSE(HasFlag(run.Dump(0), "Button", 1017, "checked"));
    EXPECT_FALSE(HasFlag(run.Dump(0), "Button", 1018, "checked"));
    EXPECT_TRUE(HasFlag(run.Dump(1), "Button", 1017, "checked"));
    EXPECT_FALSE(HasFlag(run.Dump(1), "Button", 1018, "checked"));
    EXPECT_FALSE(HasFlag(run.Dump(2), "Button", 1017, "checked"));
    EXPECT_TRUE(HasFlag(run.Dump(2), "Button", 1018, "checked"));
    EXPECT_EQ(run.Events("msgbox "),
              std::vector<std::string>{"msgbox \"Confirm\" \"Reset Selected High Scores?\" 0x24"});
    EXPECT_EQ(run.Events("msgbox-result "), std::vector<std::string>{"msgbox-result 6"});
    EXPECT_EQ(DialogLine(run.Dump(3)), "") << "the dialog closed";
    // The lower tick of Normal was taken back before OK: only (Easy, Large) is cleared.
    sHSTable expected = record;
    ClearNamesAndTimes(expected.TableRecords[EASY_LARGE]);
    EXPECT_EQ(FileDifferences(StoredFile(), expected), "");
}

TEST_F(HighScoresScenario, ResetAllGreysTheResetBoxesAndClearsEveryNameAndTime) {
    sHSTable record = Record(1, 1);
    RunResult run = Open(record,
                         "press #1018\npress Reset All High Scores\npress #1017\ndump\n"
                         "press #1021\ndump\npress #1021\npress ok\ndump\npress Yes\n");
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    std::vector<std::string> greyed = run.Dump(0);
    EXPECT_TRUE(HasFlag(greyed, "Button", 1021, "checked"));
    EXPECT_TRUE(HasFlag(greyed, "Button", 1017, "disabled"));
    EXPECT_TRUE(HasFlag(greyed, "Button", 1018, "disabled"));
    EXPECT_TRUE(HasFlag(greyed, "Button", 1018, "checked")) << "the tick stays";
    EXPECT_FALSE(HasFlag(greyed, "Button", 1017, "checked")) << "a greyed box takes no tick";
    std::vector<std::string> freed = run.Dump(1);
    EXPECT_FALSE(HasFlag(freed, "Button", 1017, "disabled"));
    EXPECT_FALSE(HasFlag(freed, "Button", 1018, "disabled"));
    EXPECT_TRUE(HasFlag(freed, "Button", 1018, "checked"));
    EXPECT_NE(EntryLine(run.Dump(2), "MessageBox", 0), "");
    EXPECT_EQ(run.Events("msgbox "),
              std::vector<std::string>{"msgbox \"Confirm\" \"Reset All High Scores?\" 0x24"});
    sHSTable expected = record;
    for (sHSTuple& table : expected.TableRecords) {
        ClearNamesAndTimes(table);
    }
    EXPECT_EQ(FileDifferences(StoredFile(), expected), "") << "every name and time, no counter";
}

TEST_F(HighScoresScenario, TheHardTabsLowerResetClearsEveryCounter) {
    sHSTable record = Record(1, 1);
    RunResult run = Open(record, TabTaps()[2] + "press #1018\npress ok\npress Yes\n" +
                                     "press High Scores...\n" + TabTaps()[2] + "dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_EQ(run.Events("msgbox "),
              std::vector<std::string>{"msgbox \"Confirm\" \"Reset Selected High Scores?\" 0x24"});
    sHSTable expected = record;
    for (sHSTuple& table : expected.TableRecords) {
        table.GamesWon = 0;
        table.GamesLost = 0;
    }
    // The same tick stands for the hidden (Hard, Small) table's names and times.
    ClearNamesAndTimes(expected.TableRecords[HARD_SMALL]);
    EXPECT_EQ(FileDifferences(StoredFile(), expected), "");
    std::vector<std::string> reopened = run.Dump(0);
    EXPECT_TRUE(Words(EntryText(reopened, "Static", 1072)).empty());
    EXPECT_TRUE(Words(EntryText(reopened, "Static", 1073)).empty());
    EXPECT_EQ(EntryText(reopened, "Static", 1030), "Max");
}

TEST_F(HighScoresScenario, NoChangesNothing) {
    sHSTable record = Record(1, 1);
    RunResult run =
        Open(record, "press #1017\npress ok\npress No\ndump\npress High Scores...\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_EQ(run.Events("msgbox-result "), std::vector<std::string>{"msgbox-result 7"});
    EXPECT_EQ(DialogLine(run.Dump(0)), "");
    EXPECT_TRUE(StoredFile() == PaddedSettingsBytes(record)) << "the file was stored";
    std::vector<std::string> reopened = run.Dump(1);
    EXPECT_EQ(ShownTables(reopened), TablesOfSkill(record, 1));
    EXPECT_FALSE(HasFlag(reopened, "Button", 1017, "checked")) << "the ticks are forgotten";
}

TEST_F(HighScoresScenario, OkWithNothingTickedClosesAtOnceAndTheClockStandsStillMeanwhile) {
    sHSTable record = Record(1, 1);
    RunResult run = Open(
        record, "press #1017\npress #1017\n" + TabTaps()[0] +
                    "press #1018\npress #1018\nwait 3000\ndump\npress ok\ndump\nwait 1000\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_TRUE(run.Events("msgbox").empty());
    EXPECT_EQ(ButtonText(run.Dump(0), 40048), "0002  ");
    EXPECT_EQ(DialogLine(run.Dump(1)), "");
    EXPECT_NE(EntryLine(run.Dump(1), "PELLISAN", 0).find(" active"), std::string::npos);
    EXPECT_EQ(ButtonText(run.Dump(2), 40048), "0003  ");
    EXPECT_TRUE(StoredFile() == PaddedSettingsBytes(record)) << "the file was stored";
}

TEST_F(HighScoresScenario, AResetThatCannotBeStoredIsReportedAndTheDialogCloses) {
    scenario_.WriteDeviceFile("Windows/pellisan.cfg", PaddedSettingsBytes(Record(1, 1)));
    MakeSettingsReadOnly(scenario_);
    RunResult run = scenario_.Run(
        "press High Scores...\npress #1021\npress ok\npress Yes\ndump\npress OK\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_EQ(run.Events("msgbox "),
              (std::vector<std::string>{"msgbox \"Confirm\" \"Reset All High Scores?\" 0x24",
                                        "msgbox \"ERROR\" \"FileCreateError\" 0x10"}));
    // The error box belongs to the dialog, which closes once it is answered.
    EXPECT_NE(DialogLine(run.Dump(0)).find(" disabled"), std::string::npos);
    EXPECT_EQ(DialogLine(run.Dump(1)), "");
    EXPECT_TRUE(StoredFile() == PaddedSettingsBytes(Record(1, 1)));
}

TEST_F(HighScoresScenario, TheHardTabShowsTheShareOfWonGames) {
    RunResult run = Open(Record(1, 2), "dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    std::vector<std::string> page = run.Dump(0);
    // Small: Easy 1 of 3, Normal 2 of 3. Large: Easy none played, Normal all won, Hard none;
    // which column each stands in is the business of the layout test below.
    EXPECT_EQ(Words(EntryText(page, "Static", 1072)), (std::vector<std::string>{"33%", "66%"}));
    EXPECT_EQ(Words(EntryText(page, "Static", 1073)), (std::vector<std::string>{"100%", "0%"}));
    EXPECT_FALSE(HasFlag(page, "Static", 1072, "hidden"));
    EXPECT_FALSE(HasFlag(page, "Static", 1073, "hidden"));
    EXPECT_EQ(EntryText(page, "Button", 1066), "Board Completion %");
}

// Damaged counters (negative, or so large that their sum passes the 32-bit range) still give a
// share between 0 and 100 per cent; a table whose counters are all negative counts as unplayed.
TEST_F(HighScoresScenario, DamagedCountersGiveASaneShare) {
    struct Counters {
        int won;
        int lost;
        const char* shown;  // "" for blanks
    };
    const Counters cases[] = {
        {-5, 10, "0%"},           {10, -3, "100%"},       {INT_MAX, INT_MAX, "50%"},
        {INT_MAX, 1, "99%"},      {INT_MIN, INT_MIN, ""}, {-1, 0, ""},
        {3, INT_MIN, "100%"},     {INT_MAX, 0, "100%"},   {0, INT_MAX, "0%"},
        {INT_MIN, INT_MAX, "0%"},
    };
    // The five shown tables in the order of the rows: Small (Easy, Normal), Large (Easy,
    // Normal, Hard).
    const int shownTables[5] = {EASY_SMALL, NORMAL_SMALL, EASY_LARGE, NORMAL_LARGE, HARD_LARGE};
    for (size_t first = 0; first < std::size(cases); first += 5) {
        sHSTable record = Record(1, 2);
        std::vector<std::string> small, large;
        for (size_t k = 0; k < 5 && first + k < std::size(cases); ++k) {
            const Counters& c = cases[first + k];
            record.TableRecords[shownTables[k]].GamesWon = c.won;
            record.TableRecords[shownTables[k]].GamesLost = c.lost;
            if (*c.shown != 0) {
                (k < 2 ? small : large).push_back(c.shown);
            }
        }
        RunResult run = Open(record, "dump\n");
        ASSERT_EQ(run.exitCode, 0) << run.standardError;
        EXPECT_EQ(Words(EntryText(run.Dump(0), "Static", 1072)), small) << "cases from " << first;
        EXPECT_EQ(Words(EntryText(run.Dump(0), "Static", 1073)), large) << "cases from " << first;
    }
}

// The ink of one control in a screenshot: the runs of screen columns holding a pixel other
// than the page's white, where runs closer than `gap` columns count as one.
struct InkRun {
    int left;
    int right;  // last column with ink
};

std::vector<InkRun> InkRuns(const Image& shot, const EntryRect& rect, int gap) {
    std::vector<InkRun> runs;
    for (int x = rect.x; x < rect.x + rect.w; ++x) {
        bool ink = false;
        for (int y = rect.y; y < rect.y + rect.h && !ink; ++y) {
            ink = shot.At(x, y) != 0xFFFFFF;
        }
        if (!ink) {
            continue;
        }
        if (!runs.empty() && x - runs.back().right <= gap) {
            runs.back().right = x;
        } else {
            runs.push_back({x, x});
        }
    }
    return runs;
}

// Each percentage of the statistics rows stands under the heading of its skill: the middle
// of its ink lies within the ink of the heading, wide or narrow, whatever columns are blank.
TEST_F(HighScoresScenario, ThePercentagesStandUnderTheirHeadings) {
    // Won and lost games of (Easy, Small), (Normal, Small), (Easy, Large), (Normal, Large),
    // (Hard, Large); 0 and 0 leave the column blank.
    const int cases[][5][2] = {
        {{1, 2}, {2, 1}, {0, 0}, {1, 0}, {0, 3}},
        {{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}},
        {{0, 1}, {1, 19}, {1, 1}, {0, 0}, {9, 1}},
        {{0, 0}, {1, 0}, {0, 0}, {0, 0}, {1, 0}},
    };
    const int shownTables[5] = {EASY_SMALL, NORMAL_SMALL, EASY_LARGE, NORMAL_LARGE, HARD_LARGE};
    for (const auto& counters : cases) {
        sHSTable record = Record(1, 2);
        for (int k = 0; k < 5; ++k) {
            record.TableRecords[shownTables[k]].GamesWon = counters[k][0];
            record.TableRecords[shownTables[k]].GamesLost = counters[k][1];
        }
        RunResult run = Open(record, "dump\nshot stats.png\n");
        ASSERT_EQ(run.exitCode, 0) << run.standardError;
        const std::vector<std::string> page = run.Dump(0);
        const Image shot = ReadPng(scenario_.Folder() / "stats.png");
        ASSERT_EQ(shot.width, 240);
        std::vector<InkRun> headings;
        for (int id : {1067, 1068, 1069}) {
            std::vector<InkRun> ink = InkRuns(shot, RectOf(EntryLine(page, "Static", id)), 1000);
            ASSERT_EQ(ink.size(), 1u) << id;
            headings.push_back(ink[0]);
        }
        const struct {
            int id;
            int first;  // the first of the row's tables in `counters`
            int count;
        } rows[] = {{1072, 0, 2}, {1073, 2, 3}};
        for (const auto& row : rows) {
            std::vector<int> columns;
            for (int k = 0; k < row.count; ++k) {
                if (counters[row.first + k][0] + counters[row.first + k][1] > 0) {
                    columns.push_back(k);
                }
            }
            std::vector<InkRun> ink = InkRuns(shot, RectOf(EntryLine(page, "Static", row.id)), 4);
            ASSERT_EQ(ink.size(), columns.size()) << EntryText(page, "Static", row.id);
            for (size_t i = 0; i < ink.size(); ++i) {
                const InkRun& heading = headings[static_cast<size_t>(columns[i])];
                const int middle = (ink[i].left + ink[i].right) / 2;
                EXPECT_GE(middle, heading.left) << EntryText(page, "Static", row.id);
                EXPECT_LE(middle, heading.right) << EntryText(page, "Static", row.id);
            }
        }
    }
}

// A name with a space shows on one line at every place, clipped at its box's edge: the second
// word shows beside the first, and nothing of it reaches past the box.
TEST_F(HighScoresScenario, LongNamesShowOnOneLineClippedAtTheirBox) {
    const int nameIds[] = {1024, 1025, 1026, 1030, 1031, 1032};
    Image shots[2][2];  // [the long name, its first word][the Easy page, the Normal page]
    std::vector<std::string> pages[2];
    const char16_t* names[2] = {u"Zaphod Beeble", u"Zaphod"};
    for (int n = 0; n < 2; ++n) {
        sHSTable record = Record(1, 0);
        for (sHSTuple& table : record.TableRecords) {
            for (int place = 0; place < 3; ++place) {
                SetPlace(table, place, names[n], 57 + 700 * place);
            }
        }
        RunResult run = Open(record, "dump\nshot easy.png\n" + TabTaps()[1] + "shot normal.png\n");
        ASSERT_EQ(run.exitCode, 0) << run.standardError;
        pages[n] = run.Dump(0);
        shots[n][0] = ReadPng(scenario_.Folder() / "easy.png");
        shots[n][1] = ReadPng(scenario_.Folder() / "normal.png");
        ASSERT_EQ(shots[n][0].width, 240);
        ASSERT_EQ(shots[n][1].width, 240);
    }
    EXPECT_EQ(EntryText(pages[0], "Static", 1025), "Zaphod Beeble");
    for (int page = 0; page < 2; ++page) {
        SCOPED_TRACE(page == 0 ? "Easy" : "Normal");
        const Image& longName = shots[0][page];
        const Image& firstWord = shots[1][page];
        std::vector<EntryRect> boxes;
        for (int id : nameIds) {
            const EntryRect box = RectOf(EntryLine(pages[0], "Static", id));
            boxes.push_back(box);
            std::vector<InkRun> ink = InkRuns(longName, box, 4);
            std::vector<InkRun> word = InkRuns(firstWord, box, 4);
            ASSERT_EQ(word.size(), 1u) << id;
            // Two words: the first as alone, the second beside it.
            ASSERT_EQ(ink.size(), 2u) << id;
            EXPECT_EQ(ink[0].left, word[0].left) << id;
            EXPECT_EQ(ink[0].right, word[0].right) << id;
        }
        // Outside the name boxes the two screens are the same pixel for pixel.
        for (int y = 0; y < 320; ++y) {
            for (int x = 0; x < 240; ++x) {
                bool inBox = false;
                for (const EntryRect& box : boxes) {
                    inBox = inBox ||
                            (x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h);
                }
                if (!inBox) {
                    ASSERT_EQ(longName.At(x, y), firstWord.At(x, y)) << "at " << x << "," << y;
                }
            }
        }
    }
}

}  // namespace
}  // namespace ce::test
