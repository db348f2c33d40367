// The play flow: the tap states (nothing selected, a tile selected, a hint shown), the Hint
// and Deselect commands, and the end of a game. Every tap lets the clock run; the end of a
// game stops it until the next deal.
#include "game/playflow.h"

#include <cstdio>
#include <cstring>

#include "app/mainwnd.h"
#include "app/menubar.h"
#include "app/render.h"
#include "ce/windows.h"
#include "game/board.h"
#include "game/deal.h"
#include "game/match.h"
#include "game/removal.h"
#include "game/sounds.h"

namespace {

constexpr int32_t CLOCK_LIMIT = 9999;
constexpr int32_t HINT_PENALTY = 60;
constexpr int32_t SAYING_COUNT = 72;
constexpr int32_t NO_PLACE = 3;
constexpr int BEST_TIME_DIALOG = 103;
constexpr int HIGH_SCORE_DIALOG = 165;
constexpr int TIME_UNITS = sizeof(sHSTuple::Time[0]) / sizeof(WCHAR);
constexpr int NAME_UNITS = sizeof(sHSTuple::Name[0]) / sizeof(WCHAR);

void SendNewGame() {
    SendMessageW(hGameWindow, WM_COMMAND, MAKEWPARAM(CMD_NEW_GAME, 0), 0);
}

void TakeHintDown(HDC dc) {
    InvertCell(dc, HintTile.Col, HintTile.Row);
    InvertCell(dc, HintPartner.Col, HintPartner.Row);
    HintShown = false;
}

// Skill selects the best-times table; a value outside the tables (a damaged settings file)
// has none, and its game then counts nowhere.
bool SkillHasTable() {
    return FileRecord.Skill >= 0 && FileRecord.Skill <= 2;
}

}  // namespace

int32_t StoredTimeValue(const WCHAR* time) {
    int i = 0;
    while (i < TIME_UNITS && time[i] == u' ') {
        ++i;
    }
    int32_t value = 0;
    while (i < TIME_UNITS && time[i] >= u'0' && time[i] <= u'9') {
        value = value * 10 + (time[i] - u'0');
        ++i;
    }
    return value;
}

int32_t BestTimePlace(const sHSTuple& table, int32_t seconds) {
    for (int32_t place = 0; place < 3; ++place) {
        if (table.Time[place][0] == 0 || seconds < StoredTimeValue(table.Time[place])) {
            return place;
        }
    }
    return NO_PLACE;
}

namespace {

// What a tap asks for after the marks it changes are drawn.
enum class TapOutcome { Handled, OnSelectedTile, CompletesPair };

// Steps of a tap that only mark and unmark: the shown hint goes, a tile is selected or the
// selection moves. (col, row) is the tapped tile, if any.
TapOutcome MarkTap(HDC dc, LPARAM lParam, int32_t& col, int32_t& row) {
    if (HintShown) {
        TakeHintDown(dc);
    }
    CellAtPoint(LOWORD(lParam), HIWORD(lParam), col, row);
    if (col == NO_CELL) {
        return TapOutcome::Handled;
    }
    if (SelCol == NO_CELL) {
        PlayGameSound(SOUND_TILE_TAP);
        InvertCell(dc, col, row);
        SelCol = col;
        SelRow = row;
        return TapOutcome::Handled;
    }
    if (col == SelCol && row == SelRow) {
        return TapOutcome::OnSelectedTile;
    }
    if (CellAt(col, row).Face == CellAt(SelCol, SelRow).Face && IsMatch(col, row, SelCol, SelRow)) {
        return TapOutcome::CompletesPair;
    }
    PlayGameSound(SOUND_TILE_TAP);
    InvertCell(dc, col, row);
    InvertCell(dc, SelCol, SelRow);
    SelCol = col;
    SelRow = row;
    return TapOutcome::Handled;
}

// The selected tile's mark goes with the redrawing of its column; the tile tapped second was
// never marked.
void RemoveTappedPair(int32_t col, int32_t row) {
    RemovePair(col, row, SelCol, SelRow);
    TilesLeft -= 2;
    UpdateStatusBoxes();
    int32_t tileCol = 0;
    int32_t tileRow = 0;
    int32_t partnerCol = 0;
    int32_t partnerRow = 0;
    if (TilesLeft == 0) {
        GameWon();
    } else if (FindAnyMove(tileCol, tileRow, partnerCol, partnerRow)) {
        PlayGameSound(SOUND_TILE_MATCH);
    } else {
        GameLost();
    }
    SelCol = NO_CELL;
    SelRow = NO_CELL;
}

// Adds a finished game to a counter; a damaged settings file may hold the largest count
// already, which then stays as it is instead of overflowing.
void CountGame(int32_t& counter) {
    if (counter < INT32_MAX) {
        ++counter;
    }
}

}  // namespace

