// SPDX-License-Identifier: MIT
// The library's interface as the program sees it: exactly the exported names, the record laid
// out as the settings file, the table lookup, and the constant tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "records/quenzolar.h"
#include "support/dynamic_symbols.h"

namespace {

using ce::test::DefinedDynamicSymbols;

TEST(Interface, ExportsExactlyTheLibraryNames) {
    const std::set<std::string> expected = {
        "ReadConfig",
        "WriteConfig",
        "GetTableRecord",
        "BestTime",
        "HighScore",
        "UpdateDialog",
        "UpdateEasyDialog",
        "UpdateNormalDialog",
        "UpdateHardDialog",
        "UpdateSmallDialog",
        "UpdateStatsDialog",
        "UpdateAllDialog",
        "Configure",
        "UpdateRadioOptions",
        "Advanced",
        "Browse",
        "FileRecord",
        "ConfigFile",
        "TimerValue",
        "TimerPaused",
        "HSPlace",
        "LastHSName",
        "hWnd",
        "hInst",
        "dllInst",
        "SoundPath",
        "DefaultSoundArray",
        "WisdomTable",
    };
    std::set<std::string> actual =
        DefinedDynamicSymbols(std::string(CE_BINARY_DIR) + "/quenzolar/libquenzolar.so");
    EXPECT_EQ(actual, expected);
}

// The tests run the library and the device linked in; loading either shared library as well
// would put a second device (window manager, clock) into the process.
TEST(Interface, TestsRunOneDeviceLinkedIn) {
    std::ifstream maps("/proc/self/maps");
    std::string mapped((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(mapped.empty());
    EXPECT_EQ(mapped.find("libceplatform.so"), std::string::npos);
    EXPECT_EQ(mapped.find("libquenzolar.so"), std::string::npos);
}

TEST(Interface, TableLookupPointsIntoTheRecord) {
    const char* base = reinterpret_cast<const char*>(&FileRecord);
    struct Case {
        int skill;
        int layout;
        ptrdiff_t offset;
    };
    const Case cases[] = {
        {0, 1, 68},  {0, 0, 196}, {1, 1, 324}, {1, 0, 452},
        {2, 1, 580}, {2, 0, 708}, {0, 5, 68},  {2, -1, 580},
    };
    for (const Case& c : cases) {
        const char* table = reinterpret_cast<const char*>(GetTableRecord(c.skill, c.layout));
        EXPECT_EQ(table - base, c.offset) << "skill " << c.skill << " layout " << c.layout;
    }
    EXPECT_EQ(reinterpret_cast<const char*>(GetTableRecord(1, 0)) -
                  reinterpret_cast<const char*>(GetTableRecord(1, 1)),
              128);
}

// A damaged file can hold any skill: the lookup must stay clear of the record's neighbours.
TEST(Interface, TableLookupWithSkillOutOfRangeStaysOutOfTheRecordsNeighbours) {
    const char* begin = reinterpret_cast<const char*>(&FileRecord);
    const char* end = begin + sizeof(FileRecord);
    for (int skill : {-1, 3, 7, 1000000, -2147483647 - 1}) {
        const char* table = reinterpret_cast<const char*>(GetTableRecord(skill, 1));
        ASSERT_NE(table, nullptr);
        EXPECT_TRUE(table + sizeof(sHSTuple) <= begin || table >= end) << "skill " << skill;
        // The table is real memory: reading and writing it is harmless.
        sHSTuple* spare = GetTableRecord(skill, 0);
        spare->GamesWon++;
    }
}

// The shared objects as the library is loaded, taken before any test can change them.
struct LoadedState {
    bool recordZero;
    bool textsEmpty;
    bool numbersZero;
    bool handlesNull;
};
LoadedState TakeLoadedState() {
    static const sHSTable zero = {};
    return {memcmp(&FileRecord, &zero, sizeof(zero)) == 0, ConfigFile[0] == 0 && LastHSName[0] == 0,
            TimerValue == 0 && !TimerPaused && HSPlace == 0,
            hWnd == nullptr && hInst == nullptr && dllInst == nullptr};
}
const LoadedState StateAtLoad = TakeLoadedState();

TEST(Interface, SharedObjectsStartEmpty) {
    EXPECT_TRUE(StateAtLoad.recordZero);
    EXPECT_TRUE(StateAtLoad.textsEmpty);
    EXPECT_TRUE(StateAtLoad.numbersZero);
    EXPECT_TRUE(StateAtLoad.handlesNull);
}

TEST(Interface, DefaultSoundPathsInEventOrder) {
    const char16_t* expected[] = {
        u"\\Windows\\zidide_newgame.wav",    u"\\Windows\\zidide_gameover.wav",
        u"\\Windows\\zidide_boardclear.wav", u"\\Windows\\zidide_tiletap.wav",
        u"\\Windows\\zidide_tilematch.wav",
    };
    for (int event = 0; event < SOUND_EVENT_COUNT; event++) {
        EXPECT_EQ(std::u16string(DefaultSoundArray[event]), std::u16string(expected[event]));
    }
}

TEST(Interface, SayingsAreSeventyTwoDistinctOneLiners) {
    std::set<std::string> seen;
    for (int i = 0; i < 72; i++) {
        ASSERT_NE(WisdomTable[i], nullptr) << i;
        std::string saying(WisdomTable[i]);
        EXPECT_GE(saying.size(), 32u) << saying;
        EXPECT_LE(saying.size(), 77u) << saying;
        EXPECT_TRUE(std::all_of(saying.begin(), saying.end(), [](char c) {
            return c >= 0x20 && c <= 0x7e;
        })) << saying;
        EXPECT_TRUE(seen.insert(saying).second) << "twice: " << saying;
    }
    EXPECT_TRUE(seen.count("Plan to be spontaneous tomorrow."));
    EXPECT_TRUE(seen.count("Is reincarnation making a comeback?"));
}

}  // namespace
