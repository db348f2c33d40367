// SPDX-License-Identifier: MIT
// Sound: asynchronous playing of a WAV file by device path.
#pragma once

#include "ce/types.h"

#define SND_SYNC 0x0000
#define SND_ASYNC 0x0001
#define SND_NODEFAULT 0x0002
#define SND_FILENAME 0x00020000
// Starts playing the WAV file at `path` and returns at once; a new sound cuts off the one
// playing. A missing or unplayable file is silent. Every call is traced.
CE_API BOOL PlaySoundW(LPCWSTR path, HINSTANCE module, DWORD flags);
