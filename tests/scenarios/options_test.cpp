// SPDX-License-Identifier: MIT
// The Game Options and Advanced Sound Options dialogs on the real program: what they show,
// what confirming stores in the settings file, when a new game starts, and when a changed
// switch or path is heard.
#include <gtest/gtest.h>

#include <set>

#include "scenarios/options_fixture.h"

namespace ce::test {
namespace {

// Drives the two option dialogs by script and checks three things after each run: the controls in
// the dumps, the sounds and message boxes in the trace, and the settings file byte for byte. A
// test stores a record when it needs a special start, and otherwise relies on the program's own
// defaults of a large board at Normal. The expected record is built from the starting one by
// changing just the fields the steps should touch, so any other byte that moves is caught.
// AdvancedScenario adds sound paths and edit boxes to the shared helpers. The deal itself is not
// fixed, so no check depends on where a tile lies.
const std::string kWarning =
    "msgbox \"New Game\" \"The Board Layout or Skill Level has been changed.  This will start "
    "a new game!\" 0x31";
// The check box ids in the order of the sound events, so an event number is the index: Tile Tap is
// event 3 and has box 1039.
const int kSoundBoxes[SOUND_EVENT_COUNT] = {1036, 1037, 1038, 1039, 1040};

// Sets no starting record. A test that stores none sees what the program does without a settings
// file.
class OptionsScenario : public ::testing::Test {
protected:
    static RunResult Run(Scenario& scenario, const std::string& script) {
        RunResult run = scenario.Run(script);
        // Checked here so that each script has to end normally without the tests repeating it.
        EXPECT_EQ(run.exitCode, 0) << run.standardError;
        return run;
    }
    RunResult Run(const std::string& script) { return Run(scenario_, script); }
    // Dealing a board plays this sound if its switch is on, so the count tells how many deals
    // there were. The deal at program start is the first of them.
    static size_t NewGameSounds(const RunResult& run) {
        return run.Events(SoundLine(DefaultPath(SOUND_NEW_GAME))).size();
    }
    // The check marks and greying of the option dialog's buttons, as "checked"/"disabled".
    static bool Flag(const std::vector<DumpLine>& dump, int id, const std::string& flag) {
        std::optional<DumpLine> line = FindLine(dump, "Button", id);
        // A missing button is a failure in itself. Without this, a test that expects a flag to be
        // absent would pass for a button that is not there.
        EXPECT_TRUE(line) << "no button " << id;
        return line && line->Has(flag);
    }

