// SPDX-License-Identifier: MIT
// Starting a game. A board without a move never reaches the player: it is dealt again at
// once, as often as it takes; with the host's --winnable, so is a board that the solver does
// not clear within its budget. A replayed list of random values that has gone round once
// without dealing a board to keep would only deal the same boards again, so the run ends
// there.
#include "app/new_game.h"

#include "app/menubar.h"
#include "app/play.h"
#include "app/render.h"
#include "app/sounds.h"
#include "game/deal.h"
#include "game/match.h"
#include "game/solver.h"
#include "records/quenzolar.h"

namespace {

void DealFromSettings() {
    TimerValue = 0;
    DealBoard(GameBoard, FileRecord.Layout, FileRecord.Skill, Random);
}

bool DealKept(bool winnableOnly) {
    if (!HasAnyMove(GameBoard)) {
        return false;
    }
    return !winnableOnly ||
           SolveBoard(GameBoard, WINNABLE_DEAL_BUDGET).Outcome == SolveOutcome::Cleared;
}

}  // namespace

void NewGame(HDC dc) {
    const bool winnableOnly = HostSwitchSet("winnable") != FALSE;
    const DWORD firstDraw = RandomDrawCount();
    DealFromSettings();
    while (!DealKept(winnableOnly)) {
        if (RandomReplayCycled(firstDraw)) {
            EndRunOnReplayedRandom(winnableOnly
                                       ? "a whole cycle of the list dealt no board that the "
                                         "solver clears"
                                       : "a whole cycle of the list dealt no board with a move");
        }
        DealFromSettings();
    }
    DrawBoard(dc, GameBoard);
    EnableGameUndo(FALSE);
    PlayGameSound(SOUND_NEW_GAME);
}
