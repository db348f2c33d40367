// The handle table of the drawing layer and the selection bookkeeping that keeps selected and
// stock objects alive. The device runs its windows and drawing on one thread.
#include "gdi/objects.h"

#include <unordered_map>

namespace ce::gdi {
namespace {

struct Entry {
    GdiObject object;
    bool stock = false;
    int selections = 0;
    HDC owner = nullptr;  // bitmaps: the DC they are selected into
};

// Handle values start above the range of small integers that stand for system colours in
// brush arguments (COLOR_* + 1) and are never reused.
constexpr uintptr_t kFirstHandle = 0x10000;

struct Table {
    std::unordered_map<uintptr_t, Entry> entries;
    uintptr_t next = kFirstHandle;
};

Table& TheTable() {
    static Table table;
    return table;
}

Entry* FindEntry(const void* handle) {
    auto& entries = TheTable().entries;
    auto found = entries.find(reinterpret_cast<uintptr_t>(handle));
    return found == entries.end() ? nullptr : &found->second;
}

}  // namespace

uintptr_t AddObject(GdiObject object, bool stock) {
    Table& table = TheTable();
    uintptr_t handle = table.next++;
    table.entries.emplace(handle, Entry{std::move(object), stock});
    return handle;
}

GdiObject* FindObject(const void* handle) {
    Entry* entry = FindEntry(handle);
    return entry == nullptr ? nullptr : &entry->object;
}

bool RemoveObject(const void* handle) {
    Entry* entry = FindEntry(handle);
    if (entry == nullptr || entry->stock || entry->selections > 0) {
        return false;
    }
    TheTable().entries.erase(reinterpret_cast<uintptr_t>(handle));
    return true;
}

void AddSelection(HGDIOBJ object, HDC dc) {
    if (Entry* entry = FindEntry(object)) {
        ++entry->selections;
        if (std::holds_alternative<BitmapObject>(entry->object) && !entry->stock) {
            entry->owner = dc;
        }
    }
}

void DropSelection(HGDIOBJ object) {
    Entry* entry = FindEntry(object);
    if (entry == nullptr || entry->selections == 0) {
        return;
    }
    if (--entry->selections == 0) {
        entry->owner = nullptr;
    }
}

HDC BitmapOwner(HGDIOBJ bitmap) {
    Entry* entry = FindEntry(bitmap);
    return entry == nullptr ? nullptr : entry->owner;
}

}  // namespace ce::gdi

using namespace ce::gdi;

// DCs go through DeleteDC and icons through DestroyIcon; stock and selected objects stay.
BOOL DeleteObject(HGDIOBJ object) {
    GdiObject* found = FindObject(object);
    if (found == nullptr || std::holds_alternative<DcObject>(*found) ||
        std::holds_alternative<IconObject>(*found)) {
        return FALSE;
    }
    return RemoveObject(object) ? TRUE : FALSE;
}
