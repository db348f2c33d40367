// SPDX-License-Identifier: MIT
// Taps, Hint and Deselect on the program's board as the player sees them: the marks on the
// board surface, the clock's switch, the swallowed tap; and the ranking of a finishing time
// among the stored best times. Taps here never complete a pair or hit the selected tile:
// those reach the menu bar and the end of a game, which the scenario tests cover.
#include <gtest/gtest.h>

#include "app/game_end.h"
#include "app/mainwnd.h"
#include "app/play.h"
#include "app/render.h"
#include "engine_support.h"
#include "game/board.h"
#include "records/quenzolar.h"

using namespace engine_test;

namespace {

// A full Small board without any pair: along a column faces step by 7, along a row by 5, to
// a diagonal neighbour by 12 or 2, never by a multiple of 36.
int32_t PairFreeFace(int32_t col, int32_t row) {
    return (col * 5 + row * 7) % 36;
}

class PlayFlowTest : public BoardSurfaceTest {
protected:
    void SetUp() override {
        BoardSurfaceTest::SetUp();
        board = sBoard{};
        hGameWindow = nullptr;
        FileRecord.Mute = 1;
        ClearBoard(board, 11, 10);
        board.OriginX = 50;
        board.OriginY = 35;
        for (int32_t col = 1; col <= 9; ++col) {
            for (int32_t row = 1; row <= 8; ++row) {
                PlaceTile(board, col, row, PairFreeFace(col, row));
            }
        }
        // Two pairs: (2, 3) with (2, 7) in one column, and (6, 5) with (7, 6) on a diagonal.
        // (3, 5), a knight's move from (2, 3), gets its face too but pairs with nothing.
        board.At(2, 7).Face = board.At(2, 3).Face;
        board.At(7, 6).Face = board.At(6, 5).Face;
        board.At(3, 5).Face = board.At(2, 3).Face;
        SkipNextTap = 0;
        TimerValue = 100;
        TimerPaused = true;
        DrawBoard(hBoardDC, board);
    }

    sBoard& board = GameBoard;

