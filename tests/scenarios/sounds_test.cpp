// SPDX-License-Identifier: MIT
// The game sounds on the real program: which moments of play sound which file, in order, and
// how Mute and each event's switch in the settings file silence them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "scenarios/options_fixture.h"

namespace ce::test {
namespace {

// A Small board at Hard (36 faces, two of each) laid out by the random values: every tile
// takes a column value, a row value and a face value, each aimed at an empty cell and a face
// still in the pool. In the first four rows face (r-1)*9 + (c-1) stands at (c, r); its twin
// stands four rows lower and one column to the right, so no pair is in line.
std::vector<int> FacesWithoutAPair() {
    PaperBoard board{9, 8, std::vector<int>(72, -1)};
    for (int col = 1; col <= 9; ++col) {
        for (int row = 1; row <= 4; ++row) {
            int face = (row - 1) * 9 + (col - 1);
            board.faces[(col - 1) * 8 + row - 1] = face;
            board.faces[(col % 9) * 8 + row + 3] = face;
        }
    }
    return board.faces;
}

std::vector<uint32_t> DealValues(const std::vector<int>& faces) {
    std::vector<uint32_t> values;
    for (int col = 1; col <= 9; ++col) {
        for (int row = 1; row <= 8; ++row) {
            values.push_back(static_cast<uint32_t>(col - 1));
            values.push_back(static_cast<uint32_t>(row - 1));
            values.push_back(static_cast<uint32_t>(faces[(col - 1) * 8 + row - 1]));
        }
    }
    return values;
}

TEST(SoundsScenario, OneNewGameSoundPerGameHoweverManyDeals) {
    std::vector<int> noPair = FacesWithoutAPair();
    ASSERT_TRUE((PaperBoard{9, 8, noPair}.ValidMoves().empty()));
    // The same board with the twins of faces 0 and 8 swapped: 0 now pairs in column 1.
    std::vector<int> onePair = noPair;
    std::swap(onePair[4], onePair[12]);
    ASSERT_EQ((PaperBoard{9, 8, onePair}.ValidMoves().size()), 1u);

    struct Case {
        const char* what;
        std::vector<std::vector<int>> crafted;
        bool shownIsCrafted;
    };
    const Case cases[] = {
        {"a board with one pair is kept", {onePair}, true},
        {"two boards without a pair are dealt again", {noPair, noPair}, false},
    };
    const std::string newGame = SoundLine(DefaultPath(SOUND_NEW_GAME));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario scenario;
        StoreRecord(scenario, SettingsRecord(0, 2));
        std::vector<uint32_t> values;
        for (const std::vector<int>& faces : c.crafted) {
            std::vector<uint32_t> deal = DealValues(faces);
            values.insert(values.end(), deal.begin(), deal.end());
        }
        std::vector<uint32_t> rest = KnownRandomValues(5);
        values.insert(values.end(), rest.begin(), rest.end());
        scenario.SetRandom(values);
        RunResult run = scenario.Run("shot start.png\nwait 1000\ndump\npress New Game\n");
        ASSERT_EQ(run.exitCode, 0) << run.standardError;
        EXPECT_EQ(run.Events("sound "), (std::vector<std::string>{newGame, newGame}));

        BoardReader reader;
        PaperBoard shown =
            BoardFromShot(reader, ReadPng(scenario.Folder() / "start.png"), BoardGeometry::Small());
        EXPECT_EQ(shown.TilesLeft(), 72);
        EXPECT_FALSE(shown.ValidMoves().empty());
        EXPECT_EQ(shown.faces == c.crafted.back(), c.shownIsCrafted);
        EXPECT_EQ(ButtonText(run.Dump(0), 1099), "072  ");
        EXPECT_EQ(ButtonText(run.Dump(0), 40048), "0001  ");
    }
}

class PlaySoundsScenario : public ::testing::Test {
protected:
    // Small Normal with three stored times of one second, so that no finishing time is a best
    // time and no name dialog opens.
    static sHSTable FullTables() {
        sHSTable record = SettingsRecord(0, 1);
        for (int place = 0; place < 3; ++place) {
            lstrcpyW(record.TableRecords[3].Time[place], u"   1");
            lstrcpyW(record.TableRecords[3].Name[place], u"Quick");
        }
        return record;
    }
    PaperBoard FirstBoard(Scenario& scenario) {
        StoreRecord(scenario, FullTables());
        scenario.SetRandom(KnownRandomValues(11));
        RunResult run = scenario.Run("shot start.png\n");
        EXPECT_EQ(run.exitCode, 0) << run.standardError;
        return BoardFromShot(reader_, ReadPng(scenario.Folder() / "start.png"), geometry_);
    }

