// SPDX-License-Identifier: MIT
// The end of a game. Both ends stop the clock until the next deal, count the game in the
// record of the current skill and layout, store the record and deal again through the New
// Game command.
#include "app/game_end.h"

#include <cstdio>
#include <cstring>

#include "app/main_dialog.h"
#include "app/mainwnd.h"
#include "app/resource_ids.h"
#include "app/sounds.h"

namespace {

constexpr int32_t SAYING_COUNT = 72;
constexpr int32_t NO_PLACE = 3;
constexpr int TIME_UNITS = sizeof(sHSTuple::Time[0]) / sizeof(WCHAR);
constexpr int NAME_UNITS = sizeof(sHSTuple::Name[0]) / sizeof(WCHAR);

void SendNewGame() {
    SendMessageW(hGameWindow, WM_COMMAND, MAKEWPARAM(CMD_NEW_GAME, 0), 0);
}

// Skill selects the best-times table; a value outside the tables (a damaged settings file)
// has none, and its game then counts nowhere.
bool SkillHasTable() {
    return FileRecord.Skill >= 0 && FileRecord.Skill <= 2;
}

// Adds a finished game to a counter; a damaged settings file may hold the largest count
// already, which then stays as it is instead of overflowing.
void CountGame(int32_t& counter) {
    if (counter < INT32_MAX) {
        ++counter;
    }
}

// Makes room at `place` and writes the winner's name and time there; the former third entry
// drops out when all three places were in use.
void InsertBestTime(sHSTuple& table, int32_t place) {
    for (int32_t k = 2; k > place; --k) {
        std::memcpy(table.Name[k], table.Name[k - 1], sizeof(table.Name[k]));
        std::memcpy(table.Time[k], table.Time[k - 1], sizeof(table.Time[k]));
    }
    lstrcpynW(table.Name[place], LastHSName, NAME_UNITS);
    char digits[16];
    std::snprintf(digits, sizeof(digits), "%4d", TimerValue);
    WidenText(table.Time[place], digits, TIME_UNITS);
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

    // A win without a new best time is stored at once, as a loss is; a new best time is
    // stored with the winner's name below.
    if (table != nullptr) {
        CountGame(table->GamesWon);
        if (place == NO_PLACE) {
            WriteConfig(hGameWindow);
        }
    }
    PlayGameSound(SOUND_BOARD_CLEAR);
    MessageBoxW(hGameWindow, text, u"You're a Winner!", MB_OK);
    if (place == NO_PLACE) {
        SendNewGame();
        return;
    }

    HSPlace = place + 1;
    RunMainDialog(dllInst, IDD_BEST_TIME, BestTime);
    InsertBestTime(*table, place);
    WriteConfig(hGameWindow);
    RunMainDialog(dllInst, IDD_HIGH_SCORES, HighScore);
    SendNewGame();
}

// The lost game is stored at once, so that quitting before the next store keeps it.
void GameLost() {
    TimerPaused = true;
    if (SkillHasTable()) {
        CountGame(GetTableRecord(FileRecord.Skill, FileRecord.Layout)->GamesLost);
        WriteConfig(hGameWindow);
    }
    PlayGameSound(SOUND_GAME_OVER);
    MessageBoxW(hGameWindow, u"No more valid matches available.", u"Sorry, you're finished!",
                MB_OK);
    SendNewGame();
}
