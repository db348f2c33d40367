// SPDX-License-Identifier: MIT
// Damaged settings files, built from a whole record and the seed's choice of damage.
#include "soak/damaged_settings.h"

#include <climits>
#include <cstring>

#include "records/quenzolar.h"

namespace ce::test {

namespace {

// Builds the bytes of a settings file from a plausible record and spoils them as the bits of one
// random number choose. Field damage is done on the struct; stray bytes and a wrong length are
// applied to its copied bytes afterwards. All randomness comes from the caller's generator, so an
// added or removed draw changes the files that the same seeds give.
void Fill(WCHAR* field, int width, char16_t unit) {
    for (int i = 0; i < width; ++i) {
        field[i] = unit;
    }
}

// Copies the terminating zero too and checks no width, so the text must fit its field: "  57"
// takes five units with its zero.
void Put(WCHAR* field, const char16_t* text) {
    while ((*field++ = *text++) != 0) {
    }
}

// A record as the game stores it: a few best times, counters, the default sounds.
sHSTable WholeRecord(std::mt19937& random) {
    sHSTable record{};
    record.Layout = static_cast<int32_t>(random() % 2);
    record.Skill = static_cast<int32_t>(random() % 3);
    for (sHSTuple& table : record.TableRecords) {
        if (random() % 2 != 0) {
            Put(table.Name[0], u"Ida");
            Put(table.Time[0], u"  57");
        }
        table.GamesWon = static_cast<int32_t>(random() % 50);
        table.GamesLost = static_cast<int32_t>(random() % 50);
    }
    for (int event = 0; event < SOUND_EVENT_COUNT; ++event) {
        record.Sounds[event].Enabled = 1;
        Put(record.Sounds[event].Path, DefaultSoundArray[event]);
    }
    return record;
}

int32_t OutOfRange(std::mt19937& random) {
    // 3 is the first value past the skills 0 to 2 that WholeRecord picks from.
    static const int32_t values[] = {-1, 3, 7, 256, INT32_MIN, INT32_MAX};
    return values[random() % std::size(values)];
}

void DamageValues(sHSTable& record, std::mt19937& random) {
    if (random() % 2 != 0) {
        record.Layout = OutOfRange(random);
    }
    if (random() % 2 != 0) {
        record.Skill = OutOfRange(random);
    }
    record.Mute = static_cast<BYTE>(random());
    for (sSoundEntry& sound : record.Sounds) {
        sound.Enabled = static_cast<BYTE>(random());
    }
}

void DamageTexts(sHSTable& record, std::mt19937& random) {
    sHSTuple& table = record.TableRecords[random() % 6];
    const int place = static_cast<int>(random() % 3);
    // Fills the fields to their last unit, so no terminator is left inside them.
    Fill(table.Name[place], 15, u'W');
    Fill(table.Time[place], 5, random() % 2 != 0 ? u'9' : u'x');
    Fill(record.Sounds[random() % SOUND_EVENT_COUNT].Path, 128, u'\\');
}

void DamageCounters(sHSTable& record, std::mt19937& random) {
    for (sHSTuple& table : record.TableRecords) {
        table.GamesWon = random() % 2 != 0 ? INT32_MAX : -1;
        table.GamesLost = random() % 2 != 0 ? INT32_MAX : INT32_MIN;
    }
}

}  // namespace

std::vector<uint8_t> DamagedSettings(std::mt19937& random) {
    sHSTable record = WholeRecord(random);
    // Each bit switches one kind of damage, but 32 counts only when 16 is clear: 37 is 1 + 4 + 32,
    // so values, counters and a longer file.
    const uint32_t damage = random();
    if (damage & 1) {
        DamageValues(record, random);
    }
    if (damage & 2) {
        DamageTexts(record, random);
    }
    if (damage & 4) {
        DamageCounters(record, random);
    }
    std::vector<uint8_t> bytes(sizeof(record));
    std::memcpy(bytes.data(), &record, sizeof(record));
    if (damage & 8) {
        // Overwrites 1 to 64 times; a position can repeat and a new byte can equal the old one.
        for (int flips = 1 + static_cast<int>(random() % 64); flips > 0; --flips) {
            bytes[random() % bytes.size()] = static_cast<uint8_t>(random());
        }
    }
    if (damage & 16) {
        bytes.resize(random() % bytes.size());  // cut short, down to an empty file
    } else if (damage & 32) {
        // Appends 1 to 512 copies of one random byte, so the size no longer matches the record.
        bytes.resize(bytes.size() + 1 + random() % 512, static_cast<uint8_t>(random()));
    }
    return bytes;
}

}  // namespace ce::test