    BoardReader reader_;
    BoardGeometry geometry_ = BoardGeometry::Small();
};

// Two tiles of one face that the match rule refuses: neither in one column or row nor
// diagonal neighbours.
std::optional<Move> RefusedPair(const PaperBoard& board) {
    for (int a = 0; a < board.cols * board.rows; ++a) {
        for (int b = a + 1; b < board.cols * board.rows; ++b) {
            int c1 = a / board.rows + 1, r1 = a % board.rows + 1;
            int c2 = b / board.rows + 1, r2 = b % board.rows + 1;
            bool inLine =
                c1 == c2 || r1 == r2 || (std::abs(c1 - c2) == 1 && std::abs(r1 - r2) == 1);
            if (board.faces[a] >= 0 && board.faces[a] == board.faces[b] && !inLine) {
                return Move{c1, r1, c2, r2};
            }
        }
    }
    return std::nullopt;
}

TEST_F(PlaySoundsScenario, ATapSoundsOnlyWhereItSelectsATile) {
    Scenario scenario;
    PaperBoard board = FirstBoard(scenario);
    std::optional<Move> refused = RefusedPair(board);
    ASSERT_TRUE(refused);
    ASSERT_FALSE(board.ValidMoves().empty());
    Move pair = board.ValidMoves().front();
    PaperBoard after = board.After(pair);
    int emptyCol = pair.firstCol;
    ASSERT_LT(after.At(emptyCol, 1), 0);
    int other = 2;
    while (board.At(other, 8) == board.At(1, 8)) {
        ++other;
    }
    struct Step {
        std::string script;
        std::vector<SoundEvent> sounds;
    };
    const Step steps[] = {
        {TapCell(geometry_, 1, 8), {SOUND_TILE_TAP}},             // select
        {TapCell(geometry_, other, 8), {SOUND_TILE_TAP}},         // another face
        {TapCell(geometry_, other, 8) + "press Deselect\n", {}},  // the popup
        {TapCell(geometry_, refused->firstCol, refused->firstRow), {SOUND_TILE_TAP}},
        {TapCell(geometry_, refused->secondCol, refused->secondRow), {SOUND_TILE_TAP}},
        {TapCell(geometry_, refused->secondCol, refused->secondRow) + "press Deselect\n", {}},
        {"press Game\npress Hint\n", {}},
        {PlayMoves(geometry_, {pair}), {SOUND_TILE_TAP, SOUND_TILE_MATCH}},
        {TapCell(geometry_, emptyCol, 1), {}},  // an empty cell
        {"tap 10 150\ntap 230 280\n", {}},      // beside the board
        {"press Game\npress Undo\nwait 3000\n", {}},
    };
    std::string script;
    std::vector<std::string> expected = {SoundLine(DefaultPath(SOUND_NEW_GAME))};
    for (const Step& step : steps) {
        script += step.script;
        for (SoundEvent event : step.sounds) {
            expected.push_back(SoundLine(DefaultPath(event)));
        }
    }
    RunResult run = scenario.Run(script + "shot end.png\n");
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_TRUE(SameLines(run.Events("sound "), expected));
    // The undo put the pair back: the steps ran on the board they were chosen for.
    EXPECT_EQ(BoardFromShot(reader_, ReadPng(scenario.Folder() / "end.png"), geometry_).faces,
              board.faces);
}

struct Switches {
    const char* what;
    int mute;
    int off;           // an event switched off, or -1
    int missingEvent;  // an event whose path names no file, or -1
};

// A whole game won and one lost, with the switches of the settings file: each pair sounds a
// tap and a match, the last one a tap and the end of the game, and the next deal its own sound.
TEST_F(PlaySoundsScenario, AGameSoundsEachMomentItsSwitchesAllow) {
    const Switches cases[] = {
        {"all on", 0, -1, -1},
        {"muted", 1, -1, -1},
        {"New Game off", 0, SOUND_NEW_GAME, -1},
        {"Game Over off", 0, SOUND_GAME_OVER, -1},
        {"Board Clear off", 0, SOUND_BOARD_CLEAR, -1},
        {"Tile Tap off", 0, SOUND_TILE_TAP, -1},
        {"Tile Match off", 0, SOUND_TILE_MATCH, -1},
        {"a Tile Match path without a file", 0, -1, SOUND_TILE_MATCH},
    };
    Scenario scenario;
    PaperBoard board = FirstBoard(scenario);
    std::optional<std::vector<Move>> win = FindWinningSequence(board);
    std::optional<std::vector<Move>> loss = FindLosingSequence(board);
    ASSERT_TRUE(win) << "no winning sequence found for the known deal";
    ASSERT_TRUE(loss) << "no losing sequence found for the known deal";
    struct Game {
        const char* what;
        const std::vector<Move>& moves;
        SoundEvent end;
        std::string box;
    };
    const Game games[] = {
        {"won", *win, SOUND_BOARD_CLEAR, "msgbox \"You're a Winner!\""},
        {"lost", *loss, SOUND_GAME_OVER,
         "msgbox \"Sorry, you're finished!\" \"No more valid matches available.\" 0x0"},
    };
    for (const Switches& c : cases) {
        for (const Game& game : games) {
            SCOPED_TRACE(testing::Message() << c.what << ", " << game.what);
            sHSTable record = FullTables();
            record.Mute = static_cast<BYTE>(c.mute);
            if (c.off >= 0) {
                record.Sounds[c.off].Enabled = 0;
            }
            if (c.missingEvent >= 0) {
                SetPath(record, c.missingEvent, "\\Windows\\nothing.wav");
            }
            StoreRecord(scenario, record);
            // Five seconds of play: slower than the stored best times.
            RunResult run =
                scenario.Run("wait 5000\n" + PlayMoves(geometry_, game.moves) + "press OK\n");
            ASSERT_EQ(run.exitCode, 0) << run.standardError;

            std::vector<SoundEvent> moments = {SOUND_NEW_GAME};
            for (size_t move = 0; move + 1 < game.moves.size(); ++move) {
                moments.insert(moments.end(), {SOUND_TILE_TAP, SOUND_TILE_MATCH});
            }
            moments.insert(moments.end(), {SOUND_TILE_TAP, game.end, SOUND_NEW_GAME});
            std::vector<std::string> expected;
            for (SoundEvent event : moments) {
                if (c.mute || event == c.off) {
                    continue;
                }
                expected.push_back(event == c.missingEvent
                                       ? SoundLine("\\Windows\\nothing.wav", "missing")
                                       : SoundLine(DefaultPath(event)));
            }
            EXPECT_TRUE(SameLines(run.Events("sound "), expected));
            std::vector<std::string> boxes = run.Events("msgbox ");
            ASSERT_EQ(boxes.size(), 1u) << "a missing sound file raises no message";
            EXPECT_EQ(boxes[0].rfind(game.box, 0), 0u) << boxes[0];
            // Playing stores nothing but the finished game's count: the switches in the file
            // stay as they were.
            sHSTable stored = record;
            sHSTuple& table = stored.TableRecords[record.Skill * 2 + (record.Layout == 0 ? 1 : 0)];
            ++(game.end == SOUND_GAME_OVER ? table.GamesLost : table.GamesWon);
            EXPECT_TRUE(SameRecord(StoredRecord(scenario), stored));
        }
    }
}

}  // namespace
}  // namespace ce::test