void BoardTap(LPARAM lParam) {
    TimerPaused = false;
    if (SkipNextTap != 0) {
        SkipNextTap = 0;
        return;
    }
    int32_t col = NO_CELL;
    int32_t row = NO_CELL;
    const HDC dc = GetDC(hGameWindow);
    const TapOutcome outcome = MarkTap(dc, lParam, col, row);
    ReleaseDC(hGameWindow, dc);
    switch (outcome) {
        case TapOutcome::Handled:
            break;
        case TapOutcome::OnSelectedTile:
            ShowTilePopup(hGameWindow, static_cast<short>(LOWORD(lParam)),
                          static_cast<short>(HIWORD(lParam)));
            break;
        case TapOutcome::CompletesPair:
            RemoveTappedPair(col, row);
            break;
    }
}

void ShowHint() {
    if (HintShown) {
        return;
    }
    const HDC dc = GetDC(hGameWindow);
    bool found = false;
    if (SelCol != NO_CELL) {
        HintTile = {SelCol, SelRow};
        InvertCell(dc, SelCol, SelRow);
        SelCol = NO_CELL;
        SelRow = NO_CELL;
        found = FirstMatch(HintTile.Col, HintTile.Row, HintPartner.Col, HintPartner.Row);
    }
    if (!found) {
        found = FindAnyMove(HintTile.Col, HintTile.Row, HintPartner.Col, HintPartner.Row);
    }
    if (found) {
        InvertCell(dc, HintTile.Col, HintTile.Row);
        InvertCell(dc, HintPartner.Col, HintPartner.Row);
        TimerValue =
            TimerValue > CLOCK_LIMIT - HINT_PENALTY ? CLOCK_LIMIT : TimerValue + HINT_PENALTY;
        HintShown = true;
    }
    ReleaseDC(hGameWindow, dc);
}

void Deselect() {
    if (SelCol == NO_CELL) {
        return;
    }
    const HDC dc = GetDC(hGameWindow);
    InvertCell(dc, SelCol, SelRow);
    ReleaseDC(hGameWindow, dc);
    SelCol = NO_CELL;
    SelRow = NO_CELL;
}

void GameWon() {
    TimerPaused = true;
    const DWORD saying = Random() % SAYING_COUNT;
    sHSTuple* table =
        SkillHasTable() ? GetTableRecord(FileRecord.Skill, FileRecord.Layout) : nullptr;
    const int32_t place = table != nullptr ? BestTimePlace(*table, TimerValue) : NO_PLACE;

    static const WCHAR prefix[] = u"Something to ponder...\n\n";
    constexpr int prefixUnits = sizeof(prefix) / sizeof(prefix[0]) - 1;
    WCHAR text[128];
    lstrcpyW(text, prefix);
    WidenText(text + prefixUnits, WisdomTable[saying], 128 - prefixUnits);

    PlayGameSound(SOUND_BOARD_CLEAR);
    MessageBoxW(hGameWindow, text, u"You're a Winner!", MB_OK);
    if (table != nullptr) {
        CountGame(table->GamesWon);
    }
    if (place == NO_PLACE) {
        SendNewGame();
        return;
    }

    HSPlace = place + 1;
    RunMainDialog(dllInst, BEST_TIME_DIALOG, BestTime);
    for (int32_t k = 2; k > place; --k) {
        std::memcpy(table->Name[k], table->Name[k - 1], sizeof(table->Name[k]));
        std::memcpy(table->Time[k], table->Time[k - 1], sizeof(table->Time[k]));
    }
    lstrcpynW(table->Name[place], LastHSName, NAME_UNITS);
    char digits[16];
    std::snprintf(digits, sizeof(digits), "%4d", TimerValue);
    WidenText(table->Time[place], digits, TIME_UNITS);
    WriteConfig(hGameWindow);
    RunMainDialog(dllInst, HIGH_SCORE_DIALOG, HighScore);
    SendNewGame();
}

void GameLost() {
    TimerPaused = true;
    if (SkillHasTable()) {
        CountGame(GetTableRecord(FileRecord.Skill, FileRecord.Layout)->GamesLost);
    }
    PlayGameSound(SOUND_GAME_OVER);
    MessageBoxW(hGameWindow, u"No more valid matches available.", u"Sorry, you're finished!",
                MB_OK);
    SendNewGame();
}
