// SPDX-License-Identifier: MIT
// The handle table of the drawing layer and the selection bookkeeping that keeps selected and
// stock objects alive. The device runs its windows and drawing on one thread.
#include "gdi/objects.h"

#include <limits>

namespace ce::gdi {
namespace {

// A handle is a slot number in its low half and the slot's generation in its high half, so a
// lookup is one index and a freed slot can be used again without its old handles finding the
// new object. Slot numbers start above the range of small integers that stand for system
// colours in brush arguments (COLOR_* + 1).
static_assert(sizeof(uintptr_t) == 8, "handles carry a generation in their upper 32 bits");
constexpr uintptr_t kFirstSlot = 0x10000;
constexpr int kGenerationShift = 32;

// Entries live on their own so that they stay where they are while the table grows.
struct Slot {
    uint32_t generation = 0;
    std::unique_ptr<TableEntry> entry;
};

struct Table {
    std::vector<Slot> slots;
    std::vector<size_t> freeSlots;
};

// Constant-initialised and never destroyed: drawing works from the first line of start-up to
// the last of shut-down, whatever other static objects still hold handles then.
union TableStorage {
    constexpr TableStorage() : table() {}
    ~TableStorage() {}
    Table table;
};
constinit TableStorage storage;

Table& TheTable() {
    return storage.table;
}

uintptr_t HandleOf(size_t index, uint32_t generation) {
    return (static_cast<uintptr_t>(generation) << kGenerationShift) | (kFirstSlot + index);
}

Slot* FindSlot(const void* handle) {
    const auto value = reinterpret_cast<uintptr_t>(handle);
    const uintptr_t slotNumber = value & std::numeric_limits<uint32_t>::max();
    auto& slots = TheTable().slots;
    if (slotNumber < kFirstSlot || slotNumber - kFirstSlot >= slots.size()) {
        return nullptr;
    }
    Slot& slot = slots[slotNumber - kFirstSlot];
    if (!slot.entry || slot.generation != value >> kGenerationShift) {
        return nullptr;
    }
    return &slot;
}

}  // namespace

TableEntry* FindEntry(const void* handle) {
    Slot* slot = FindSlot(handle);
    return slot == nullptr ? nullptr : slot->entry.get();
}

uintptr_t AddObject(GdiObject object, bool stock) {
    Table& table = TheTable();
    size_t index = table.slots.size();
    if (table.freeSlots.empty()) {
        table.slots.emplace_back();
    } else {
        index = table.freeSlots.back();
        table.freeSlots.pop_back();
    }
    Slot& slot = table.slots[index];
    slot.entry = std::make_unique<TableEntry>(TableEntry{std::move(object), stock});
    return HandleOf(index, slot.generation);
}

GdiObject* FindObject(const void* handle) {
    TableEntry* entry = FindEntry(handle);
    return entry == nullptr ? nullptr : &entry->object;
}

bool RemoveObject(const void* handle) {
    Slot* slot = FindSlot(handle);
    if (slot == nullptr || slot->entry->stock || slot->entry->selections > 0) {
        return false;
    }
    slot->entry.reset();
    // A slot whose generations are used up is retired rather than reused.
    if (++slot->generation != 0) {
        Table& table = TheTable();
        table.freeSlots.push_back(
            (reinterpret_cast<uintptr_t>(handle) & std::numeric_limits<uint32_t>::max()) -
            kFirstSlot);
    }
    return true;
}

void AddSelection(TableEntry& entry, HDC dc) {
    ++entry.selections;
    if (std::holds_alternative<BitmapObject>(entry.object) && !entry.stock) {
        entry.owner = dc;
    }
}

void AddSelection(HGDIOBJ object, HDC dc) {
    if (TableEntry* entry = FindEntry(object)) {
        AddSelection(*entry, dc);
    }
}

void DropSelection(HGDIOBJ object) {
    TableEntry* entry = FindEntry(object);
    if (entry == nullptr || entry->selections == 0) {
        return;
    }
    if (--entry->selections == 0) {
        entry->owner = nullptr;
    }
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
