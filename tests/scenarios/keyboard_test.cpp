// SPDX-License-Identifier: MIT
// The game from the keyboard alone: a known deal won with the cursor keys up to the stored
// name, the cursor's frame and where it settles, the command keys as their menu items, the
// keys into the Game menu, Escape as each full-screen dialog's "ok", and Ctrl+Q from anywhere.
#include <gtest/gtest.h>

#include <cstring>

#include "scenarios/game_fixture.h"
#include "support/cursor_keys.h"

namespace ce::test {
namespace {

// Plays scripts against the program and checks the trace, dumps, screenshots and settings file
// they leave. A test that needs the deal runs the program once for a screenshot, reads the board
// from it, works out its moves and plays them in a second run. That only works because SetUp fixes
// both the settings record and the random values, so the runs start from the same deal. PlayByKeys
// turns moves into cursor presses, while PlayMoves gives the same moves by pen. Device files
// outlast a run, so a loop that compares stored files calls SetUp again between runs.
constexpr int NORMAL_SMALL = 3;

// "key ..." with the presses that bring the cursor to (col, row).
std::string KeysTo(const PaperBoard& board, int col, int row) {
    // The cursor's present cell is not passed to CursorKeysTo, so the presses it returns have to
    // reach the target from wherever the last script line left the cursor.
    std::string line = "key";
    for (const std::string& key : CursorKeysTo(board, col, row)) {
        line += " " + key;
    }
    // The line end makes the result a complete script line that callers can join to the next one.
    return line + "\n";
}

// The moves played with the cursor keys and Enter, from the board they start on.
std::string PlayByKeys(PaperBoard board, const std::vector<Move>& moves) {
    // Each move adds four script lines: go to the first tile, Enter, go to the second, Enter. Two
    // moves therefore give eight lines.
    std::string script;
    for (const Move& move : moves) {
        script += KeysTo(board, move.firstCol, move.firstRow) + "key enter\n";
        script += KeysTo(board, move.secondCol, move.secondRow) + "key enter\n";
        // Tiles drop once a pair is gone, and later moves are given in the cells of the resulting
        // board. Without this step the keys for the second move would be worked out on tiles that
        // have already shifted. The board is a by-value parameter, so the caller's copy stays as
        // it was.
        board = board.After(move);
    }
    return script;
}

// The cell that shows the cursor's frame, if one does.
std::optional<std::pair<int, int>> FramedCell(const BoardReader& reader, const Image& shot,
                                              const BoardGeometry& geometry) {
    // Cells count from 1, as in the scripts. The scan goes down one column after another and stops
    // at the first frame it meets, so it does not notice a second one.
    for (int col = 1; col <= geometry.cols; ++col) {
        for (int row = 1; row <= geometry.rows; ++row) {
            if (reader.Read(shot, geometry, col, row).framed) {
                return std::pair{col, row};
            }
        }
    }
    return std::nullopt;
}

// The dump line of the active top-level window.
std::string ActiveLine(const std::vector<std::string>& dump) {
    // Top-level windows start at the left edge of a dump and their children are indented, so a
    // leading space rules a line out. With no active window the result is empty, and the title
    // checks on it fail as they should.
    for (const std::string& line : dump) {
        if (!line.starts_with(" ") && line.find(" active") != std::string::npos) {
            return line;
        }
    }
    return "";
}

// The space after the class name keeps MenuItem entries from counting as a menu, and the prefix
// test only accepts an unindented line.
bool ShowsMenu(const std::vector<std::string>& dump) {
    for (const std::string& line : dump) {
        if (line.starts_with("Menu ")) {
            return true;
        }
    }
    return false;
}

// The test framework builds a new fixture for each test, so device files are shared between the
// runs of one test but not between tests.
class KeyboardScenario : public ::testing::Test {
protected:
    void SetUp() override {
        // Layout 0 is the small board and skill 1 is Normal. The layout has to agree with
        // geometry_ below, or screenshots would be read at the wrong cells.
        scenario_.WriteDeviceFile("Windows/pellisan.cfg", SettingsBytes(SettingsRecord(0, 1)));
        scenario_.SetRandom(KnownRandomValues(11));
    }
    // The run's failure is reported with EXPECT because an ASSERT cannot be used in a function
    // that returns a value.
    PaperBoard FirstBoard() {
        RunResult run = scenario_.Run("shot start.png\n");
        EXPECT_EQ(run.exitCode, 0) << run.standardError;
        return BoardFromShot(reader_, Shot("start.png"), geometry_);
    }
    Image Shot(const std::string& name) { return ReadPng(scenario_.Folder() / name); }
    std::vector<uint8_t> StoredFile() {
        // A missing file becomes an empty vector, so a later size check fails cleanly instead of
        // an empty optional being read.
        return scenario_.DeviceFile("Windows/pellisan.cfg").value_or(std::vector<uint8_t>{});
    }

