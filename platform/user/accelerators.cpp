// SPDX-License-Identifier: MIT
// Accelerator tables: LoadAcceleratorsW finds them among a module's resources and
// TranslateAcceleratorW turns a matching key press into WM_COMMAND.
#include <set>
#include <span>

#include "ce/kernel.h"
#include "kernel/modules.h"
#include "user/internal.h"

namespace {

// The handle of a table is its resource record, which lives as long as the module.
std::set<const CeAcceleratorData*>& KnownTables() {
    static std::set<const CeAcceleratorData*> tables;
    return tables;
}

// GetKeyState is negative while a key is down. The match is exact in both directions: an entry
// with only FCONTROL fails when Shift is held as well.
bool ModifiersMatch(BYTE flags) {
    bool control = GetKeyState(VK_CONTROL) < 0;
    bool shift = GetKeyState(VK_SHIFT) < 0;
    bool alt = GetKeyState(VK_MENU) < 0;
    return control == ((flags & FCONTROL) != 0) && shift == ((flags & FSHIFT) != 0) &&
           alt == ((flags & FALT) != 0);
}

bool EntryMatches(const ACCEL& entry, const MSG& message) {
    // A virtual-key entry is compared with the key going down. Any other entry is compared with
    // the translated character, and its modifier flags are not consulted.
    if (entry.fVirt & FVIRTKEY) {
        return message.message == WM_KEYDOWN && message.wParam == entry.key &&
               ModifiersMatch(entry.fVirt);
    }
    return message.message == WM_CHAR && message.wParam == entry.key;
}

}  // namespace

HACCEL LoadAcceleratorsW(HINSTANCE module, LPCWSTR name) {
    // Tables are found by integer id alone, so a string name fails here before the pointer is cut
    // down to a UINT.
    if (!IS_INTRESOURCE(name)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    auto id = static_cast<UINT>(reinterpret_cast<uintptr_t>(name));
    const auto* table = static_cast<const CeAcceleratorData*>(
        ce::kernel::FindResourceData(module, RT_ACCELERATOR, id));
    if (table == nullptr) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    // TranslateAcceleratorW accepts just the tables recorded here. Loading one again changes
    // nothing in the set and returns the same handle.
    KnownTables().insert(table);
    return reinterpret_cast<HACCEL>(const_cast<CeAcceleratorData*>(table));
}

int TranslateAcceleratorW(HWND window, HACCEL table, LPMSG message) {
    const auto* data = reinterpret_cast<const CeAcceleratorData*>(table);
    // The handle is looked up as a bare pointer before anything is read through it. A null one
    // fails too, since null is never inserted.
    if (message == nullptr || KnownTables().count(data) == 0) {
        SetLastError(ERROR_INVALID_ACCEL_HANDLE);
        return 0;
    }
    if (message->message != WM_KEYDOWN && message->message != WM_CHAR) {
        return 0;
    }
    if (ce::user::LookUp(window) == nullptr || data->entries == nullptr || data->entryCount <= 0) {
        return 0;
    }
    for (const ACCEL& entry : std::span(data->entries, static_cast<size_t>(data->entryCount))) {
        if (EntryMatches(entry, *message)) {
            // The 1 in the high word tells the window that the command came from an accelerator.
            // The first matching entry wins, and the result is 1 whatever the window's procedure
            // returned.
            SendMessageW(window, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
            return 1;
        }
    }
    return 0;
}