    void ExpectMarked(std::initializer_list<sBoardPos> marked) {
        for (int32_t col = 1; col <= 9; ++col) {
            for (int32_t row = 1; row <= 8; ++row) {
                bool shouldBe = false;
                for (const sBoardPos& pos : marked) {
                    shouldBe = shouldBe || (pos.Col == col && pos.Row == row);
                }
                EXPECT_EQ(CellOnSurface(col, row),
                          shouldBe ? CellLooks::Inverted : CellLooks::Plain)
                    << "cell (" << col << ", " << row << ")";
            }
        }
    }
};

TEST_F(PlayFlowTest, ATapOnATileSelectsItAndLetsTheClockRun) {
    BoardTap(TapPoint(4, 4));
    EXPECT_FALSE(TimerPaused);
    EXPECT_EQ(board.SelCol, 4);
    EXPECT_EQ(board.SelRow, 4);
    ExpectMarked({{4, 4}});
}

TEST_F(PlayFlowTest, TapsThatNameNoTileChangeNothingButTheClock) {
    board.At(3, 1).Occupied = false;
    board.At(3, 1).Face = EMPTY_FACE;
    DrawBoard(hBoardDC, board);
    const LPARAM taps[] = {
        MAKELPARAM(10, 10),    // left of and above the board
        MAKELPARAM(205, 100),  // the far border column
        MAKELPARAM(100, 215),  // the far border row
        TapPoint(3, 1),        // an empty cell
        MAKELPARAM(0xFFFF, 0xFFFF),
    };
    for (const LPARAM tap : taps) {
        TimerPaused = true;
        BoardTap(tap);
        EXPECT_FALSE(TimerPaused);
        EXPECT_EQ(board.SelCol, NO_CELL);
    }
    ExpectMarked({});
}

TEST_F(PlayFlowTest, ATileThatDoesNotPairTakesOverTheSelection) {
    const sBoardPos taps[] = {
        {4, 4},  // another face
        {2, 3},
        {3, 5},  // the face of (2, 3), but a knight's move away
    };
    BoardTap(TapPoint(7, 2));
    for (const sBoardPos& tap : taps) {
        BoardTap(TapPoint(tap.Col, tap.Row));
        EXPECT_EQ(board.SelCol, tap.Col);
        EXPECT_EQ(board.SelRow, tap.Row);
        ExpectMarked({tap});
    }
}

TEST_F(PlayFlowTest, ASwallowedTapOnlyLetsTheClockRun) {
    HintCommand();
    ASSERT_TRUE(board.HintShown);
    SkipNextTap = 1;
    TimerPaused = true;
    BoardTap(TapPoint(4, 4));
    EXPECT_EQ(SkipNextTap, 0);
    EXPECT_FALSE(TimerPaused);
    EXPECT_TRUE(board.HintShown) << "the hint stays shown";
    EXPECT_EQ(board.SelCol, NO_CELL);
    ExpectMarked({{2, 3}, {2, 7}});

    BoardTap(TapPoint(4, 4));
    EXPECT_FALSE(board.HintShown);
    ExpectMarked({{4, 4}});
}

TEST_F(PlayFlowTest, HintWithoutSelectionMarksTheFirstPairInColumnOrder) {
    HintCommand();
    EXPECT_TRUE(board.HintShown);
    EXPECT_EQ(board.HintTile.Col, 2);
    EXPECT_EQ(board.HintTile.Row, 3);
    EXPECT_EQ(board.HintPartner.Col, 2);
    EXPECT_EQ(board.HintPartner.Row, 7);
    EXPECT_EQ(TimerValue, 160);
    EXPECT_TRUE(TimerPaused) << "a hint leaves the clock's switch alone";
    ExpectMarked({{2, 3}, {2, 7}});
}

TEST_F(PlayFlowTest, HintFromASelectedTileWithAPartnerMarksThatPair) {
    BoardTap(TapPoint(7, 6));
    HintCommand();
    EXPECT_EQ(board.SelCol, NO_CELL);
    EXPECT_EQ(board.HintTile.Col, 7);
    EXPECT_EQ(board.HintTile.Row, 6);
    EXPECT_EQ(board.HintPartner.Col, 6);
    EXPECT_EQ(board.HintPartner.Row, 5);
    ExpectMarked({{7, 6}, {6, 5}});
}

TEST_F(PlayFlowTest, HintFromASelectedTileWithoutAPartnerMarksTheFirstPair) {
    BoardTap(TapPoint(4, 4));
    HintCommand();
    EXPECT_EQ(board.SelCol, NO_CELL);
    EXPECT_EQ(board.HintTile.Col, 2);
    EXPECT_EQ(board.HintTile.Row, 3);
    ExpectMarked({{2, 3}, {2, 7}});
}

TEST_F(PlayFlowTest, ASecondHintIsFreeAndTheClockStopsAt9999) {
    HintCommand();
    HintCommand();
    EXPECT_EQ(TimerValue, 160);

    const int32_t cases[][2] = {{9000, 9060}, {9939, 9999}, {9940, 9999}, {9999, 9999}};
    for (const auto& c : cases) {
        BoardTap(MAKELPARAM(0, 0));  // takes the hint down
        TimerValue = c[0];
        HintCommand();
        EXPECT_EQ(TimerValue, c[1]) << "from " << c[0];
    }
}

TEST_F(PlayFlowTest, ATapEndsAShownHint) {
    HintCommand();
    BoardTap(MAKELPARAM(0, 0));
    EXPECT_FALSE(board.HintShown);
    ExpectMarked({});

    HintCommand();
    BoardTap(TapPoint(8, 8));
    EXPECT_FALSE(board.HintShown);
    EXPECT_EQ(board.SelCol, 8);
    ExpectMarked({{8, 8}});
}

TEST_F(PlayFlowTest, HintWithoutAnyPairMarksNothingAndCostsNothing) {
    board.At(2, 7).Face = PairFreeFace(2, 7);
    board.At(7, 6).Face = PairFreeFace(7, 6);
    DrawBoard(hBoardDC, board);
    BoardTap(TapPoint(4, 4));
    HintCommand();
    EXPECT_FALSE(board.HintShown);
    EXPECT_EQ(TimerValue, 100);
    EXPECT_EQ(board.SelCol, NO_CELL) << "the selection taken down stays down";
    ExpectMarked({});
}

TEST_F(PlayFlowTest, DeselectUnmarksTheSelection) {
    DeselectCommand();
    ExpectMarked({});
    BoardTap(TapPoint(5, 5));
    DeselectCommand();
    EXPECT_EQ(board.SelCol, NO_CELL);
    EXPECT_EQ(board.SelRow, NO_CELL);
    ExpectMarked({});
}

// ---- The place of a finishing time ---------------------------------------------------------

void StoreTimes(sHSTuple& table, const char16_t* first, const char16_t* second,
                const char16_t* third) {
    table = {};
    lstrcpynW(table.Time[0], first, 5);
    lstrcpynW(table.Time[1], second, 5);
    lstrcpynW(table.Time[2], third, 5);
}

TEST(BestTimePlace, RanksAFinishingTimeBelowEqualStoredTimes) {
    struct PlaceCase {
        const char16_t* times[3];
        int32_t seconds;
        int32_t place;
    };
    const PlaceCase cases[] = {
        {{u"  50", u" 100", u" 200"}, 100, 2},
        {{u"  50", u" 100", u" 200"}, 200, 3},
        {{u"  50", u" 100", u" 200"}, 49, 0},
        {{u"  50", u" 100", u" 200"}, 9999, 3},
        {{u"", u"", u""}, 9999, 0},
        {{u"  50", u"", u""}, 50, 1},
        {{u"  50", u"  60", u""}, 5000, 2},
        {{u"9999", u"9999", u"9999"}, 9998, 0},
        // A stored time that isn't a number counts as 0, which nothing beats.
        {{u"abcd", u"  x1", u"    "}, 0, 3},
    };
    for (const PlaceCase& c : cases) {
        sHSTuple table;
        StoreTimes(table, c.times[0], c.times[1], c.times[2]);
        EXPECT_EQ(BestTimePlace(table, c.seconds), c.place) << "finishing in " << c.seconds;
    }
}

TEST(StoredTimeValue, ReadsTheDigitsAfterTheLeadingSpacesWithinTheField) {
    EXPECT_EQ(StoredTimeValue(u"  57"), 57);
    EXPECT_EQ(StoredTimeValue(u"1234"), 1234);
    EXPECT_EQ(StoredTimeValue(u" 12x"), 12);
    EXPECT_EQ(StoredTimeValue(u""), 0);
    // A damaged field without its terminator is read no further than its five units.
    sHSTuple table = {};
    for (WCHAR& unit : table.Time[0]) {
        unit = u'9';
    }
    table.Time[1][0] = u'1';
    EXPECT_EQ(StoredTimeValue(table.Time[0]), 99999);
}

}  // namespace
