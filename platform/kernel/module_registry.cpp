// SPDX-License-Identifier: MIT
// The module registry. It is a function-local static so that modules registering from their
// static initialisers find it ready whatever the order in which the initialisers run.
#include "kernel/module_registry.h"

#include <functional>
#include <memory>
#include <mutex>

#include "ce/kernel.h"
#include "kernel/text.h"

namespace ce::kernel {

namespace {

// Keeps one record per module file name and finds it again by name, by handle or by its program
// flag. Registration and these lookups share one registry and take its mutex. The first
// registration of a name creates the record, and later ones add resource tables to it. Records are
// allocated one by one and not removed here, so the pointers handed out, which double as handles,
// stay valid when the vector grows. The resource searches work on a module the caller already has.
struct Registry {
    std::recursive_mutex mutex;
    std::vector<std::unique_ptr<Module>> modules;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// "\Windows\quenzolar.dll" and "quenzolar.dll" name the same module.
std::u16string_view BaseName(std::u16string_view fileName) {
    const size_t slash = fileName.find_last_of(u'\\');
    return slash == std::u16string_view::npos ? fileName : fileName.substr(slash + 1);
}

// The caller must hold the registry's mutex. Stored names had their folder stripped at
// registration, so stripping it here compares like with like.
Module* FindLocked(Registry& registry, std::u16string_view fileName) {
    const std::u16string_view name = BaseName(fileName);
    for (const std::unique_ptr<Module>& module : registry.modules) {
        if (text::EqualNoCase(module->fileName, name)) {
            return module.get();
        }
    }
    return nullptr;
}

bool SameType(LPCWSTR a, LPCWSTR b) {
    // An integer type is a small number carried in the pointer itself, so reading it as text would
    // dereference a bad address. An integer type therefore never equals a string type.
    if (IS_INTRESOURCE(a) || IS_INTRESOURCE(b)) {
        return a == b;
    }
    return text::EqualNoCase(a, b);
}

}  // namespace

Module& RegisterModule(std::u16string_view fileName, const CeModuleResources* resources,
                       bool isProgram) {
    Registry& registry = TheRegistry();
    // The search and the insertion share one lock, so two threads registering the same name cannot
    // both create a record.
    std::lock_guard lock(registry.mutex);
    Module* module = FindLocked(registry, fileName);
    if (!module) {
        registry.modules.push_back(std::make_unique<Module>());
        module = registry.modules.back().get();
        module->fileName = BaseName(fileName);
    }
    if (resources) {
        module->tables.push_back(resources);
    }
    // Once set, the flag stays set, even if a later registration of the same module passes false.
    module->isProgram = module->isProgram || isProgram;
    return *module;
}

Module* FindModule(std::u16string_view fileName) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    return FindLocked(registry, fileName);
}

Module* ModuleFromHandle(HINSTANCE handle) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    for (const std::unique_ptr<Module>& module : registry.modules) {
        // The handle is compared and not dereferenced, so an arbitrary value is harmless here and
        // ends in null.
        if (HandleOf(*module) == handle) {
            return module.get();
        }
    }
    return nullptr;
}

HINSTANCE HandleOf(const Module& module) {
    return reinterpret_cast<HINSTANCE>(const_cast<Module*>(&module));
}

Module* FindProgramModule() {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    for (const std::unique_ptr<Module>& module : registry.modules) {
        if (module->isProgram) {
            return module.get();
        }
    }
    return nullptr;
}

const CeResource* FindEntry(const Module& module, LPCWSTR type, UINT id) {
    for (const CeModuleResources* table : module.tables) {
        for (int i = 0; i < table->entryCount; ++i) {
            const CeResource& entry = table->entries[i];
            // Tables are searched in registration order, so of two entries with the same type and
            // id the earlier one wins.
            if (entry.id == id && SameType(entry.type, type)) {
                return &entry;
            }
        }
    }
    return nullptr;
}

bool OwnsEntry(const Module& module, const CeResource* entry) {
    for (const CeModuleResources* table : module.tables) {
        // The entry may lie outside this table's array, where the built-in < on pointers has no
        // specified result; std::less gives a total order.
        const std::less<const CeResource*> before;
        if (table->entryCount > 0 && !before(entry, table->entries) &&
            before(entry, table->entries + table->entryCount)) {
            return true;
        }
    }
    return false;
}

}  // namespace ce::kernel
