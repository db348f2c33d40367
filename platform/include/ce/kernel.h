// SPDX-License-Identifier: MIT
// Kernel services of the device: modules and resources, device files, errors, the random
// source, debug output, device time and the UTF-16 string helpers the game needs.
#pragma once

#include "ce/types.h"

// ---- Errors (the platform's codes) ---------------------------------------------------------
#define ERROR_SUCCESS 0
#define ERROR_FILE_NOT_FOUND 2
#define ERROR_PATH_NOT_FOUND 3
#define ERROR_TOO_MANY_OPEN_FILES 4
#define ERROR_ACCESS_DENIED 5
#define ERROR_INVALID_HANDLE 6
#define ERROR_NOT_ENOUGH_MEMORY 8
#define ERROR_NO_MORE_FILES 18
#define ERROR_WRITE_FAULT 29
#define ERROR_READ_FAULT 30
#define ERROR_SHARING_VIOLATION 32
#define ERROR_HANDLE_DISK_FULL 39
#define ERROR_FILE_EXISTS 80
#define ERROR_INVALID_PARAMETER 87
#define ERROR_DISK_FULL 112
#define ERROR_INVALID_NAME 123
#define ERROR_MOD_NOT_FOUND 126
#define ERROR_ALREADY_EXISTS 183
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814

CE_API DWORD GetLastError(void);
CE_API void SetLastError(DWORD error);

// ---- Modules and resources -----------------------------------------------------------------
// Resource types (integer resources).
#define RT_BITMAP MAKEINTRESOURCEW(2)
#define RT_MENU MAKEINTRESOURCEW(4)
#define RT_DIALOG MAKEINTRESOURCEW(5)
#define RT_STRING MAKEINTRESOURCEW(6)
#define RT_ACCELERATOR MAKEINTRESOURCEW(9)
#define RT_RCDATA MAKEINTRESOURCEW(10)
#define RT_GROUP_ICON MAKEINTRESOURCEW(14)

// Loads a module by its device file name ("quenzolar.dll"); the same handle on every call. A
// name no module registered is looked for on the host as lib<name>.so (here libquenzolar.so),
// whose static initialisers register it. Modules stay loaded until the process ends.
CE_API HINSTANCE LoadLibraryW(LPCWSTR fileName);
CE_API BOOL FreeLibrary(HINSTANCE module);
// The program's own module for a null name, otherwise a loaded module by file name.
CE_API HINSTANCE GetModuleHandleW(LPCWSTR fileName);
CE_API HRSRC FindResourceW(HINSTANCE module, LPCWSTR name, LPCWSTR type);
// The resource's data: for dialogs a CeDialogTemplate, for RCDATA the raw bytes (ce/resources.h).
CE_API HGLOBAL LoadResource(HINSTANCE module, HRSRC resource);
CE_API DWORD SizeofResource(HINSTANCE module, HRSRC resource);
CE_API LPVOID LockResource(HGLOBAL data);
// Copies string `id` of the module into buffer (at most bufferMax - 1 units and a terminator);
// returns the number of units copied, 0 when there is no such string.
CE_API int LoadStringW(HINSTANCE module, UINT id, LPWSTR buffer, int bufferMax);

// ---- Device files --------------------------------------------------------------------------
#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define FILE_SHARE_READ 0x1
#define FILE_SHARE_WRITE 0x2
#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5
#define FILE_ATTRIBUTE_READONLY 0x1
#define FILE_ATTRIBUTE_HIDDEN 0x2
#define FILE_ATTRIBUTE_SYSTEM 0x4
#define FILE_ATTRIBUTE_DIRECTORY 0x10
#define FILE_ATTRIBUTE_ARCHIVE 0x20
#define FILE_ATTRIBUTE_NORMAL 0x80
#define INVALID_FILE_ATTRIBUTES 0xffffffffu
#define INVALID_FILE_SIZE 0xffffffffu
#define MOVEFILE_REPLACE_EXISTING 0x1
#define MOVEFILE_WRITE_THROUGH 0x8
#define MAX_PATH 260

