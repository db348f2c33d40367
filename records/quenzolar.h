// SPDX-License-Identifier: MIT
// The interface of libquenzolar.so: the settings-and-records record as stored in the settings
// file, and every function and data object the library exports to the game program by name.
#pragma once

#include "ce/windows.h"

// Exported with C linkage so that the symbol names are the plain names.
#define QZ_EXPORT extern "C" __attribute__((visibility("default")))

// The five moments of play that can sound a WAV file, in the order of the record's sound
// entries, the option check boxes and the path edit boxes.
enum SoundEvent {
    SOUND_NEW_GAME = 0,
    SOUND_GAME_OVER = 1,
    SOUND_BOARD_CLEAR = 2,
    SOUND_TILE_TAP = 3,
    SOUND_TILE_MATCH = 4,
};
#define SOUND_EVENT_COUNT 5

// ---- The settings file record ------------------------------------------------------------
// The structures below are the file format, byte for byte (little-endian). The alignment bytes
// are named fields so that they are read and written back like every other byte.

// The three best names and times of one skill level and layout, and its game counters.
struct sHSTuple {
    WCHAR Name[3][15];  // places 1, 2, 3; at most 14 characters each
    WCHAR Time[3][5];   // "%4d" seconds widened, or empty for a free place
    int32_t GamesWon;
    int32_t GamesLost;
};

// One sound event: its switch and the path of its WAV file.
struct sSoundEntry {
    BYTE Enabled;
    BYTE Alignment;
    WCHAR Path[128];
};

// The whole settings-and-records record, stored as the settings file.
struct sHSTable {
    WCHAR Reserved[30];
    int32_t Layout;            // 0 Small, 1 Large
    int32_t Skill;             // 0 Easy, 1 Normal, 2 Hard
    sHSTuple TableRecords[6];  // per skill: Large, then Small
    BYTE Mute;
    BYTE Alignment;
    sSoundEntry Sounds[SOUND_EVENT_COUNT];
};

static_assert(offsetof(sHSTuple, Name) == 0);
static_assert(offsetof(sHSTuple, Time) == 90);
static_assert(offsetof(sHSTuple, GamesWon) == 120);
static_assert(offsetof(sHSTuple, GamesLost) == 124);
static_assert(sizeof(sHSTuple) == 128);
static_assert(offsetof(sSoundEntry, Enabled) == 0);
static_assert(offsetof(sSoundEntry, Alignment) == 1);
static_assert(offsetof(sSoundEntry, Path) == 2);
static_assert(sizeof(sSoundEntry) == 258);
static_assert(offsetof(sHSTable, Reserved) == 0);
static_assert(offsetof(sHSTable, Layout) == 60);
static_assert(offsetof(sHSTable, Skill) == 64);
static_assert(offsetof(sHSTable, TableRecords) == 68);
static_assert(offsetof(sHSTable, Mute) == 836);
static_assert(offsetof(sHSTable, Alignment) == 837);
static_assert(offsetof(sHSTable, Sounds) == 838);
static_assert(sizeof(sHSTable) == 2128);

// ---- Records and their file --------------------------------------------------------------
// Loads the settings file named by ConfigFile into FileRecord, or sets the defaults when it
// can't be opened. `owner` owns the error message box.
QZ_EXPORT void ReadConfig(HWND owner);
// Stores the whole of FileRecord as the settings file. `owner` owns the error message boxes.
QZ_EXPORT void WriteConfig(HWND owner);
// The best-times table of `skill` (0 to 2) and `layout` (0 Small, anything else Large).
QZ_EXPORT sHSTuple* GetTableRecord(int skill, int layout);

// ---- Dialog procedures -------------------------------------------------------------------
QZ_EXPORT INT_PTR CALLBACK BestTime(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
QZ_EXPORT INT_PTR CALLBACK HighScore(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
QZ_EXPORT INT_PTR CALLBACK Configure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
QZ_EXPORT INT_PTR CALLBACK Advanced(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
QZ_EXPORT INT_PTR CALLBACK Browse(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The High Scores pages: UpdateDialog fills the page of one skill level (0 Easy, 1 Normal,
// 2 Hard) with its page filler and UpdateAllDialog. UpdateSmallDialog and UpdateStatsDialog
// apply a show command (SW_SHOW or SW_HIDE) to the Small box and to the statistics box;
// UpdateAllDialog writes the names and times of both tables of one skill level.
QZ_EXPORT void UpdateDialog(HWND dialog, int skill);
QZ_EXPORT void UpdateEasyDialog(HWND dialog);
QZ_EXPORT void UpdateNormalDialog(HWND dialog);
QZ_EXPORT void UpdateHardDialog(HWND dialog);
QZ_EXPORT void UpdateSmallDialog(HWND dialog, int show);
QZ_EXPORT void UpdateStatsDialog(HWND dialog, int show);
QZ_EXPORT void UpdateAllDialog(HWND dialog, int skill);

// Game Options: puts the check marks of the skill and layout radio buttons back in line with
// the working copies `skill` and `layout`, which it updates from the buttons.
QZ_EXPORT void UpdateRadioOptions(HWND dialog, int& skill, int& layout);

// ---- Shared state ------------------------------------------------------------------------
QZ_EXPORT sHSTable FileRecord;
QZ_EXPORT WCHAR ConfigFile[128];
QZ_EXPORT int TimerValue;
QZ_EXPORT bool TimerPaused;
QZ_EXPORT int HSPlace;
QZ_EXPORT WCHAR LastHSName[16];
QZ_EXPORT HWND hWnd;
QZ_EXPORT HINSTANCE hInst;
QZ_EXPORT HINSTANCE dllInst;
QZ_EXPORT WCHAR SoundPath[260];
QZ_EXPORT const WCHAR* const DefaultSoundArray[SOUND_EVENT_COUNT];
QZ_EXPORT const char* const WisdomTable[72];
