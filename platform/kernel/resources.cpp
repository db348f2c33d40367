// SPDX-License-Identifier: MIT
// Resources by module, type and id: FindResourceW and friends, LoadStringW, and the
// device-internal lookup the other areas (bitmaps, icons, menus, dialogs) use.
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "ce/kernel.h"
#include "kernel/module_registry.h"
#include "kernel/modules.h"
#include "kernel/text.h"

namespace {

using ce::kernel::Module;

// A null module handle means the program's own module.
Module* ModuleOrProgram(HINSTANCE module) {
    return module ? ce::kernel::ModuleFromHandle(module) : ce::kernel::FindProgramModule();
}

// An integer resource name, given as MAKEINTRESOURCE(id) or as the string "#id".
std::optional<UINT> ResourceId(LPCWSTR name) {
    // This test comes first because an integer name is not an address and must not be read as
    // text.
    if (IS_INTRESOURCE(name)) {
        return static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name));
    }
    const std::string text = ce::text::ToUtf8(name);
    UINT id = 0;
    if (text.size() < 2 || text[0] != '#') {
        return std::nullopt;
    }
    // The whole rest must be digits and the value must fit the 16 bits of an integer name: "#12"
    // gives 12, while "#12a" and "#70000" give nullopt.
    const auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), id);
    if (error != std::errc() || end != text.data() + text.size() || id > 0xFFFF) {
        return std::nullopt;
    }
    return id;
}

// A resource handle is the address of its entry. It is checked against the module's tables before
// anyone dereferences it, so a handle from another module, or a null one, gives null.
const CeResource* EntryOf(HINSTANCE module, HRSRC resource) {
    const auto* entry = reinterpret_cast<const CeResource*>(resource);
    const Module* owner = ModuleOrProgram(module);
    if (!entry || !owner || !ce::kernel::OwnsEntry(*owner, entry)) {
        return nullptr;
    }
    return entry;
}

// Compares the pointer values, which suffices for the integer RT_ types; an entry with a string
// type matches none of them.
bool IsType(const CeResource& entry, LPCWSTR type) {
    return entry.type == type;
}

// Raw data reports its own byte count and a string its bytes with the terminator, so "Hi" gives (2
// + 1) * 2 = 6. The other known types report the size of their record structure, and an unknown
// type gives 0.
DWORD RecordSize(const CeResource& entry) {
    if (IsType(entry, RT_RCDATA)) {
        return static_cast<const CeRawData*>(entry.data)->size;
    }
    if (IsType(entry, RT_STRING)) {
        const auto* text = static_cast<const char16_t*>(entry.data);
        return static_cast<DWORD>((std::u16string_view(text).size() + 1) * sizeof(char16_t));
    }
    if (IsType(entry, RT_DIALOG)) {
        return sizeof(CeDialogTemplate);
    }
    if (IsType(entry, RT_BITMAP)) {
        return sizeof(CeBitmapData);
    }
    if (IsType(entry, RT_MENU)) {
        return sizeof(CeMenuData);
    }
    if (IsType(entry, RT_ACCELERATOR)) {
        return sizeof(CeAcceleratorData);
    }
    if (IsType(entry, RT_GROUP_ICON)) {
        return sizeof(CeIconData);
    }
    return 0;
}

}  // namespace

CE_API HRSRC FindResourceW(HINSTANCE module, LPCWSTR name, LPCWSTR type) {
    const Module* owner = ModuleOrProgram(module);
    if (!owner) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // A missing name, or a string not of the form "#id", leaves no id and so ends as a resource
    // that is not found.
    const std::optional<UINT> id = name ? ResourceId(name) : std::nullopt;
    const CeResource* entry = id && type ? ce::kernel::FindEntry(*owner, type, *id) : nullptr;
    if (!entry) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<HRSRC>(const_cast<CeResource*>(entry));
}

CE_API HGLOBAL LoadResource(HINSTANCE module, HRSRC resource) {
    const CeResource* entry = EntryOf(module, resource);
    if (!entry) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // Raw data is unwrapped to its bytes, which matches the size SizeofResource reports; other
    // types hand out the record itself.
    const void* data =
        IsType(*entry, RT_RCDATA) ? static_cast<const CeRawData*>(entry->data)->bytes : entry->data;
    return const_cast<void*>(data);
}

CE_API DWORD SizeofResource(HINSTANCE module, HRSRC resource) {
    const CeResource* entry = EntryOf(module, resource);
    if (!entry) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return RecordSize(*entry);
}

// LoadResource already returns the address of the data, so there is nothing left to lock.
CE_API LPVOID LockResource(HGLOBAL data) {
    return data;
}

CE_API int LoadStringW(HINSTANCE module, UINT id, LPWSTR buffer, int bufferMax) {
    const auto* text =
        static_cast<const char16_t*>(ce::kernel::FindResourceData(module, RT_STRING, id));
    if (!text || !buffer) {
        // A missing string is reported ahead of a missing buffer when both apply.
        SetLastError(text ? ERROR_INVALID_PARAMETER : ERROR_RESOURCE_NAME_NOT_FOUND);
        return 0;
    }
    const std::u16string_view string(text);
    // A buffer size of 0 asks for a pointer to the string itself, which stays valid.
    if (bufferMax == 0) {
        *reinterpret_cast<const WCHAR**>(buffer) = text;
        // The length leaves out the terminator.
        return static_cast<int>(string.size());
    }
    if (bufferMax < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    lstrcpynW(buffer, text, bufferMax);
    // Counts what was stored, not the full string: "Hello" with a bufferMax of 4 stores "Hel" and
    // returns 3.
    return lstrlenW(buffer);
}

namespace ce::kernel {

// Returns the record as registered, so for raw data the caller gets the CeRawData and not its
// bytes, unlike LoadResource. It sets no error of its own; LoadStringW does that for its callers.
const void* FindResourceData(HINSTANCE module, LPCWSTR type, UINT id) {
    const Module* owner = ModuleOrProgram(module);
    const CeResource* entry = owner ? FindEntry(*owner, type, id) : nullptr;
    return entry ? entry->data : nullptr;
}

}  // namespace ce::kernel
