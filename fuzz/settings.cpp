// SPDX-License-Identifier: MIT
// Fuzzes the reading of the settings file: any bytes become the settings file of a temporary
// device root and ReadConfig loads them, alone, without the program around it. The checks: no
// text field is left without a terminator inside its width, a field that had one is as read,
// an unterminated one is cut to a beginning of its units, every other byte of the record is the
// file's (or, past a short file's end, what the record held before), and every best-times
// lookup, whatever skill and layout the file holds, lands inside a table.
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "kernel/device.h"
#include "records/quenzolar.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kRecordSize = sizeof(sHSTable);
// What the record holds before each read, so that a short file's untouched tail shows.
constexpr uint8_t kFill = 0xA5;

fs::path DeviceRoot;
fs::path SettingsFile;

[[noreturn]] void Fail(const char* format, ...) {
    std::fprintf(stderr, "fuzz_settings: ");
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
    std::fprintf(stderr, "\n");
    std::abort();
}

// A text field of the record: its byte offset and its width in units.
struct Field {
    size_t offset;
    size_t width;
};

std::vector<Field> TextFields() {
    std::vector<Field> fields;
    for (size_t table = 0; table < 6; ++table) {
        const size_t base = offsetof(sHSTable, TableRecords) + table * sizeof(sHSTuple);
        for (size_t place = 0; place < 3; ++place) {
            fields.push_back({base + offsetof(sHSTuple, Name) + place * 2 * 15, 15});
            fields.push_back({base + offsetof(sHSTuple, Time) + place * 2 * 5, 5});
        }
    }
    for (size_t event = 0; event < SOUND_EVENT_COUNT; ++event) {
        fields.push_back(
            {offsetof(sHSTable, Sounds) + event * sizeof(sSoundEntry) + offsetof(sSoundEntry, Path),
             128});
    }
    return fields;
}

const std::vector<Field> kFields = TextFields();

// Which bytes of the record belong to a text field.
std::array<bool, kRecordSize> FieldBytes() {
    std::array<bool, kRecordSize> inField{};
    for (const Field& field : kFields) {
        std::fill_n(inField.begin() + static_cast<ptrdiff_t>(field.offset), 2 * field.width, true);
    }
    return inField;
}

const std::array<bool, kRecordSize> kFieldBytes = FieldBytes();

// The length of a field in units up to its terminator; `width` when it has none.
size_t FieldLength(const uint8_t* field, size_t width) {
    size_t length = 0;
    while (length < width && (field[2 * length] | field[2 * length + 1]) != 0) {
        ++length;
    }
    return length;
}

void CheckField(const uint8_t* expected, const uint8_t* actual, const Field& field) {
    const uint8_t* stored = expected + field.offset;
    const uint8_t* read = actual + field.offset;
    const size_t length = FieldLength(read, field.width);
    if (length == field.width) {
        Fail("the field at offset %zu has no terminator inside its %zu units", field.offset,
             field.width);
    }
    const bool storedTerminated = FieldLength(stored, field.width) < field.width;
    // A terminated field is kept whole; an unterminated one keeps a beginning of its units.
    const size_t same = storedTerminated ? 2 * field.width : 2 * length;
    if (std::memcmp(read, stored, same) != 0) {
        Fail(storedTerminated ? "the terminated field at offset %zu changed on reading"
                              : "the unterminated field at offset %zu became other text",
             field.offset);
    }
}

void CheckRecord(const uint8_t* expected) {
    const auto* actual = reinterpret_cast<const uint8_t*>(&FileRecord);
    for (const Field& field : kFields) {
        CheckField(expected, actual, field);
    }
    for (size_t i = 0; i < kRecordSize; ++i) {
        if (!kFieldBytes[i] && actual[i] != expected[i]) {
            Fail("record byte %zu is %u after reading, expected %u", i, actual[i], expected[i]);
        }
    }
}

// Every skill and layout a file can hold, and the edges around the valid ones, find a table
// of the record or the spare one, never memory beside them.
void CheckLookups() {
    const int32_t skills[] = {FileRecord.Skill, -1, 0, 1, 2, 3, INT32_MIN, INT32_MAX};
    const int32_t layouts[] = {FileRecord.Layout, -1, 0, 1, 2, INT32_MIN, INT32_MAX};
    const sHSTuple* first = &FileRecord.TableRecords[0];
    const sHSTuple* spare = GetTableRecord(-1, 0);
    for (int32_t skill : skills) {
        for (int32_t layout : layouts) {
            const sHSTuple* table = GetTableRecord(skill, layout);
            const bool inRecord = table >= first && table < first + 6;
            if (!inRecord && table != spare) {
                Fail("skill %d, layout %d looks up a table outside the record", skill, layout);
            }
            if (inRecord != (skill >= 0 && skill <= 2)) {
                Fail("skill %d looks up %s", skill, inRecord ? "a stored table" : "the spare");
            }
        }
    }
}

void RemoveRoot() {
    std::error_code ignored;
    fs::remove_all(DeviceRoot, ignored);
}

// The device root in memory when the machine has a tmpfs, so that each input costs the reading
// and not a disk's metadata updates.
fs::path RootParent() {
    std::error_code error;
    return fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (RootParent() / "fuzz-settings-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        Fail("cannot make a device root");
    }
    DeviceRoot = pattern;
    fs::create_directories(DeviceRoot / "Windows");
    SettingsFile = DeviceRoot / "Windows" / "pellisan.cfg";
    std::atexit(RemoveRoot);
    ce::device::SetRoot(DeviceRoot);
    lstrcpyW(ConfigFile, u"\\windows\\pellisan.cfg");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream out(SettingsFile, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::memset(&FileRecord, kFill, kRecordSize);
    uint8_t expected[kRecordSize];
    std::memset(expected, kFill, kRecordSize);
    std::memcpy(expected, data, std::min(size, kRecordSize));

    ReadConfig(nullptr);
    CheckRecord(expected);
    CheckLookups();
    return 0;
}
