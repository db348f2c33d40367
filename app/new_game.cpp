// Starting a game. A board without a move never reaches the player: it is dealt again at
// once, as often as it takes.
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
    DealFromSettings();
    while (!HasAnyMove(GameBoard)) {
        DealFromSettings();
    }
    DrawBoard(dc, GameBoard);
    EnableGameUndo(FALSE);
    PlayGameSound(SOUND_NEW_GAME);
}
