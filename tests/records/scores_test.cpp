// SPDX-License-Identifier: MIT
// The best time entry dialog and the High Scores dialog, run on the device: the place message,
// the name hand-over, the pages and their stars, the won-game percentages, the per-tab reset
// checks and the reset rule.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dialog_harness.h"

namespace records_test {
namespace {

// The words of a text, without the spaces between them.
std::vector<std::u16string> Words(const std::u16string& text) {
    std::vector<std::u16string> words;
    size_t at = 0;
    // Runs of spaces are skipped here, so padding makes no empty words: "  33%  66%" gives "33%"
    // and "66%". At the end of the text the search fails and the loop stops.
    while ((at = text.find_first_not_of(u' ', at)) != std::u16string::npos) {
        size_t end = text.find(u' ', at);
        // The last word has no space after it; npos as the length then takes the rest of the text.
        words.push_back(text.substr(at, end == std::u16string::npos ? end : end - at));
        at = end;
    }
    return words;
}

// ---- Best time entry -----------------------------------------------------------------------

TEST_F(DialogTest, BestTimeShowsThePlaceAndTheTime) {
    struct Case {
        int place;
        int time;
        std::u16string message;
    };
    // The time is padded on the left to four characters, so 57 becomes "  57" while 1234 fills the
    // width. Places 0 and 4 lie outside the three places of a table and leave the message empty.
    const Case cases[] = {
        {2, 57, u"  57 is the 2nd Fastest Time!"},
        {1, 1234, u"1234 is the Fastest Time!"},
        {3, 9999, u"9999 is the 3rd Fastest Time!"},
        {0, 12, u""},
        {4, 12, u""},
    };
    for (const Case& c : cases) {
        // The dialog takes both inputs from the shared objects, so they must be set before it
        // opens.
        HSPlace = c.place;
        TimerValue = c.time;
        std::u16string shown;
        RunDialog(103, BestTime, [&](HWND dialog) { shown = Text(dialog, 1039); });
        EXPECT_EQ(shown, c.message) << "place " << c.place;
    }
}

TEST_F(DialogTest, BestTimeHandsBackTheNameCutTo13Characters) {
    struct Case {
        std::u16string typed;
        std::u16string name;
    };
    // The first name has 20 letters, of which the 13 from A to m come back. An empty name is
    // handed back empty.
    const Case cases[] = {
        {u"Abcdefghijklmnopqrst", u"Abcdefghijklm"},
        {u"Ann", u"Ann"},
        {u"", u""},
    };
    for (const Case& c : cases) {
        // An older name is put in first, so that the check at opening can tell an emptied name
        // from one that was never set.
        CopyText(LastHSName, 16, u"Earlier winner");
        HSPlace = 1;
        // Both flags start as false and are expected to be true, so a run whose steps never happen
        // fails.
        bool emptiedAtOpen = false;
        bool pausedWhileOpen = false;
        RunDialog(103, BestTime, [&](HWND dialog) {
            emptiedAtOpen = LastHSName[0] == 0;
            pausedWhileOpen = TimerPaused;
            SetText(dialog, 1037, c.typed);
            SendMessageW(dialog, WM_COMMAND, IDOK, 0);
        });
        EXPECT_TRUE(emptiedAtOpen);
        EXPECT_TRUE(pausedWhileOpen);
        EXPECT_FALSE(TimerPaused);
        EXPECT_EQ(std::u16string(LastHSName), c.name);
    }
}

TEST_F(DialogTest, BestTimeIgnoresOtherCommands) {
    HSPlace = 1;
    CopyText(LastHSName, 16, u"x");
    RunDialog(103, BestTime, [&](HWND dialog) {
        SetText(dialog, 1037, u"Zed");
        // The procedure is called directly to see its own answer: FALSE says that the command was
        // not handled.
        EXPECT_EQ(BestTime(dialog, WM_COMMAND, IDCANCEL, 0), FALSE);
        // The name is empty because opening the dialog cleared the "x"; the typed "Zed" is taken
        // over only with OK.
        EXPECT_EQ(LastHSName[0], 0);
        EXPECT_TRUE(TimerPaused);
    });
}

// ---- High Scores ---------------------------------------------------------------------------

void FillTable(int skill, int layout, const std::u16string& name, int won, int lost) {
    // GetTableRecord returns a pointer into FileRecord, so the writes below change the record
    // itself.
    sHSTuple* table = GetTableRecord(skill, layout);
    for (int place = 0; place < 3; place++) {
        // Each place gets its own text: place 0 of "EL" is "EL1" with the time "  10", place 2 is
        // "EL3" with "  12". A mixed-up control or table therefore shows.
        CopyText(table->Name[place], 15, name + static_cast<char16_t>(u'1' + place));
        CopyText(table->Time[place], 5,
                 std::u16string(u"  1") + static_cast<char16_t>(u'0' + place));
    }
    table->GamesWon = won;
    table->GamesLost = lost;
}

// The index runs through the tables as they lie in the record, with Large before Small in each
// skill. Index 3 gives skill 1 and layout 0, which is Normal Small, "NS". The counters are all
// nonzero, so a cleared one can be told apart.
void FillAllTables() {
    const char16_t* names[] = {u"EL", u"ES", u"NL", u"NS", u"HL", u"HS"};
    for (int index = 0; index < 6; index++) {
        FillTable(index / 2, index % 2 == 0 ? 1 : 0, names[index], 1 + index, 2);
    }
}

int CurrentTab(HWND dialog) {
    return static_cast<int>(SendMessageW(Item(dialog, 1023), TCM_GETCURSEL, 0, 0));
}

// What the tab control sends when the player taps another tab.
void ChooseTab(HWND dialog, int tab) {
    // Setting the tab by message sends no notifications, so both are sent by hand. TCN_SELCHANGING
    // must go out before the tab changes, while the control still reports the old one, and
    // TCN_SELCHANGE after it, when the new page can be shown.
    NMHDR header = {Item(dialog, 1023), 1023, TCN_SELCHANGING};
    SendMessageW(dialog, WM_NOTIFY, 1023, reinterpret_cast<LPARAM>(&header));
    SendMessageW(Item(dialog, 1023), TCM_SETCURSEL, tab, 0);
    header.code = TCN_SELCHANGE;
    SendMessageW(dialog, WM_NOTIFY, 1023, reinterpret_cast<LPARAM>(&header));
}

TEST_F(DialogTest, HighScoresOpensOnTheCurrentSkillWithItsTableStarred) {
    struct Case {
        int skill;
        int layout;
        int tab;
        std::u16string upper;
        std::u16string lower;
    };
    // The star marks the table of the stored skill and layout, on whichever of the two headings
    // belongs to it. It follows the record and not the tab shown: skill 7 opens the Easy tab, yet
    // Easy gets no star.
    const Case cases[] = {
        {1, 1, 1, u"Large*", u"Small"},
        {0, 0, 0, u"Large", u"Small*"},
        {2, 1, 2, u"Large*", u"Small"},
        // A damaged file's skill shows the Easy tab, with no star anywhere.
        {7, 1, 0, u"Large", u"Small"},
        {-1, 0, 0, u"Large", u"Small"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        FileRecord.Skill = c.skill;
        FileRecord.Layout = c.layout;
        RunDialog(165, HighScore, [&](HWND dialog) {
            EXPECT_TRUE(TimerPaused);
            EXPECT_EQ(SendMessageW(Item(dialog, 1023), TCM_GETITEMCOUNT, 0, 0), 3);
            EXPECT_EQ(CurrentTab(dialog), c.tab);
            EXPECT_EQ(Text(dialog, 1090), c.upper);
            EXPECT_EQ(Text(dialog, 1042), c.lower);
            // Other tabs show no star.
            ChooseTab(dialog, (c.tab + 1) % 3);
            EXPECT_EQ(Text(dialog, 1090), u"Large");
            EXPECT_EQ(Text(dialog, 1042), u"Small");
        });
    }
}

TEST_F(DialogTest, HighScoresPagesShowTheirTablesAndBoxes) {
    FillAllTables();
    FileRecord.Skill = 0;
    FileRecord.Layout = 1;
    RunDialog(165, HighScore, [&](HWND dialog) {
        // Controls 1030 and 1035 show the first name and third time of the Large table, 1024 and
        // 1029 the same for Small.
        EXPECT_EQ(Text(dialog, 1030), u"EL1");
        EXPECT_EQ(Text(dialog, 1035), u"  12");
        EXPECT_EQ(Text(dialog, 1024), u"ES1");
        EXPECT_EQ(Text(dialog, 1029), u"  12");
        for (int id : {1042, 1043, 1044, 1045, 1024, 1025, 1026, 1027, 1028, 1029}) {
            EXPECT_TRUE(Shown(dialog, id)) << id;
        }
        for (int id : {1066, 1067, 1068, 1069, 1070, 1071, 1072, 1073}) {
            EXPECT_FALSE(Shown(dialog, id)) << id;
        }

        // On Hard the lower half of the page changes from the Small table to the statistics, so
        // the two groups of controls swap their visibility.
        ChooseTab(dialog, 2);
        EXPECT_EQ(Text(dialog, 1030), u"HL1");
        EXPECT_EQ(Text(dialog, 1024), u"HS1") << "the hidden Small controls get the Hard table";
        for (int id : {1042, 1043, 1044, 1045, 1024, 1025, 1026, 1027, 1028, 1029}) {
            EXPECT_FALSE(Shown(dialog, id)) << id;
        }
        for (int id : {1066, 1067, 1068, 1069, 1070, 1071, 1072, 1073}) {
            EXPECT_TRUE(Shown(dialog, id)) << id;
        }
        EXPECT_TRUE(Shown(dialog, 1018)) << "the lower Reset stands for the statistics";

        // Going on to Normal checks that the swap is undone when the player leaves Hard.
        ChooseTab(dialog, 1);
        EXPECT_EQ(Text(dialog, 1032), u"NL3");
        EXPECT_TRUE(Shown(dialog, 1024));
        EXPECT_FALSE(Shown(dialog, 1066));
    });
}

TEST_F(DialogTest, HighScoresStatisticsRows) {
    // The dialog opens on the tab of the stored skill, and the statistics stand on the Hard tab.
    FileRecord.Skill = 2;
    FileRecord.Layout = 1;
    GetTableRecord(0, 0)->GamesWon = 1;  // Easy, Small: 1 of 3
    GetTableRecord(0, 0)->GamesLost = 2;
    GetTableRecord(1, 0)->GamesWon = 2;  // Normal, Small: 2 of 3
    GetTableRecord(1, 0)->GamesLost = 1;
    GetTableRecord(0, 1)->GamesWon = 5;   // Easy, Large: all won
    GetTableRecord(2, 1)->GamesLost = 4;  // Hard, Large: none won
    GetTableRecord(2, 0)->GamesWon = 9;   // Hard, Small: never shown
    // Which column each percentage stands in is measured on the screen by the scenarios.
    RunDialog(165, HighScore, [&](HWND dialog) {
        // Percentages are cut and not rounded: 2 of 3 is 66.6 and shows as 66%. Row 1072 is Small
        // and 1073 is Large; Normal Large is left untouched here, and the Large row has two words,
        // not three.
        EXPECT_EQ(Words(Text(dialog, 1072)), (std::vector<std::u16string>{u"33%", u"66%"}));
        EXPECT_EQ(Words(Text(dialog, 1073)), (std::vector<std::u16string>{u"100%", u"0%"}));
    });
}

// Counters whose sum passes the 32-bit range, and a negative one, which counts as no games.
TEST_F(DialogTest, HighScoresStatisticsSurviveDamagedCounters) {
    FileRecord.Skill = 2;
    // The sum is 4294967294, which does not fit a 32-bit int. Worked out in a wider type, half of
    // the games are won, hence 50%.
    GetTableRecord(0, 0)->GamesWon = 2147483647;
    GetTableRecord(0, 0)->GamesLost = 2147483647;
    // A plain sum of -5 and 5 would be 0 and could not be divided by. With the negative counter
    // taken as 0, this is 0 won of 5, hence 0%.
    GetTableRecord(1, 0)->GamesWon = -5;
    GetTableRecord(1, 0)->GamesLost = 5;
    RunDialog(165, HighScore, [&](HWND dialog) {
        EXPECT_EQ(Words(Text(dialog, 1072)), (std::vector<std::u16string>{u"50%", u"0%"}));
    });
}

TEST_F(DialogTest, ResetChecksAreRememberedPerTab) {
    FillAllTables();
    FileRecord.Skill = 0;
    FileRecord.Layout = 1;
    RunDialog(165, HighScore, [&](HWND dialog) {
        // The upper box is ticked on Easy and the lower one on Normal. Each tab must bring back
        // its own pair, although both tabs use the same two controls.
        Click(dialog, 1017);
        ChooseTab(dialog, 1);
        EXPECT_FALSE(Checked(dialog, 1017));
        EXPECT_FALSE(Checked(dialog, 1018));
        Click(dialog, 1018);
        ChooseTab(dialog, 0);
        EXPECT_TRUE(Checked(dialog, 1017));
        EXPECT_FALSE(Checked(dialog, 1018));
        ChooseTab(dialog, 1);
        EXPECT_FALSE(Checked(dialog, 1017));
        EXPECT_TRUE(Checked(dialog, 1018));
    });
}

TEST_F(DialogTest, ResetAllGreysTheResetBoxesAndKeepsTheirMarks) {
    RunDialog(165, HighScore, [&](HWND dialog) {
        Click(dialog, 1017);
        // Reset All takes the place of the two single boxes while it is ticked. Unticking it makes
        // them usable again with their earlier marks.
        Click(dialog, 1021);
        EXPECT_FALSE(Enabled(dialog, 1017));
        EXPECT_FALSE(Enabled(dialog, 1018));
        EXPECT_TRUE(Checked(dialog, 1017));
        Click(dialog, 1021);
        EXPECT_TRUE(Enabled(dialog, 1017));
        EXPECT_TRUE(Enabled(dialog, 1018));
        EXPECT_TRUE(Checked(dialog, 1017));
    });
}

// What a confirmed reset leaves of the six tables: names and times, and counters.
struct ResetCase {
    const char* name;
    // A function and not a list of ids, because some cases must change the tab before they tick a
    // box.
    std::function<void(HWND)> ticks;
    const char* question;
    bool namesCleared[6];  // by table index: Easy Large, Easy Small, ... Hard Small
    // One value for all six tables, because the statistics are reset together or not at all.
    bool countersCleared;
};

TEST_F(DialogTest, ConfirmedResetClearsWhatWasTicked) {
    // The lower box means more on Hard: there it clears the names and times of Hard Small and the
    // counters of all six tables. Reset All clears the names and times everywhere but leaves the
    // counters alone.
    const ResetCase cases[] = {
        {"upper box of Easy",
         [](HWND dialog) { Click(dialog, 1017); },
         "Reset Selected High Scores?",
         {true, false, false, false, false, false},
         false},
        {"lower box of Normal",
         [](HWND dialog) {
             ChooseTab(dialog, 1);
             Click(dialog, 1018);
         },
         "Reset Selected High Scores?",
         {false, false, false, true, false, false},
         false},
        {"statistics on Hard",
         [](HWND dialog) {
             ChooseTab(dialog, 2);
             Click(dialog, 1018);
         },
         "Reset Selected High Scores?",
         {false, false, false, false, false, true},
         true},
        {"all high scores",
         [](HWND dialog) { Click(dialog, 1021); },
         "Reset All High Scores?",
         {true, true, true, true, true, true},
         false},
    };
    for (const ResetCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The round before has cleared some tables, so they are filled again.
        FillAllTables();
        FileRecord.Skill = 0;
        FileRecord.Layout = 1;
        // The settings file of the round before must go, or ConfigStored could be answered by it.
        // The fresh trace likewise holds only this round's question.
        std::remove(root_.HostPath("Windows/pellisan.cfg").c_str());
        TraceFile trace;
        RunDialog(165, HighScore, [&](HWND dialog) {
            c.ticks(dialog);
            // Set up after the ticks and directly before OK, so that it is the reset question that
            // gets the answer.
            AnswerNextMessageBoxWithFirstButton();
            SendMessageW(dialog, WM_COMMAND, IDOK, 0);
        });
        EXPECT_EQ(trace.MessageBoxes(),
                  std::vector<std::string>{std::string("msgbox \"Confirm\" \"") + c.question +
                                           "\" 0x24"});
        for (int index = 0; index < 6; index++) {
            const sHSTuple& table = FileRecord.TableRecords[index];
            for (int place = 0; place < 3; place++) {
                // Comparing the two truth values checks both directions: the chosen table is
                // cleared, and the others keep their entries.
                EXPECT_EQ(table.Name[place][0] == 0, c.namesCleared[index]) << index;
                EXPECT_EQ(table.Time[place][0] == 0, c.namesCleared[index]) << index;
            }
            EXPECT_EQ(table.GamesWon == 0 && table.GamesLost == 0, c.countersCleared) << index;
        }
        EXPECT_TRUE(ConfigStored());
        EXPECT_FALSE(TimerPaused);
    }
}

TEST_F(DialogTest, ResetDeclinedOrUntickedChangesAndStoresNothing) {
    FillAllTables();
    // The record is copied whole, so the comparison at the end covers both runs and each field.
    const sHSTable before = FileRecord;
    // "No" (the idle device answers the question as Escape would).
    RunDialog(165, HighScore, [&](HWND dialog) {
        Click(dialog, 1021);
        SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    // The trace goes on through both runs, so a count that is still 1 after the second shows that
    // it asked nothing.
    EXPECT_EQ(trace_.MessageBoxes().size(), 1u);
    // Nothing ticked: no question at all.
    RunDialog(165, HighScore, [&](HWND dialog) { SendMessageW(dialog, WM_COMMAND, IDOK, 0); });
    EXPECT_EQ(trace_.MessageBoxes().size(), 1u);
    EXPECT_EQ(memcmp(&before, &FileRecord, sizeof(before)), 0);
    EXPECT_FALSE(ConfigStored());
    EXPECT_FALSE(TimerPaused);
}

}  // namespace
}  // namespace records_test
