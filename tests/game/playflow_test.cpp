// SPDX-License-Identifier: MIT
// The play flow through the core alone: whole games played to a win and to a loss, checked
// move by move against an independent paper model of the rules; the tap states; and Hint,
// Deselect and Undo with the marks they report.
#include "game/playflow.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine_support.h"
#include "game/board.h"
#include "game/match.h"
#include "support/solver.h"

using namespace engine_test;
using ce::test::Move;
using ce::test::PaperBoard;

namespace {

// Copies only the playable cells: columns 0 and Cols - 1 and rows 0 and Rows - 1 are border, so an
// 11x10 board gives a 9x8 paper board with 72 faces. The faces go in column by column, each from
// the top down. PlayMoves compares this vector as a whole with the model's own, so the order of
// the two loops matters.
PaperBoard OnPaper(const sBoard& board) {
    PaperBoard paper{board.Cols - 2, board.Rows - 2, {}};
    for (int32_t col = 1; col <= paper.cols; ++col) {
        for (int32_t row = 1; row <= paper.rows; ++row) {
            const sBoardCell& cell = board.At(col, row);
            // Occupied decides whether a cell is empty; what its Face holds then does not matter,
            // because -1 stands for every empty cell.
            paper.faces.push_back(cell.Occupied ? cell.Face : -1);
        }
    }
    return paper;
}

// Plays `moves` by taps, each pair's first tile then its second, and checks every result:
// the first tap selects, the second removes the pair with the event `lastEvent` on the last
// move and Paired before it, and the board matches the paper model after every move.
void PlayMoves(sBoard& board, const std::vector<Move>& moves, PlayEvent lastEvent) {
    // Read from the board only once, before the first tap. From here on the paper moves by After
    // alone, so a wrong removal on the board cannot find its way into the expected faces.
    PaperBoard paper = OnPaper(board);
    for (size_t i = 0; i < moves.size(); ++i) {
        const Move& move = moves[i];
        const std::string where = "move " + std::to_string(i);
        const sPlayResult first = TapTile(board, {move.firstCol, move.firstRow});
        // A failed ASSERT leaves only this helper, not the test that called it; the caller's own
        // checks after PlayMoves still run.
        ASSERT_EQ(first.Event, PlayEvent::Selected) << where;
        EXPECT_EQ(first.Marked, (sBoardPos{move.firstCol, move.firstRow})) << where;

        const sPlayResult second = TapTile(board, {move.secondCol, move.secondRow});
        // Only the last pair may end the game. With three moves, i = 0 and 1 expect Paired and i =
        // 2 expects `lastEvent`; Won or Lost one move early fails here.
        const PlayEvent expected = i + 1 == moves.size() ? lastEvent : PlayEvent::Paired;
        ASSERT_EQ(second.Event, expected) << where;
        EXPECT_GT(second.Touched.Count, 0) << where;
        EXPECT_EQ(second.Marked, NO_POS) << where;
        EXPECT_FALSE(board.HasSelection()) << where;
        EXPECT_TRUE(board.UndoAvailable) << where;
        paper = paper.After(move);
        // Fatal, unlike the count below: once the faces differ, the coordinates of the remaining
        // moves no longer name the tiles they were found for.
        ASSERT_EQ(OnPaper(board).faces, paper.faces) << where;
        EXPECT_EQ(board.TilesLeft, paper.TilesLeft()) << where;
    }
}

// The arguments of one DealWith call. A case always gives the same deal, so the win test and the
// loss test start from the same boards.
struct WholeGameCase {
    int32_t layout;
    int32_t skill;
    uint32_t seed;
};

// Deals that the paper model clears quickly, on both layouts.
const WholeGameCase WholeGames[] = {{0, 0, 3}, {0, 1, 4}, {0, 2, 4}, {1, 0, 2}, {1, 1, 3}};

TEST(PlayFlow, WholeGamesPlayToAWin) {
    for (const WholeGameCase& c : WholeGames) {
        sBoard board;
        DealWith(board, c.layout, c.skill, c.seed);
        // The search works on the paper copy, so the sequence does not depend on the game's own
        // match or removal code. An empty optional means that none was found, and the ASSERT stops
        // before it is dereferenced.
        const std::optional<std::vector<Move>> win = ce::test::FindWinningSequence(OnPaper(board));
        ASSERT_TRUE(win) << "seed " << c.seed;
        PlayMoves(board, *win, PlayEvent::Won);
        EXPECT_EQ(board.TilesLeft, 0);
    }
}

TEST(PlayFlow, WholeGamesPlayToALoss) {
    for (const WholeGameCase& c : WholeGames) {
        sBoard board;
        DealWith(board, c.layout, c.skill, c.seed);
        // A losing sequence ends with tiles on the board that no longer form a pair. The checks
        // after PlayMoves confirm both halves of that on the real board, beside the Lost event.
        const std::optional<std::vector<Move>> loss = ce::test::FindLosingSequence(OnPaper(board));
        ASSERT_TRUE(loss) << "seed " << c.seed;
        PlayMoves(board, *loss, PlayEvent::Lost);
        EXPECT_GT(board.TilesLeft, 0);
        EXPECT_FALSE(HasAnyMove(board));
    }
}

// A full Small board without any pair: along a column faces step by 7, along a row by 5, to
// a diagonal neighbour by 12 or 2, never by a multiple of 36. Then two pairs: (2, 3) with
// (2, 7) in one column, and (6, 5) with (7, 6) on a diagonal; (3, 5), a knight's move from
// (2, 3), gets its face too but pairs with nothing.
class PlayFlowBoard : public ::testing::Test {
protected:
    void SetUp() override {
        // Starting from a fresh sBoard also drops any selection, shown hint and undo record, which
        // matters to the test that calls SetUp again between its cases.
        board = sBoard{};
        ClearBoard(board, 11, 10);
        for (int32_t col = 1; col <= 9; ++col) {
            for (int32_t row = 1; row <= 8; ++row) {
                PlaceTile(board, col, row, (col * 5 + row * 7) % 36);
            }
        }
        // Worked out: (2, 3) has (10 + 21) % 36 = 31, and (2, 7) changes from 23 to 31; (6, 5) has
        // 65 % 36 = 29, and (7, 6) changes from 5 to 29; (3, 5) changes from 14 to 31.
        board.At(2, 7).Face = board.At(2, 3).Face;
        board.At(7, 6).Face = board.At(6, 5).Face;
        board.At(3, 5).Face = board.At(2, 3).Face;
        // Set by hand to 9 columns times 8 rows; the tests count down from it, to 70 after one
        // pair.
        board.TilesLeft = 72;
    }