struct SECURITY_ATTRIBUTES;
struct OVERLAPPED;

struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

struct WIN32_FIND_DATAW {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwOID;
    WCHAR cFileName[MAX_PATH];
};

// Device paths are "\"-separated, absolute, case-insensitive and case-preserving, under the
// device root. Share mode 0 opens a file exclusively, also against other processes.
CE_API HANDLE CreateFileW(LPCWSTR path, DWORD access, DWORD shareMode,
                          SECURITY_ATTRIBUTES* security, DWORD creation, DWORD flags,
                          HANDLE templateFile);
CE_API BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read,
                     OVERLAPPED* overlapped);
CE_API BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD written,
                      OVERLAPPED* overlapped);
// Makes what was written through the handle durable before it returns.
CE_API BOOL FlushFileBuffers(HANDLE file);
CE_API BOOL CloseHandle(HANDLE handle);
CE_API DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh);
CE_API DWORD GetFileAttributesW(LPCWSTR path);
CE_API BOOL DeleteFileW(LPCWSTR path);
CE_API BOOL CreateDirectoryW(LPCWSTR path, SECURITY_ATTRIBUTES* security);
// Moves a file; with MOVEFILE_REPLACE_EXISTING an existing target is replaced atomically, and
// the file that replaces it takes over its host permissions (and owner, where the host allows).
// With MOVEFILE_WRITE_THROUGH the move is durable before the call returns.
CE_API BOOL MoveFileExW(LPCWSTR from, LPCWSTR to, DWORD flags);
CE_API HANDLE FindFirstFileW(LPCWSTR pattern, WIN32_FIND_DATAW* data);
CE_API BOOL FindNextFileW(HANDLE search, WIN32_FIND_DATAW* data);
CE_API BOOL FindClose(HANDLE search);

// ---- Random source, time, debug output -----------------------------------------------------
// One unsigned 32-bit value per call; the host replays a list or seeds from the system.
CE_API DWORD Random(void);
// For a program that draws until the values give it something: RandomDrawCount marks a point,
// and RandomReplayCycled(mark) is TRUE when the values come from a replayed list and the whole
// list has been drawn since the mark, so that drawing on would only repeat it. Never TRUE for
// values seeded from the system.
CE_API DWORD RandomDrawCount(void);
CE_API BOOL RandomReplayCycled(DWORD mark);
// Ends the run because the replayed list can never give what the program draws for: the trace
// gets `error random "FILE": REASON`, standard error the same in one line, and the run ends
// with exit code 4.
CE_API void EndRunOnReplayedRandom(LPCSTR reason) __attribute__((noreturn));
// TRUE when the host was started with the switch --NAME among its options (of those it takes,
// only "winnable" is one a program asks for).
CE_API BOOL HostSwitchSet(LPCSTR name);
// Milliseconds of device time since the host started.
CE_API DWORD GetTickCount(void);
// One line of debug output; it goes into the host's trace.
CE_API void OutputDebugStringW(LPCWSTR text);

// ---- UTF-16 string helpers -----------------------------------------------------------------
CE_API int lstrlenW(LPCWSTR text);
CE_API LPWSTR lstrcpyW(LPWSTR to, LPCWSTR from);
// Copies at most max - 1 units and always terminates (max > 0).
CE_API LPWSTR lstrcpynW(LPWSTR to, LPCWSTR from, int max);
CE_API LPWSTR lstrcatW(LPWSTR to, LPCWSTR from);
CE_API int lstrcmpW(LPCWSTR a, LPCWSTR b);
// Compares without regard to letter case.
CE_API int lstrcmpiW(LPCWSTR a, LPCWSTR b);
// Lowers the letters of text in place; returns text.
CE_API LPWSTR CharLowerW(LPWSTR text);
// Widens 8-bit text character by character into at most max - 1 units and a terminator.
CE_API void WidenText(LPWSTR to, LPCSTR from, int max);