    Scenario scenario_;
    BoardReader reader_;
    BoardGeometry geometry_ = BoardGeometry::Small();
};

TEST_F(KeyboardScenario, AKnownDealIsWonByKeysAloneUpToTheStoredName) {
    const PaperBoard board = FirstBoard();
    std::optional<std::vector<Move>> win = FindWinningSequence(board);
    ASSERT_TRUE(win) << "no winning sequence found for the known deal";
    // After the last pair, Enter answers the winner box, and dump 0 catches the name dialog.
    // Escape confirms the typed name, dump 1 catches the best times, and a second Escape leads
    // back to a board for dump 2 and the screenshot.
    RunResult run = scenario_.Run(PlayByKeys(board, *win) +
                                  "key enter\ndump\ntype Zoe O'Neil-2\nkey escape\ndump\n"
                                  "key escape\ndump\nshot next.png\n");
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    // The last pair ends the game without the match sound. A small board has 72 tiles, so a win
    // takes 36 moves and gives 35 of these sounds.
    EXPECT_EQ(run.Events("sound \"\\\\Windows\\\\zidide_tilematch.wav\"").size(), win->size() - 1);
    std::vector<std::string> boxes = run.Events("msgbox \"You're a Winner!\"");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(ActiveLine(run.Dump(0)).find("\"High Score\""), std::string::npos)
        << ActiveLine(run.Dump(0));
    EXPECT_NE(ActiveLine(run.Dump(1)).find("\"Best Times\""), std::string::npos)
        << ActiveLine(run.Dump(1));
    // A reverse search limited to position 0 is a test for a prefix: the main window's line has to
    // begin with this class name.
    EXPECT_EQ(ActiveLine(run.Dump(2)).rfind("PELLISAN ", 0), 0u) << ActiveLine(run.Dump(2));
    // A full count of 72 shows that a new small board was dealt after the win, since the won one
    // is empty.
    EXPECT_EQ(BoardFromShot(reader_, Shot("next.png"), geometry_).TilesLeft(), 72);

    std::vector<uint8_t> file = StoredFile();
    // The size is asserted before the copy because memcpy would otherwise read past the end of a
    // short file.
    ASSERT_EQ(file.size(), sizeof(sHSTable));
    sHSTable stored;
    std::memcpy(&stored, file.data(), sizeof(stored));
    // The name lands in the first row of the table for this skill and layout. Converting to a
    // string reads up to the terminator, so units behind it do not matter.
    EXPECT_EQ(std::u16string(stored.TableRecords[NORMAL_SMALL].Name[0]), u"Zoe O'Neil-2");
    EXPECT_EQ(stored.TableRecords[NORMAL_SMALL].GamesWon, 1);
}

TEST_F(KeyboardScenario, TheFirstArrowShowsTheFrameAndArrowsMoveItOverEmptyCells) {
    const PaperBoard board = FirstBoard();
    // A pair in one column: removing it empties the top of that column and drops the tiles.
    std::optional<Move> column;
    // The moves come from the known deal, so the first match is the same pair on each run.
    for (const Move& move : board.ValidMoves()) {
        if (move.firstCol == move.secondCol) {
            column = move;
            break;
        }
    }
    ASSERT_TRUE(column) << "the known deal has no pair in one column";
    const int col = column->firstCol;
    // The screenshots follow the cursor through its stages: before any key, after the first arrow,
    // at the top of the column, after the pair is removed, after a pen tap, and after one more
    // arrow.
    RunResult run = scenario_.Run(
        "shot untouched.png\nkey down\nshot shown.png\n" + KeysTo(board, col, 1) +
        "shot top.png\n" + PlayByKeys(board, {*column}) + "shot removed.png\n" +
        TapCell(geometry_, 1, geometry_.rows) + "shot tapped.png\nkey right\nshot again.png\n");
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_FALSE(FramedCell(reader_, Shot("untouched.png"), geometry_));
    // Down was pressed, yet the frame is at row 1. Had the first arrow also moved the cursor, it
    // would be at row 2.
    EXPECT_EQ(FramedCell(reader_, Shot("shown.png"), geometry_), (std::pair{1, 1}))
        << "the first arrow only shows the cursor";
    EXPECT_EQ(FramedCell(reader_, Shot("top.png"), geometry_), (std::pair{col, 1}));
    // The cursor was on the second tile: it keeps that cell when a tile fell into it, else it
    // goes to the nearest tile; the board reads as the pen would have left it.
    const PaperBoard after = board.After(*column);
    std::optional<std::pair<int, int>> settled =
        FramedCell(reader_, Shot("removed.png"), geometry_);
    ASSERT_TRUE(settled);
    EXPECT_NE(after.At(settled->first, settled->second), -1) << "the frame is on an empty cell";
    // Which case applies depends on the column's height and on where the pair stood, so the
    // stricter check is made only when the predicted board has a tile in that cell.
    if (after.At(column->secondCol, column->secondRow) != -1) {
        EXPECT_EQ(settled, (std::pair{column->secondCol, column->secondRow}))
            << "a tile fell into the cursor's cell, but the cursor left it";
    }
    // All the faces are compared with the solver's prediction, which also proves that PlayByKeys
    // followed the drops correctly.
    EXPECT_EQ(BoardFromShot(reader_, Shot("removed.png"), geometry_).faces, after.faces);
    // A pen tap takes the frame away; the next arrow brings it back where it was.
    EXPECT_FALSE(FramedCell(reader_, Shot("tapped.png"), geometry_));
    EXPECT_EQ(FramedCell(reader_, Shot("again.png"), geometry_), settled);
}

TEST_F(KeyboardScenario, EnterOnTheSelectedTileOpensItsPopupAndTheFrameStaysOverMarks) {
    FirstBoard();
    // The first arrow only shows the cursor, so Enter selects the tile at (1, 1). Space on that
    // selected tile then asks for its popup, which Escape closes before the hint.
    RunResult run = scenario_.Run(
        "key right\nkey enter\nshot selected.png\nkey space\ndump\nkey escape\n"
        "key ctrl+h\nshot hint.png\n");
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    using Kind = CellPicture::Kind;
    EXPECT_EQ(reader_.Read(Shot("selected.png"), geometry_, 1, 1).kind, Kind::InvertedFace);
    EXPECT_TRUE(reader_.Read(Shot("selected.png"), geometry_, 1, 1).framed);
    // Selecting the tile makes the tap sound once, and opening the popup on it adds no second one.
    EXPECT_EQ(run.Events("sound \"\\\\Windows\\\\zidide_tiletap.wav\"").size(), 1u);
    EXPECT_TRUE(ShowsMenu(run.Dump(0))) << "Space on the selected tile opens no popup";
    EXPECT_NE(EntryLine(run.Dump(0), "MenuItem", 40080), "");
    // The hint takes the selection down and marks a pair; the frame stays on top.
    const CellPicture framed = reader_.Read(Shot("hint.png"), geometry_, 1, 1);
    EXPECT_TRUE(framed.framed);
    int marked = 0;
    for (int col = 1; col <= geometry_.cols; ++col) {
        for (int row = 1; row <= geometry_.rows; ++row) {
            // The comparison adds 1 for an inverted face and 0 otherwise. A selection left
            // standing outside the hinted pair would raise the count to 3.
            marked +=
                reader_.Read(Shot("hint.png"), geometry_, col, row).kind == Kind::InvertedFace;
        }
    }
    EXPECT_EQ(marked, 2);
}

// Each command key does what its Game menu item does, to the pixel and to the clock; where the
// item is greyed, the key does nothing at all.
TEST_F(KeyboardScenario, CommandKeysAreTheirMenuItemsGreyedRulesIncluded) {
    const PaperBoard board = FirstBoard();
    // Any legal pair will do here, as the test only needs something for Undo to take back.
    const Move move = board.ValidMoves().front();
    const std::string pair = PlayMoves(geometry_, {move});
    struct CommandCase {
        const char* name;
        std::string before;
        const char* menuItem;  // nullptr: the item is greyed
        const char* key;
    };
    const CommandCase cases[] = {
        {"New Game", "wait 3000\n", "New Game", "ctrl+n"},
        {"Hint", "wait 3000\n", "Hint", "ctrl+h"},
        {"Undo", pair, "Undo", "ctrl+z"},
        {"Undo on a new deal", "wait 3000\n", nullptr, "ctrl+z"},
        {"Undo after an undo", pair + "press Game\npress Undo\n", nullptr, "ctrl+z"},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        // For a greyed item the comparison run issues no command, so the key run has to match one
        // in which nothing was pressed.
        const std::string command =
            c.menuItem ? std::string("press Game\npress ") + c.menuItem + "\n" : "";
        // The two seconds before the dump let a difference in the clock show up, for instance if
        // one way restarted it and the other did not.
        RunResult expected =
            scenario_.Run(c.before + command + "shot expected.png\nwait 2000\ndump\n");
        RunResult byKey =
            scenario_.Run(c.before + "key " + c.key + "\nshot key.png\nwait 2000\ndump\n");
        ASSERT_EQ(byKey.exitCode, 0) << byKey.standardError;
        EXPECT_EQ(byKey.trace, expected.trace);
        // The pixels are compared inside EXPECT_TRUE because EXPECT_EQ would print both images'
        // pixel lists on a failure.
        EXPECT_TRUE(Shot("key.png").pixels == Shot("expected.png").pixels);
    }
}

TEST_F(KeyboardScenario, F10AndAltAloneOpenTheGameMenuAndEscapeClosesIt) {
    for (const char* key : {"f10", "alt"}) {
        SCOPED_TRACE(key);
        RunResult run = scenario_.Run(std::string("key ") + key +
                                      "\ndump\nkey escape\ndump\nkey alt+a\ndump\n");
        ASSERT_EQ(run.exitCode, 0) << run.standardError;
        EXPECT_TRUE(ShowsMenu(run.Dump(0)));
        // An open menu alone could be the tile popup, so an item of the Game menu is looked for as
        // well.
        EXPECT_NE(EntryLine(run.Dump(0), "MenuItem", 40055), "") << "not the Game menu";
        EXPECT_FALSE(ShowsMenu(run.Dump(1)));
        EXPECT_FALSE(ShowsMenu(run.Dump(2))) << "Alt with another key opened the menu";
    }
}

// The ways into each full-screen dialog from the board.
struct DialogCase {
    const char* name;
    // The struct does not own this text. Whoever builds it at run time has to keep the string
    // alive as long as the case is used.
    const char* opening;
};
// Each opening starts from the board in a run of its own. "press #1097" picks a control by its id
// instead of its label.
const DialogCase kDialogs[] = {
    {"Game Options", "press Game Options...\n"},
    {"Advanced Sound Options", "press Game Options...\npress Advanced...\n"},
    {"sound browser", "press Game Options...\npress Advanced...\npress #1097\n"},
    {"High Scores", "press High Scores...\n"},
    {"About", "press Help...\n"},
    {"rules page", "press Help...\npress Instructions >>\n"},
    {"example page", "press Help...\npress Instructions >>\npress Next >>\n"},
    {"tips page", "press Help...\npress Instructions >>\npress Next >>\npress Next >>\n"},
};

TEST_F(KeyboardScenario, EscapeInAFullScreenDialogIsItsOk) {
    for (const DialogCase& c : kDialogs) {
        SCOPED_TRACE(c.name);
        RunResult open = scenario_.Run(std::string(c.opening) + "dump\n");
        RunResult byOk = scenario_.Run(std::string(c.opening) + "wait 1000\npress ok\ndump\n");
        // The file has to be read before SetUp writes the starting record over it.
        const std::vector<uint8_t> storedByOk = StoredFile();
        // Escape starts from the same settings and random values as the "ok" run; otherwise what
        // "ok" stored could alter the second trace.
        SetUp();
        RunResult byEscape =
            scenario_.Run(std::string(c.opening) + "wait 1000\nkey escape\ndump\n");
        ASSERT_EQ(byEscape.exitCode, 0) << byEscape.standardError;
        // Equal traces alone would also pass if both ways left the dialog open, so the active
        // window must differ from the one seen just after opening.
        EXPECT_NE(ActiveLine(byEscape.Dump(0)), ActiveLine(open.Dump(0)))
            << "Escape left the dialog open";
        EXPECT_EQ(byEscape.trace, byOk.trace);
        EXPECT_EQ(StoredFile(), storedByOk);
        SetUp();
    }
}

TEST_F(KeyboardScenario, EscapeInAQuestionBoxAnswersNo) {
    RunResult run = scenario_.Run("press Game\npress Exit\nkey escape\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    // 7 is the Windows result for No.
    EXPECT_EQ(run.Events("msgbox-result 7").size(), 1u);
    EXPECT_EQ(ActiveLine(run.Dump(0)).rfind("PELLISAN ", 0), 0u);
}

TEST_F(KeyboardScenario, CtrlQEndsTheProgramWithZeroFromAnywhere) {
    const PaperBoard board = FirstBoard();
    std::optional<std::vector<Move>> win = FindWinningSequence(board);
    ASSERT_TRUE(win);
    // This string has to outlive the loop below, because the case added for it keeps only a
    // pointer to its text.
    const std::string toNameDialog = PlayMoves(geometry_, *win) + "press OK\n";
    std::vector<DialogCase> places(std::begin(kDialogs), std::end(kDialogs));
    places.push_back({"the name dialog", toNameDialog.c_str()});
    places.push_back({"the board", ""});
    places.push_back({"the Game menu", "press Game\n"});
    // The first key shows the cursor, the first Enter selects the tile and the second Enter opens
    // its popup.
    places.push_back({"the tile popup", "key right\nkey enter\nkey enter\n"});
    places.push_back({"the exit box", "press Game\npress Exit\n"});
    for (const DialogCase& c : places) {
        SCOPED_TRACE(c.name);
        RunResult run = scenario_.Run(std::string(c.opening) + "key ctrl+q\nwait 1000\ndump\n");
        EXPECT_EQ(run.exitCode, 0) << run.standardError;
        // The script still holds a wait and a dump after Ctrl+Q, so a dump in the trace would mean
        // that the program carried on.
        EXPECT_TRUE(run.Events("dump").empty()) << "the program went on after Ctrl+Q";
        // Asserted first because back() on an empty trace is undefined.
        ASSERT_FALSE(run.trace.empty());
        EXPECT_NE(run.trace.back().find(" exit 0"), std::string::npos) << run.trace.back();
    }
}

TEST_F(KeyboardScenario, TabMovesTheFocusAndSpaceTogglesACheckBox) {
    // Dumps 0 to 2 follow the focus from its start, one step forward and one step back. Dumps 3
    // and 4 show the check box after the tap and after Space.
    RunResult run = scenario_.Run(
        "press Game Options...\ndump\nkey tab\ndump\nkey shift+tab\ndump\n"
        "press Tile Tap\ndump\nkey space\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    auto focusedLine = [](const std::vector<std::string>& dump) {
        for (const std::string& line : dump) {
            if (line.find(" focused") != std::string::npos) {
                return line;
            }
        }
        return std::string();
    };
    auto checked = [](const std::string& line) {
        // The leading space keeps a longer word that merely ends in "checked" from matching.
        return line.find(" checked") != std::string::npos;
    };
    const std::string first = focusedLine(run.Dump(0));
    EXPECT_NE(focusedLine(run.Dump(1)), first);
    EXPECT_EQ(focusedLine(run.Dump(2)), first);
    const std::string tapped = focusedLine(run.Dump(3));
    ASSERT_NE(tapped.find("\"Tile Tap\""), std::string::npos) << tapped;
    const std::string toggled = focusedLine(run.Dump(4));
    ASSERT_NE(toggled.find("\"Tile Tap\""), std::string::npos) << toggled;
    // Only a change is required, so the test does not depend on the state the tap left. The two
    // label checks above make sure that both lines describe the same box.
    EXPECT_NE(checked(toggled), checked(tapped));
}

}  // namespace
}  // namespace ce::test
