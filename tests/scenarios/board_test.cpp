// SPDX-License-Identifier: MIT
// The board on screen: the first deal of each layout, selections, removal with gravity, undo,
// hints and the status boxes, played by pen on the real program.
#include <gtest/gtest.h>

#include <map>

#include "scenarios/game_fixture.h"

namespace ce::test {
namespace {

class BoardScenario : public ::testing::Test {
protected:
    // Starts a game of the layout and skill, and shoots the first screen.
    RunResult Start(int layout, int skill, const std::string& more = "") {
        geometry_ = layout == 0 ? BoardGeometry::Small() : BoardGeometry::Large();
        scenario_.WriteDeviceFile("Windows/pellisan.cfg",
                                  SettingsBytes(SettingsRecord(layout, skill)));
        scenario_.SetRandom(KnownRandomValues(7));
        return scenario_.Run("shot start.png\ndump\n" + more);
    }
    Image Shot(const std::string& name) { return ReadPng(scenario_.Folder() / name); }
    PaperBoard Board(const std::string& name) {
        return BoardFromShot(reader_, Shot(name), geometry_);
    }

    Scenario scenario_;
    BoardReader reader_;
    BoardGeometry geometry_ = BoardGeometry::Large();
};

struct FirstDeal {
    int layout;
    int skill;
    int kinds;
    int copies;
    const char* dealtCount;
};

TEST_F(BoardScenario, FirstDealShowsEveryFaceItsNumberOfTimes) {
    const FirstDeal deals[] = {{0, 0, 12, 6, "072  "},
                               {0, 1, 18, 4, "072  "},
                               {1, 0, 18, 8, "144  "},
                               {1, 1, 24, 6, "144  "},
                               {1, 2, 36, 4, "144  "}};
    for (const FirstDeal& deal : deals) {
        SCOPED_TRACE(testing::Message() << "layout " << deal.layout << " skill " << deal.skill);
        RunResult run = Start(deal.layout, deal.skill, "wait 1000\ndump\n");
        ASSERT_EQ(run.exitCode, 0) << run.standardError;
        std::map<int, int> counts;
        for (int face : Board("start.png").faces) {
            counts[face]++;
        }
        EXPECT_EQ(counts.count(-1), 0u) << "a playable cell shows no face";
        EXPECT_EQ(static_cast<int>(counts.size()), deal.kinds);
        for (auto [face, count] : counts) {
            EXPECT_LT(face, deal.kinds);
            EXPECT_EQ(count, deal.copies) << "face " << face;
        }
        EXPECT_EQ(ButtonText(run.Dump(0), 40048), "0000  ");
        EXPECT_EQ(ButtonText(run.Dump(0), 1099), "144  ");
        EXPECT_EQ(ButtonText(run.Dump(1), 40048), "0001  ");
        EXPECT_EQ(ButtonText(run.Dump(1), 1099), deal.dealtCount);
    }
}

TEST_F(BoardScenario, SmallBoardBorderShowsTheRims) {
    ASSERT_EQ(Start(0, 1).exitCode, 0);
    Image shot = Shot("start.png");
    using Kind = CellPicture::Kind;
    // The far border column (10) and row (9): rims of the last column and row of tiles.
    EXPECT_EQ(reader_.Read(shot, geometry_, 10, 1), (CellPicture{Kind::Edge, 4}));
    EXPECT_EQ(reader_.Read(shot, geometry_, 10, 5), (CellPicture{Kind::Edge, 6}));
    EXPECT_EQ(reader_.Read(shot, geometry_, 1, 9), (CellPicture{Kind::Edge, 1}));
    EXPECT_EQ(reader_.Read(shot, geometry_, 4, 9), (CellPicture{Kind::Edge, 3}));
    EXPECT_EQ(reader_.Read(shot, geometry_, 10, 9), (CellPicture{Kind::Edge, 2}));
}

// The first pair on the board whose two tiles stand in one column with a tile between them.
static std::optional<Move> ColumnPairWithTilesBetween(const PaperBoard& board) {
    for (const Move& move : board.ValidMoves()) {
        if (move.firstCol == move.secondCol && std::abs(move.firstRow - move.secondRow) > 1) {
            return move;
        }
    }
    return std::nullopt;
}

static std::optional<Move> PairAcrossColumns(const PaperBoard& board) {
    for (const Move& move : board.ValidMoves()) {
        if (move.firstCol != move.secondCol) {
            return move;
        }
    }
    return std::nullopt;
}

TEST_F(BoardScenario, PairsGoAndTheTilesAboveDrop) {
    ASSERT_EQ(Start(1, 1).exitCode, 0);
    PaperBoard board = Board("start.png");
    std::optional<Move> column = ColumnPairWithTilesBetween(board);
    ASSERT_TRUE(column);
    PaperBoard afterColumn = board.After(*column);
    std::optional<Move> across = PairAcrossColumns(afterColumn);
    ASSERT_TRUE(across);

    RunResult run = Start(1, 1,
                          PlayMoves(geometry_, {*column}) + "shot column.png\ndump\n" +
                              PlayMoves(geometry_, {*across}) + "shot across.png\n");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(Board("column.png").faces, afterColumn.faces);
    EXPECT_EQ(Board("across.png").faces, afterColumn.After(*across).faces);
    EXPECT_EQ(ButtonText(run.Dump(1), 1099), "142  ");
    // Each removed tile's column now starts one row lower: its top cell shows edge pieces.
    Image shot = Shot("column.png");
    EXPECT_EQ(reader_.Read(shot, geometry_, column->firstCol, 1).kind, CellPicture::Kind::Edge);
    EXPECT_EQ(reader_.Read(shot, geometry_, column->firstCol, 2).kind, CellPicture::Kind::Edge);
}

TEST_F(BoardScenario, SelectionMovesAndThePopupOpensOnTheSelectedTile) {
    ASSERT_EQ(Start(1, 1).exitCode, 0);
    PaperBoard board = Board("start.png");
    // Two tiles that don't pair: different faces in the bottom row's first two columns, or
    // the first tile whose face differs from cell (1, 12).
    int other = 2;
    while (board.At(other, 12) == board.At(1, 12)) {
        ++other;
    }
    RunResult run =
        Start(1, 1,
              TapCell(geometry_, 1, 12) + "shot first.png\n" + TapCell(geometry_, other, 12) +
                  "shot moved.png\n" + TapCell(geometry_, other, 12) + "dump\nshot popup.png\n" +
                  "press Deselect\nshot deselected.png\n");
    ASSERT_EQ(run.exitCode, 0);
    using Kind = CellPicture::Kind;
    EXPECT_EQ(reader_.Read(Shot("first.png"), geometry_, 1, 12).kind, Kind::InvertedFace);
    EXPECT_EQ(reader_.Read(Shot("moved.png"), geometry_, 1, 12).kind, Kind::Face);
    EXPECT_EQ(reader_.Read(Shot("moved.png"), geometry_, other, 12).kind, Kind::InvertedFace);
    EXPECT_EQ(reader_.Read(Shot("deselected.png"), geometry_, other, 12).kind, Kind::Face);
    std::vector<std::string> dump = run.Dump(1);
    EXPECT_NE(EntryLine(dump, "Menu", 0), "") << "the popup is open";
    EXPECT_NE(EntryLine(dump, "MenuItem", 40061).find("disabled"), std::string::npos);
    EXPECT_EQ(EntryLine(dump, "MenuItem", 40080).find("disabled"), std::string::npos);
    // Two taps on a tile, then one on another: the select and the move each sound a tap; the
    // popup tap is silent.
    EXPECT_EQ(run.Events("sound \"\\\\Windows\\\\zidide_tiletap.wav\"").size(), 2u);
}

TEST_F(BoardScenario, UndoGivesBackTheEarlierBoardExactly) {
    ASSERT_EQ(Start(1, 1).exitCode, 0);
    std::optional<Move> column = ColumnPairWithTilesBetween(Board("start.png"));
    ASSERT_TRUE(column);
    RunResult run =
        Start(1, 1,
              PlayMoves(geometry_, {*column}) + "press Game\ndump\nkey escape\n" +
                  "press Game\npress Undo\nshot undone.png\npress Game\ndump\n" + "key escape\n");
    ASSERT_EQ(run.exitCode, 0);
    Image before = Shot("start.png");
    Image after = Shot("undone.png");
    // The board area (above the menu bar) is the same pixel for pixel.
    for (int y = 26; y < 294; ++y) {
        for (int x = 0; x < 240; ++x) {
            ASSERT_EQ(before.At(x, y), after.At(x, y)) << "at " << x << "," << y;
        }
    }
    EXPECT_EQ(EntryLine(run.Dump(1), "MenuItem", 40054).find("disabled"), std::string::npos);
    EXPECT_NE(EntryLine(run.Dump(2), "MenuItem", 40054).find("disabled"), std::string::npos);
}

// The pair a hint shows on a board without a selection: the first tile in column order with
// a partner, and its nearest partner above, below, left, right, then diagonally.
static Move ExpectedHint(const PaperBoard& board) {
    for (int col = 1; col <= board.cols; ++col) {
        for (int row = 1; row <= board.rows; ++row) {
            int face = board.At(col, row);
            if (face < 0) {
                continue;
            }
            auto same = [&](int c, int r) {
                return c >= 1 && r >= 1 && c <= board.cols && r <= board.rows &&
                       board.At(c, r) == face;
            };
            for (int r = row - 1; r >= 1; --r) {
                if (same(col, r))
                    return {col, row, col, r};
            }
            for (int r = row + 1; r <= board.rows; ++r) {
                if (same(col, r))
                    return {col, row, col, r};
            }
            for (int c = col - 1; c >= 1; --c) {
                if (same(c, row))
                    return {col, row, c, row};
            }
            for (int c = col + 1; c <= board.cols; ++c) {
                if (same(c, row))
                    return {col, row, c, row};
            }
            const int diagonals[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
            for (const auto& d : diagonals) {
                if (same(col + d[0], row + d[1]))
                    return {col, row, col + d[0], row + d[1]};
            }
        }
    }
    return {};
}

TEST_F(BoardScenario, HintMarksThePairAndCostsSixtySecondsOnce) {
    ASSERT_EQ(Start(1, 1).exitCode, 0);
    Move hint = ExpectedHint(Board("start.png"));
    RunResult run = Start(1, 1,
                          "press Game\npress Hint\nshot hint.png\npress Game\npress Hint\n"
                          "wait 1000\ndump\n");
    ASSERT_EQ(run.exitCode, 0);
    Image shot = Shot("hint.png");
    using Kind = CellPicture::Kind;
    int inverted = 0;
    for (int col = 1; col <= geometry_.cols; ++col) {
        for (int row = 1; row <= geometry_.rows; ++row) {
            inverted += reader_.Read(shot, geometry_, col, row).kind == Kind::InvertedFace;
        }
    }
    EXPECT_EQ(inverted, 2);
    EXPECT_EQ(reader_.Read(shot, geometry_, hint.firstCol, hint.firstRow).kind, Kind::InvertedFace);
    EXPECT_EQ(reader_.Read(shot, geometry_, hint.secondCol, hint.secondRow).kind,
              Kind::InvertedFace);
    EXPECT_EQ(ButtonText(run.Dump(1), 40048), "0061  ");
}

}  // namespace
}  // namespace ce::test