    Scenario scenario_;
    BoardReader reader_;
};

struct Unchanged {
    const char* what;
    // The script lines that open the dialog. It can be reached in two ways, and both are covered.
    const char* opening;
    // What is pressed between opening and confirming; empty when nothing is touched.
    const char* steps;
    int disabledEvent;  // -1: all five stay on
    int mute;
};

// Confirming always stores the record; without a change of skill or layout nothing else
// happens, and the clock stood still while the dialog was open.
TEST_F(OptionsScenario, ConfirmingWithoutANewKindOfGameStoresOnly) {
    const Unchanged cases[] = {
        {"nothing changed, from the tiles box", "press Game Options...\n", "", -1, 0},
        {"nothing changed, from the Game menu", "press Game\npress Options...\n", "", -1, 0},
        {"one sound switch", "press Game Options...\n", "press Tile Tap\n", SOUND_TILE_TAP, 0},
        {"mute", "press Game Options...\n", "press Mute\n", -1, 1},
        {"skill there and back", "press Game Options...\n", "press Easy\npress Normal\n", -1, 0},
        {"layout there and back", "press Game Options...\n", "press Small\npress Large\n", -1, 0},
    };
    for (const Unchanged& c : cases) {
        SCOPED_TRACE(c.what);
        // A scenario of its own for each case, because a switch stored by one case would otherwise
        // be the starting point of the next.
        Scenario scenario;
        // The waits are 2 seconds before the dialog, 3 inside it and 1 after it closes.
        RunResult run = Run(scenario, std::string("wait 2000\n") + c.opening + "wait 3000\n" +
                                          c.steps + "press ok\nwait 1000\ndump\n");
        EXPECT_TRUE(run.Events("msgbox").empty());
        // One sound means that only the deal at program start took place.
        EXPECT_EQ(NewGameSounds(run), 1u);
        std::vector<DumpLine> dump = ParseDump(run.Dump(0));
        EXPECT_EQ(NavBarTitle(dump), "Pellisan Zidide");
        EXPECT_FALSE(FindLine(dump, "Dialog", 0)) << "the dialog is still open";
        // 2 + 1 = 3 seconds: the three spent in the dialog do not count. Had the clock run on, it
        // would show 6.
        EXPECT_EQ(ButtonText(run.Dump(0), 40048), "0003  ");
        EXPECT_EQ(ButtonText(run.Dump(0), 1099), "144  ");

        // Large and Normal, the choice a run without a settings file starts from.
        sHSTable expected = SettingsRecord(1, 1);
        if (c.disabledEvent >= 0) {
            expected.Sounds[c.disabledEvent].Enabled = 0;
        }
        expected.Mute = static_cast<BYTE>(c.mute);
        EXPECT_TRUE(SameRecord(StoredRecord(scenario), expected));
    }
}

struct NewKind {
    const char* steps;
    // The choice in the file before the run, as opposed to the expected one on the next line.
    int storedLayout, storedSkill;
    int layout, skill;
    // The text of the tile counter, which pads the number to three digits.
    const char* tiles;
    int kinds;  // faces on the new board
};

TEST_F(OptionsScenario, AChangedSkillOrLayoutWarnsAndDealsTheNewKind) {
    // The last case presses Large before Hard because it starts on a small board, where Hard is
    // grey and could not be chosen first.
    const NewKind cases[] = {
        {"press Small\n", 1, 1, 0, 1, "072  ", 18},
        {"press Easy\n", 1, 1, 1, 0, "144  ", 18},
        {"press Hard\n", 1, 1, 1, 2, "144  ", 36},
        {"press Easy\npress Small\n", 1, 1, 0, 0, "072  ", 12},
        {"press Large\npress Hard\n", 0, 0, 1, 2, "144  ", 36},
    };
    for (const NewKind& c : cases) {
        SCOPED_TRACE(c.steps);
        // Each case writes its own starting record, as the previous case left its new choice in
        // the shared file.
        StoreRecord(scenario_, SettingsRecord(c.storedLayout, c.storedSkill));
        // Dump 0 is taken while the warning is up, and dump 1 one second after it is accepted.
        RunResult run = Run(std::string("press Game Options...\n") + c.steps +
                            "press ok\ndump\npress OK\nwait 1000\ndump\nshot board.png\n");
        // The event name is matched as a prefix, so the box and its result both appear. Result 1
        // is the Windows value for OK.
        EXPECT_EQ(run.Events("msgbox"), (std::vector<std::string>{kWarning, "msgbox-result 1"}));
        // The warning stands over the open dialog.
        std::vector<DumpLine> asked = ParseDump(run.Dump(0));
        EXPECT_TRUE(FindLine(asked, "MessageBox", 0));
        EXPECT_TRUE(FindLine(asked, "Dialog", 0));
        // One deal at program start and one after the warning.
        EXPECT_EQ(NewGameSounds(run), 2u);
        EXPECT_EQ(ButtonText(run.Dump(1), 1099), c.tiles);
        // The clock starts again with the new deal, so it shows the one second waited after it.
        EXPECT_EQ(ButtonText(run.Dump(1), 40048), "0001  ");

        BoardGeometry geometry = c.layout == 0 ? BoardGeometry::Small() : BoardGeometry::Large();
        // A set keeps each face once, so its size is the number of different faces: 144 tiles with
        // 36 kinds come to four of each on average.
        std::set<int> faces;
        for (int face : reader_.Faces(ReadPng(scenario_.Folder() / "board.png"), geometry)) {
            faces.insert(face);
        }
        // -1 stands for a cell without a face, and would also be counted as one more kind below.
        EXPECT_EQ(faces.count(-1), 0u) << "a playable cell shows no face";
        EXPECT_EQ(static_cast<int>(faces.size()), c.kinds);

        sHSTable expected = SettingsRecord(c.layout, c.skill);
        EXPECT_TRUE(SameRecord(StoredRecord(scenario_), expected));
    }
}

TEST_F(OptionsScenario, CancelInTheWarningShowsTheStoredChoiceAgain) {
    // Skill, layout and a sound switch are all changed before the warning. Dump 0 shows the dialog
    // after Cancel, and dump 1 the board after it is confirmed a second time.
    RunResult run =
        Run("press Game Options...\npress Easy\npress Small\npress Tile Tap\npress ok\n"
            "press Cancel\ndump\npress ok\nwait 1000\ndump\n");
    EXPECT_EQ(run.Events("msgbox"), (std::vector<std::string>{kWarning, "msgbox-result 2"}));
    std::vector<DumpLine> kept = ParseDump(run.Dump(0));
    EXPECT_EQ(NavBarTitle(kept), "Game Options");
    EXPECT_FALSE(FindLine(kept, "MessageBox", 0));
    // Easy, Hard and Small. Choosing Small had greyed Hard, so going back to the stored choice has
    // to lift the greying as well as move the marks.
    for (int id : {1079, 1081, 1082}) {
        EXPECT_FALSE(Flag(kept, id, "checked")) << id;
        EXPECT_FALSE(Flag(kept, id, "disabled")) << id;
    }
    // Normal and Large, the stored choice.
    EXPECT_TRUE(Flag(kept, 1080, "checked"));
    EXPECT_TRUE(Flag(kept, 1083, "checked"));
    EXPECT_FALSE(Flag(kept, 1039, "checked")) << "the sound switch keeps what the player set";

    // The second OK stores the sound switch and deals nothing.
    std::vector<DumpLine> closed = ParseDump(run.Dump(1));
    EXPECT_FALSE(FindLine(closed, "Dialog", 0));
    // Still only the deal from program start: with skill and layout back at their stored values,
    // the second confirmation finds no change.
    EXPECT_EQ(NewGameSounds(run), 1u);
    EXPECT_EQ(ButtonText(run.Dump(1), 1099), "144  ");
    sHSTable expected = SettingsRecord(1, 1);
    expected.Sounds[SOUND_TILE_TAP].Enabled = 0;
    EXPECT_TRUE(SameRecord(StoredRecord(scenario_), expected));
}

TEST_F(OptionsScenario, HardAndSmallGreyEachOther) {
    // The four dumps come in pairs. Hard is chosen and Small refused; then Normal frees Small,
    // Small is chosen and Hard refused.
    RunResult run =
        Run("press Game Options...\npress Hard\ndump\npress Small\ndump\n"
            "press Normal\npress Small\ndump\npress Hard\ndump\n");
    std::vector<DumpLine> hard = ParseDump(run.Dump(0));
    EXPECT_TRUE(Flag(hard, 1081, "checked"));
    EXPECT_TRUE(Flag(hard, 1083, "checked"));
    EXPECT_TRUE(Flag(hard, 1082, "disabled"));
    EXPECT_FALSE(Flag(hard, 1081, "disabled"));
    // A tap on the grey Small does nothing.
    std::vector<DumpLine> refused = ParseDump(run.Dump(1));
    EXPECT_TRUE(Flag(refused, 1081, "checked"));
    // Large stays marked, so the refused tap did not clear the old layout either.
    EXPECT_TRUE(Flag(refused, 1083, "checked"));
    EXPECT_FALSE(Flag(refused, 1082, "checked"));

    std::vector<DumpLine> small = ParseDump(run.Dump(2));
    EXPECT_TRUE(Flag(small, 1080, "checked"));
    EXPECT_TRUE(Flag(small, 1082, "checked"));
    EXPECT_TRUE(Flag(small, 1081, "disabled"));
    EXPECT_FALSE(Flag(small, 1082, "disabled"));
    std::vector<DumpLine> stillSmall = ParseDump(run.Dump(3));
    EXPECT_FALSE(Flag(stillSmall, 1081, "checked"));
    // Normal keeps its mark because the tap on the grey Hard was ignored.
    EXPECT_TRUE(Flag(stillSmall, 1080, "checked"));
    EXPECT_TRUE(Flag(stillSmall, 1082, "checked"));
}

TEST_F(OptionsScenario, MuteGreysTheSoundSwitchesAndKeepsTheirMarks) {
    // Tile Tap is switched off before muting, so the marks differ from one another. The press on
    // Game Over falls on a grey box after dump 0, and dumps 1 and 2 would show it if it had any
    // effect.
    RunResult run =
        Run("press Game Options...\npress Tile Tap\npress Mute\ndump\npress Game Over\npress ok\n"
            "press Game Options...\ndump\npress Mute\ndump\n");
    // The same picture is expected in both dumps: greyed by a press in the open dialog, and greyed
    // from the stored record when the dialog opens.
    for (int n : {0, 1}) {
        SCOPED_TRACE(n == 0 ? "muted by the player" : "muted when opened");
        std::vector<DumpLine> muted = ParseDump(run.Dump(n));
        EXPECT_TRUE(Flag(muted, 1041, "checked"));
        for (int event = 0; event < SOUND_EVENT_COUNT; ++event) {
            EXPECT_TRUE(Flag(muted, kSoundBoxes[event], "disabled")) << event;
            // A box is expected to be marked unless it is Tile Tap, whatever its greying.
            EXPECT_EQ(Flag(muted, kSoundBoxes[event], "checked"), event != SOUND_TILE_TAP) << event;
        }
    }
    std::vector<DumpLine> unmuted = ParseDump(run.Dump(2));
    for (int event = 0; event < SOUND_EVENT_COUNT; ++event) {
        // Lifting the mute frees the boxes at once, without closing the dialog.
        EXPECT_FALSE(Flag(unmuted, kSoundBoxes[event], "disabled")) << event;
        EXPECT_EQ(Flag(unmuted, kSoundBoxes[event], "checked"), event != SOUND_TILE_TAP) << event;
    }
    // Only the first confirmation reached the file: marks kept under the grey.
    sHSTable expected = SettingsRecord(1, 1);
    expected.Sounds[SOUND_TILE_TAP].Enabled = 0;
    // The second dialog was never confirmed, so lifting the mute there does not reach the file.
    expected.Mute = 1;
    EXPECT_TRUE(SameRecord(StoredRecord(scenario_), expected));
}

struct StoredChoice {
    int layout, skill;
    // Button ids. 1079 to 1081 are Easy, Normal and Hard; 1082 and 1083 are Small and Large.
    std::vector<int> checked;
    std::vector<int> grey;
};

// Records the dialog never writes: Hard with Small, and values outside their ranges. Each is
// shown as it stands and stored unchanged by a confirmation without a change.
TEST_F(OptionsScenario, AStoredChoiceTheDialogNeverMakesIsShownAndKept) {
    // In the first case Hard and Small grey each other, so both are marked and grey. Skill 5
    // matches no skill button and leaves only Large marked; layout 7 matches no layout button and
    // leaves only Easy.
    const StoredChoice cases[] = {
        {0, 2, {1081, 1082}, {1081, 1082}},
        {1, 5, {1083}, {}},
        {7, 0, {1079}, {}},
    };
    for (const StoredChoice& c : cases) {
        SCOPED_TRACE(testing::Message() << "layout " << c.layout << " skill " << c.skill);
        sHSTable record = SettingsRecord(c.layout, c.skill);
        // These three fields are not shown in the dialog. Unusual values in them reveal whether
        // confirming writes the whole record back or resets parts of it.
        record.Reserved[3] = u'r';
        record.Alignment = 9;
        record.TableRecords[5].GamesWon = 4;
        StoreRecord(scenario_, record);
        RunResult run = Run("press Game Options...\ndump\npress ok\nwait 1000\ndump\n");
        std::vector<DumpLine> shown = ParseDump(run.Dump(0));
        // Goes through all five buttons, so a mark or greying that is not listed in the case is a
        // failure too.
        for (int id = 1079; id <= 1083; ++id) {
            bool checked = std::find(c.checked.begin(), c.checked.end(), id) != c.checked.end();
            bool grey = std::find(c.grey.begin(), c.grey.end(), id) != c.grey.end();
            EXPECT_EQ(Flag(shown, id, "checked"), checked) << id;
            EXPECT_EQ(Flag(shown, id, "disabled"), grey) << id;
        }
        EXPECT_TRUE(run.Events("msgbox").empty());
        EXPECT_EQ(NewGameSounds(run), 1u);
        EXPECT_TRUE(SameRecord(StoredRecord(scenario_), record));
    }
}

struct HeardNext {
    const char* what;
    // Whether the record is stored muted before the run.
    int storedMute;
    int storedOff;  // an event stored switched off, or -1
    const char* steps;
    const char* action;  // after the dialog closed
    // Every sound of the whole run in order, including that of the first deal when it is heard.
    std::vector<std::string> sounds;
};

// The play rule reads the record afresh: what the dialog stored counts at the very next event.
TEST_F(OptionsScenario, ASwitchChangedInTheDialogCountsAtTheNextEvent) {
    const std::string newGame = SoundLine(DefaultPath(SOUND_NEW_GAME));
    const std::string tileTap = SoundLine(DefaultPath(SOUND_TILE_TAP));
    // A string of its own, because the cases below keep pointers to its text.
    const std::string tap = TapCell(BoardGeometry::Large(), 1, 12);
    // Several cases expect the same single sound but for different reasons. With "New Game off" it
    // comes from the first deal and the second is silent; with "New Game on" the first is silent
    // and it comes from the second.
    const HeardNext cases[] = {
        {"New Game off", 0, -1, "press New Game\n", "press New Game\n", {newGame}},
        {"New Game on", 0, SOUND_NEW_GAME, "press New Game\n", "press New Game\n", {newGame}},
        {"muted", 0, -1, "press Mute\n", "press New Game\n", {newGame}},
        {"unmuted", 1, -1, "press Mute\n", "press New Game\n", {newGame}},
        {"Tile Tap off", 0, -1, "press Tile Tap\n", tap.c_str(), {newGame}},
        {"Tile Tap on", 0, SOUND_TILE_TAP, "press Tile Tap\n", tap.c_str(), {newGame, tileTap}},
        {"a new New Game path",
         0,
         -1,
         "press Advanced...\ntype \\Windows\\zidide_tiletap.wav\npress ok\n",
         "press New Game\n",
         {newGame, tileTap}},
    };
    for (const HeardNext& c : cases) {
        SCOPED_TRACE(c.what);
        sHSTable record = SettingsRecord(1, 1);
        record.Mute = static_cast<BYTE>(c.storedMute);
        if (c.storedOff >= 0) {
            record.Sounds[c.storedOff].Enabled = 0;
        }
        StoreRecord(scenario_, record);
        RunResult run =
            Run(std::string("press Game Options...\n") + c.steps + "press ok\n" + c.action);
        // The first deal sounds by the stored switches, the action by the changed ones.
        EXPECT_EQ(run.Events("sound "), c.sounds);
    }
}

// ---- Advanced Sound Options ---------------------------------------------------------------

const char kOpenAdvanced[] = "press Game Options...\npress Advanced...\n";

// Builds on the option scenarios' run and flag helpers, since the Advanced dialog is opened from
// Game Options.
class AdvancedScenario : public OptionsScenario {
protected:
    // A record with paths of its own and some switches off, to see what is kept.
    static sHSTable OwnPaths() {
        sHSTable record = SettingsRecord(1, 1);
        for (int event = 0; event < SOUND_EVENT_COUNT; ++event) {
            // A different path for each event, such as \Sounds\own0.wav for event 0, so that
            // mixed-up boxes would be noticed.
            SetPath(record, event, "\\Sounds\\own" + std::to_string(event) + ".wav");
        }
        record.Sounds[SOUND_GAME_OVER].Enabled = 0;
        record.Mute = 1;
        return record;
    }
    static std::string EditText(const std::vector<DumpLine>& dump, int event) {
        // The edit boxes have consecutive ids in event order: 1062 for event 0 up to 1066 for
        // event 4.
        std::optional<DumpLine> line = FindLine(dump, "Edit", 1062 + event);
        EXPECT_TRUE(line) << "no edit box for event " << event;
        return line ? line->text : "?";
    }
};

TEST_F(AdvancedScenario, DefaultsThenCancelChangesNothing) {
    sHSTable record = OwnPaths();
    StoreRecord(scenario_, record);
    // The script ends with the Game Options dialog still open: only the Advanced dialog could
    // have written the file.
    RunResult run = Run(std::string(kOpenAdvanced) +
                        "press Defaults\ndump\npress Cancel\ndump\npress Advanced...\ndump\n"
                        "press Cancel\n");
    std::vector<DumpLine> defaults = ParseDump(run.Dump(0));
    std::vector<DumpLine> back = ParseDump(run.Dump(1));
    std::vector<DumpLine> again = ParseDump(run.Dump(2));
    for (int event = 0; event < SOUND_EVENT_COUNT; ++event) {
        // The defaults have to be in the boxes before Cancel, or the test would prove nothing
        // about dropping them.
        EXPECT_EQ(EditText(defaults, event), DefaultPath(event));
        // The reopened dialog fills its boxes from the record again, so the defaults must not have
        // stayed behind in memory.
        EXPECT_EQ(EditText(again, event), PathText(record.Sounds[event].Path));
    }
    EXPECT_EQ(NavBarTitle(back), "Game Options");
    // The title could change while the boxes remained, so their absence confirms that the Advanced
    // dialog has closed.
    EXPECT_FALSE(FindLine(back, "Edit", 1062));
    EXPECT_TRUE(SameRecord(StoredRecord(scenario_), record));
}

TEST_F(AdvancedScenario, DefaultsThenOkStoresTheDefaultPathsAndKeepsTheSwitches) {
    sHSTable record = OwnPaths();
    StoreRecord(scenario_, record);
    // The script stops in the Game Options dialog without confirming it, so the file was written
    // by the Advanced dialog's own "ok".
    RunResult run = Run(std::string(kOpenAdvanced) + "press Defaults\npress ok\ndump\n");
    EXPECT_EQ(NavBarTitle(ParseDump(run.Dump(0))), "Game Options");
    // Starting from the stored record keeps the mute and the switched-off event in the
    // expectation, with only the paths replaced.
    sHSTable expected = record;
    for (int event = 0; event < SOUND_EVENT_COUNT; ++event) {
        SetPath(expected, event, DefaultPath(event));
    }
    // The stored paths are cleaned first because a default written over another path may leave old
    // units behind its terminator, while SetPath clears the field.
    EXPECT_TRUE(SameRecord(WithCleanPaths(StoredRecord(scenario_)), expected));
}

// OK stores the paths as they stand even when none changed; the clock stands still until the
// Game Options dialog under it closes too.
TEST_F(AdvancedScenario, OkWithoutAChangeWritesTheFile) {
    // 2 seconds pass on the board, 3 in the Advanced dialog, 3 more in Game Options and 1 after
    // both are closed.
    RunResult run = Run("wait 2000\n" + std::string(kOpenAdvanced) +
                        "wait 3000\npress ok\ndump\nwait 3000\npress ok\nwait 1000\ndump\n");
    EXPECT_EQ(NavBarTitle(ParseDump(run.Dump(0))), "Game Options");
    EXPECT_EQ(ButtonText(run.Dump(0), 40048), "0002  ");
    // 2 + 1 = 3: none of the six seconds spent in the dialogs count.
    EXPECT_EQ(ButtonText(run.Dump(1), 40048), "0003  ");
    EXPECT_TRUE(run.Events("msgbox").empty());
    EXPECT_TRUE(SameRecord(StoredRecord(scenario_), SettingsRecord(1, 1)));
}

// The path of the first box is selected when the dialog opens, so typing replaces it. At most
// 126 characters of a box are stored.
TEST_F(AdvancedScenario, ATypedPathIsStoredUpTo126Characters) {
    // One length below the limit, the limit itself, one above it and one well above it.
    for (size_t length : {125u, 126u, 127u, 130u}) {
        SCOPED_TRACE(length);
        std::string path = "\\";
        while (path.size() < length) {
            // The letter depends on the position, beginning with b at index 1, so a path cut or
            // shifted at the wrong place does not compare equal.
            path += static_cast<char>('a' + path.size() % 26);
        }
        StoreRecord(scenario_, SettingsRecord(1, 1));
        RunResult run = Run(std::string(kOpenAdvanced) + "type " + path + "\ndump\npress ok\n");
        // The box still shows the whole text, even at 130 characters. The cut happens when it is
        // stored.
        EXPECT_EQ(EditText(ParseDump(run.Dump(0)), SOUND_NEW_GAME), path);
        sHSTable expected = SettingsRecord(1, 1);
        // With 125 or 126 characters this changes nothing; with 127 the last one is dropped, and
        // with 130 the last four.
        SetPath(expected, SOUND_NEW_GAME, path.substr(0, 126));
        EXPECT_TRUE(SameRecord(StoredRecord(scenario_), expected));
    }
}

// The browser gets the same first 126 characters: with the folder's name cut short it opens
// nothing below the root.
TEST_F(AdvancedScenario, TheBrowserOpensAtTheFirst126Characters) {
    struct Case {
        size_t separators;
        bool opensWindows;
    };
    // The name adds seven characters. 118 and 119 separators make 125 and 126, which fit. 120 make
    // 127, so the name is cut to Window, and 122 leave only Wind.
    for (Case c : {Case{118, true}, Case{119, true}, Case{120, false}, Case{122, false}}) {
        SCOPED_TRACE(c.separators);
        std::string path = std::string(c.separators, '\\') + "Windows";
        RunResult run = Run(std::string(kOpenAdvanced) + "type " + path + "\npress #1094\ndump\n");
        // The folder is always listed in the tree; whether it is expanded tells if the browser
        // followed the path into it.
        EXPECT_EQ(TreeItem(ParseDump(run.Dump(0)), "Windows").Has("expanded"), c.opensWindows);
    }
}

struct Browsed {
    const char* what;
    const char* pick;  // the tree item pressed in the browser
    // How the Advanced dialog is left. The Game Options dialog under it is confirmed afterwards in
    // each case.
    const char* closing;
    // Serves twice, as the text expected in the edit box and as the path in the sound's trace
    // line.
    std::string shown;
    std::string outcome;
    // Whether the file is expected to hold the picked path at the end.
    bool stored;
};

// A path picked in the browser stands in its box and plays at once, even muted and with the
// event switched off; the file gets it only when the dialog is confirmed.
TEST_F(AdvancedScenario, ABrowsedPathIsShownAndPlayedAtOnceAndStoredOnlyOnOk) {
    const Browsed cases[] = {
        {"a file, confirmed", "zidide_newgame.wav", "press ok\n", "\\Windows\\zidide_newgame.wav",
         "played", true},
        {"a file, cancelled", "zidide_newgame.wav", "press Cancel\n",
         "\\Windows\\zidide_newgame.wav", "played", false},
        {"a folder, confirmed", "Windows", "press ok\n", "\\Windows", "missing", true},
    };
    for (const Browsed& c : cases) {
        SCOPED_TRACE(c.what);
        sHSTable record = SettingsRecord(1, 1);
        // Muting also silences the first deal, so the sound of the browsed path is the only one
        // left in the trace.
        record.Mute = 1;
        record.Sounds[SOUND_TILE_TAP].Enabled = 0;
        // The browser opens with Windows at the top and its files in view.
        SetPath(record, SOUND_TILE_TAP, "\\Windows\\nothing.wav");
        StoreRecord(scenario_, record);
        // 1097 is the browse button of event 3, Tile Tap. The first "press ok" closes the browser,
        // and the last one confirms Game Options, which must not store a path that was cancelled
        // in the Advanced dialog.
        RunResult run = Run(std::string(kOpenAdvanced) + "press #1097\npress " + c.pick +
                            "\npress ok\ndump\n" + c.closing + "press ok\n");
        std::vector<DumpLine> shown = ParseDump(run.Dump(0));
        EXPECT_EQ(NavBarTitle(shown), "Advanced Sound Options");
        EXPECT_EQ(EditText(shown, SOUND_TILE_TAP), c.shown);
        // A folder is tried like a file and reported as missing, so picking one leaves a sound
        // line too.
        EXPECT_EQ(run.Events("sound "), std::vector<std::string>{SoundLine(c.shown, c.outcome)});
        sHSTable expected = record;
        // After Cancel the expectation remains the starting record, with the old path in place.
        if (c.stored) {
            SetPath(expected, SOUND_TILE_TAP, c.shown);
        }
        // Needed when the new path is shorter: \Windows written over \Windows\nothing.wav can
        // leave the old tail behind the terminator.
        EXPECT_TRUE(SameRecord(WithCleanPaths(StoredRecord(scenario_)), expected));
    }
}

TEST_F(AdvancedScenario, TheBrowserIsCaptionedWithTheEventsName) {
    // In event order, so the index is also the offset of the browse button's id from 1094.
    const char* const names[SOUND_EVENT_COUNT] = {"New Game", "Game Over", "Board Clear",
                                                  "Tile Tap", "Tile Match"};
    std::string script = kOpenAdvanced;
    for (int event = 0; event < SOUND_EVENT_COUNT; ++event) {
        // Opens, dumps and closes one browser after another within a single run, so dump n belongs
        // to event n.
        script += "press #" + std::to_string(1094 + event) + "\ndump\npress ok\n";
    }
    RunResult run = Run(script + "dump\n");
    for (int event = 0; event < SOUND_EVENT_COUNT; ++event) {
        std::vector<DumpLine> dump = ParseDump(run.Dump(event));
        EXPECT_EQ(NavBarTitle(dump), names[event]);
        std::optional<DumpLine> dialog = FindLine(dump, "Dialog", 0);
        // Asserted because the next line reads the text of the dialog that was found.
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->text, names[event]);
        // The tree shows that this is the browser itself and not another dialog with the same
        // caption.
        EXPECT_TRUE(FindLine(dump, "SysTreeView32", 1002));
    }
    // The dump after the loop has the index SOUND_EVENT_COUNT, and shows that closing the last
    // browser leads back to the Advanced dialog.
    EXPECT_EQ(NavBarTitle(ParseDump(run.Dump(SOUND_EVENT_COUNT))), "Advanced Sound Options");
}

}  // namespace
}  // namespace ce::test
