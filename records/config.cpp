// SPDX-License-Identifier: MIT
// The settings-and-records record and its file: the defaults, loading and storing the whole
// record, and the lookup of one best-times table.
#include "records/state.h"

namespace {

// Where a lookup with a skill outside 0 to 2 lands: a table of no skill level, never stored, so
// that no such value indexes the record.
sHSTuple SpareTable;

void SetDefaults() {
    FileRecord = sHSTable{};
    FileRecord.Layout = 1;
    FileRecord.Skill = 1;
    FileRecord.Mute = 0;
    for (int event = 0; event < SOUND_EVENT_COUNT; event++) {
        FileRecord.Sounds[event].Enabled = 1;
        lstrcpynW(FileRecord.Sounds[event].Path, DefaultSoundArray[event], 128);
    }
}

// A damaged file can hold a text field with no terminator inside its width; such a field is
// cut at its width so that nothing reads past it. Units behind a terminator stay as they were.
void TerminateField(WCHAR* field, int width) {
    for (int i = 0; i < width; i++) {
        if (field[i] == 0) {
            return;
        }
    }
    field[width - 1] = 0;
}

void TerminateTextFields() {
    for (sHSTuple& table : FileRecord.TableRecords) {
        for (int place = 0; place < 3; place++) {
            TerminateField(table.Name[place], 15);
            TerminateField(table.Time[place], 5);
        }
    }
    for (sSoundEntry& sound : FileRecord.Sounds) {
        TerminateField(sound.Path, 128);
    }
}

void ShowFileError(HWND owner, LPCWSTR text) {
    MessageBoxW(owner, text, u"ERROR", MB_ICONERROR);
}

// Writes the whole record into an open file in one write, then makes it durable.
BOOL WriteRecord(HANDLE file) {
    DWORD written = 0;
    return WriteFile(file, &FileRecord, sizeof(FileRecord), &written, nullptr) &&
           written == sizeof(FileRecord) && FlushFileBuffers(file);
}

// Stores the record by writing the settings file itself, as a last resort where no file can be
// made beside it: emptied and written anew in one write.
void WriteInPlace(HWND owner) {
    HANDLE file = CreateFileW(ConfigFile, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        ShowFileError(owner, u"FileCreateError");
        return;
    }
    const BOOL complete = WriteRecord(file);
    if (!CloseHandle(file) || !complete) {
        ShowFileError(owner, u"FileWriteError");
    }
}

}  // namespace

void ReadConfig(HWND owner) {
    HANDLE file = CreateFileW(ConfigFile, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        SetDefaults();
        return;
    }
    // A shorter file fills the beginning of the record and the rest keeps what it held.
    DWORD read = 0;
    if (!ReadFile(file, &FileRecord, sizeof(FileRecord), &read, nullptr)) {
        ShowFileError(owner, u"FileReadError");
    }
    CloseHandle(file);
    TerminateTextFields();
}

// The record is written whole into "<settings file>.new", made durable and renamed over the
// settings file, so that the settings file is never left empty or half written; the new file
// keeps the old one's permissions. The settings file itself is first opened for writing,
// without emptying it: one that can't be written (read-only, in use) is reported and left as
// it is. Where no file can be made beside it (a read-only folder, something else under that
// name), the settings file is written in place instead. A ".new" left by an interrupted store
// is removed first, never trusted, and nothing is left under that name afterwards.
void WriteConfig(HWND owner) {
    HANDLE target = CreateFileW(ConfigFile, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (target == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_NOT_FOUND) {
        ShowFileError(owner, u"FileCreateError");
        return;
    }
    if (target != INVALID_HANDLE_VALUE) {
        CloseHandle(target);
    }
    WCHAR newFile[MAX_PATH];
    lstrcpynW(newFile, ConfigFile, MAX_PATH - 4);
    lstrcatW(newFile, u".new");
    DeleteFileW(newFile);
    HANDLE file = CreateFileW(newFile, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        WriteInPlace(owner);
        return;
    }
    BOOL complete = WriteRecord(file);
    complete = CloseHandle(file) && complete;
    if (!complete ||
        !MoveFileExW(newFile, ConfigFile, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(newFile);
        ShowFileError(owner, u"FileWriteError");
    }
}

sHSTuple* GetTableRecord(int skill, int layout) {
    if (skill < 0 || skill > 2) {
        return &SpareTable;
    }
    // Within each skill level the Large table comes first.
    return &FileRecord.TableRecords[2 * skill + (layout == 0 ? 1 : 0)];
}