    sBoard board;
    int32_t clock = 100;
};

TEST_F(PlayFlowBoard, TapsMoveThroughTheTapStates) {
    struct TapStep {
        const char* name;
        sBoardPos tile;
        PlayEvent event;
        sBoardPos marked;
        sBoardPos unmarked;
        sBoardPos selection;
    };
    // The steps share one board, so each starts from the selection that the step before it left,
    // and their order cannot change. From (3, 5) to (2, 7) is again a knight's move between equal
    // faces, hence Moved; only (2, 3) after (2, 7) makes the pair.
    const TapStep steps[] = {
        {"a tap on no tile", NO_POS, PlayEvent::Nothing, NO_POS, NO_POS, NO_POS},
        {"a first tile", {4, 4}, PlayEvent::Selected, {4, 4}, NO_POS, {4, 4}},
        {"the selected tile again", {4, 4}, PlayEvent::OnSelectedTile, NO_POS, NO_POS, {4, 4}},
        {"a tap on no tile keeps the selection",
         NO_POS,
         PlayEvent::Nothing,
         NO_POS,
         NO_POS,
         {4, 4}},
        {"another face", {2, 3}, PlayEvent::Moved, {2, 3}, {4, 4}, {2, 3}},
        {"the same face a knight's move away", {3, 5}, PlayEvent::Moved, {3, 5}, {2, 3}, {3, 5}},
        {"back to the column pair", {2, 7}, PlayEvent::Moved, {2, 7}, {3, 5}, {2, 7}},
        {"its partner", {2, 3}, PlayEvent::Paired, NO_POS, NO_POS, NO_POS},
    };
    for (const TapStep& step : steps) {
        const sPlayResult result = TapTile(board, step.tile);
        EXPECT_EQ(result.Event, step.event) << step.name;
        EXPECT_EQ(result.Marked, step.marked) << step.name;
        EXPECT_EQ(result.Unmarked, step.unmarked) << step.name;
        EXPECT_EQ((sBoardPos{board.SelCol, board.SelRow}), step.selection) << step.name;
        EXPECT_FALSE(result.HintTakenDown) << step.name;
    }
    EXPECT_EQ(board.TilesLeft, 70);
    // The last tap is recorded as Tapped and the earlier selection as Selected, with the rows they
    // had before gravity moved the column.
    EXPECT_EQ(board.UndoRecord.TappedCol, 2);
    EXPECT_EQ(board.UndoRecord.TappedRow, 3);
    EXPECT_EQ(board.UndoRecord.SelectedRow, 7);
}

TEST_F(PlayFlowBoard, EveryTapTakesAShownHintDownFirst) {
    for (const sBoardPos tile : {NO_POS, sBoardPos{8, 8}}) {
        // This can succeed in the second round only because the tap of the first took the hint
        // down; while a hint is shown, ShowHint answers Nothing.
        ASSERT_EQ(ShowHint(board, clock).Event, PlayEvent::HintShown);
        const sPlayResult result = TapTile(board, tile);
        EXPECT_TRUE(result.HintTakenDown);
        EXPECT_EQ(result.HintTile, (sBoardPos{2, 3}));
        EXPECT_EQ(result.HintPartner, (sBoardPos{2, 7}));
        EXPECT_FALSE(board.HintShown);
        EXPECT_EQ(result.Event, tile == NO_POS ? PlayEvent::Nothing : PlayEvent::Selected);
        Deselect(board);
    }
}

TEST_F(PlayFlowBoard, HintMarksAPairFromTheSelectionOrTheFirstInColumnOrder) {
    struct HintCase {
        const char* name;
        sBoardPos selected;
        sBoardPos tile;
        sBoardPos partner;
    };
    // A selected tile with a partner goes before column order: with (7, 6) selected the hint
    // starts there, although (2, 3) comes first on the board. A selection without a partner falls
    // back to the search of the whole board.
    const HintCase cases[] = {
        {"nothing selected", NO_POS, {2, 3}, {2, 7}},
        {"a selected tile with a partner", {7, 6}, {7, 6}, {6, 5}},
        {"a selected tile without a partner", {4, 4}, {2, 3}, {2, 7}},
    };
    for (const HintCase& c : cases) {
        SetUp();
        // SetUp rebuilds the board but leaves the clock alone. Without this line the second case
        // would start at 160 and end at 220.
        clock = 100;
        TapTile(board, c.selected);
        const sPlayResult result = ShowHint(board, clock);
        EXPECT_EQ(result.Event, PlayEvent::HintShown) << c.name;
        // A hint replaces the selection, so the tile to unmark comes back in the same result; it
        // is NO_POS when nothing was selected.
        EXPECT_EQ(result.Unmarked, c.selected) << c.name;
        EXPECT_EQ(result.HintTile, c.tile) << c.name;
        EXPECT_EQ(result.HintPartner, c.partner) << c.name;
        EXPECT_FALSE(board.HasSelection()) << c.name;
        EXPECT_EQ(clock, 160) << c.name;
        EXPECT_EQ(ShowHint(board, clock).Event, PlayEvent::Nothing) << "a second hint";
        EXPECT_EQ(clock, 160) << "a second hint is free";
    }
}

TEST_F(PlayFlowBoard, TheHintPenaltyStopsAtTheClockLimit) {
    // Start and end of the clock for a penalty of 60: 9939 + 60 lands exactly on 9999, while 9940
    // + 60 would be 10000 and is held at 9999.
    const int32_t cases[][2] = {{9000, 9060}, {9939, 9999}, {9940, 9999}, {9999, 9999}};
    for (const auto& c : cases) {
        // Takes down the hint of the round before; otherwise ShowHint would answer Nothing and
        // leave the clock where it was.
        TapTile(board, NO_POS);
        clock = c[0];
        ShowHint(board, clock);
        EXPECT_EQ(clock, c[1]) << "from " << c[0];
    }
}

TEST_F(PlayFlowBoard, AHintOnABoardWithoutAPairMarksNothingAndCostsNothing) {
    // Puts the fill pattern's own faces back, 23 at (2, 7) and 5 at (7, 6). (3, 5) still shares
    // face 31 with (2, 3), but a knight's move apart they are no pair.
    board.At(2, 7).Face = (2 * 5 + 7 * 7) % 36;
    board.At(7, 6).Face = (7 * 5 + 6 * 7) % 36;
    TapTile(board, {4, 4});
    const sPlayResult result = ShowHint(board, clock);
    EXPECT_EQ(result.Event, PlayEvent::Nothing);
    // Event is Nothing, yet the selection was taken down, so a caller has to look at Unmarked
    // whatever the event says.
    EXPECT_EQ(result.Unmarked, (sBoardPos{4, 4})) << "the selection taken down stays down";
    EXPECT_FALSE(board.HintShown);
    EXPECT_FALSE(board.HasSelection());
    EXPECT_EQ(clock, 100);
}

TEST_F(PlayFlowBoard, DeselectReportsTheTileItUnmarks) {
    EXPECT_EQ(Deselect(board).Event, PlayEvent::Nothing);
    TapTile(board, {5, 5});
    const sPlayResult result = Deselect(board);
    EXPECT_EQ(result.Event, PlayEvent::Deselected);
    EXPECT_EQ(result.Unmarked, (sBoardPos{5, 5}));
    EXPECT_FALSE(board.HasSelection());
}

TEST_F(PlayFlowBoard, UndoPutsThePairBackOnceAndTakesTheMarksDown) {
    EXPECT_EQ(UndoMove(board).Event, PlayEvent::Nothing) << "nothing to undo yet";
    const BoardSnapshot before = TakeSnapshot(board);
    TapTile(board, {6, 5});
    ASSERT_EQ(TapTile(board, {7, 6}).Event, PlayEvent::Paired);
    // Three steps between the pair and its undo: this tap selects, the hint takes that selection
    // down, and the next tap takes the hint down and selects (5, 5). None of them may use up the
    // undo record.
    TapTile(board, {4, 4});
    ShowHint(board, clock);
    TapTile(board, {5, 5});

    const sPlayResult result = UndoMove(board);
    EXPECT_EQ(result.Event, PlayEvent::Undone);
    EXPECT_EQ(result.Unmarked, (sBoardPos{5, 5}));
    EXPECT_FALSE(result.HintTakenDown) << "the tap took the hint down already";
    EXPECT_GT(result.Touched.Count, 0);
    ExpectBoardEquals(board, before);
    EXPECT_EQ(board.TilesLeft, 72);
    EXPECT_FALSE(board.UndoAvailable);
    EXPECT_FALSE(board.HasSelection());
    EXPECT_EQ(UndoMove(board).Event, PlayEvent::Nothing) << "one level of undo";

    // The same pair can be taken again because the undo brought both tiles back to their cells.
    // This time the hint is still up when the undo comes, so UndoMove itself has to take it down
    // and report it.
    TapTile(board, {6, 5});
    TapTile(board, {7, 6});
    ShowHint(board, clock);
    const sPlayResult withHint = UndoMove(board);
    EXPECT_TRUE(withHint.HintTakenDown);
    EXPECT_FALSE(board.HintShown);
    ExpectBoardEquals(board, before);
}

}  // namespace
