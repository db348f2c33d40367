// Starting a game. A board without a move never reaches the player: it is dealt again at
// once, as often as it takes. A replayed list of random values that has gone round once
// without dealing a board with a move would only deal the same boards again, so the run ends
// there.
#include "app/new_game.h"

#include "app/menubar.h"
#include "app/play.h"
#include "app/render.h"
#include "app/sounds.h"
#include "game/deal.h"
#include "game/match.h"
#include "records/quenzolar.h"

namespace {

void DealFromSettings() {
    TimerValue = 0;
    DealBoard(GameBoard, FileRecord.Layout, FileRecord.Skill, Random);
}

}  // namespace

void NewGame(HDC dc) {
    const DWORD firstDraw = RandomDrawCount();
    DealFromSettings();
    while (!HasAnyMove(GameBoard)) {
        if (RandomReplayCycled(firstDraw)) {
            EndRunOnReplayedRandom("a whole cycle of the list dealt no board with a move");
        }
        DealFromSettings();
    }
    DrawBoard(dc, GameBoard);
    EnableGameUndo(FALSE);
    PlayGameSound(SOUND_NEW_GAME);
}
