// SPDX-License-Identifier: MIT
// Modules: registration from static initialisers, loading by device file name (a library
// that is not registered yet is loaded from the host as lib<name>.so), module handles.
#include "kernel/modules.h"

#include <dlfcn.h>

#include <string>

#include "ce/kernel.h"
#include "kernel/module_registry.h"
#include "kernel/text.h"

namespace {

using ce::kernel::Module;

// "quenzolar.dll" lives on the host as libquenzolar.so; loading it runs its initialisers,
// which register it. The library stays loaded: its resources are used for the whole run.
void LoadHostLibrary(std::u16string_view fileName) {
    const size_t slash = fileName.find_last_of(u'\\');
    std::u16string_view name =
        slash == std::u16string_view::npos ? fileName : fileName.substr(slash + 1);
    if (name.size() > 4 && ce::text::EqualNoCase(name.substr(name.size() - 4), u".dll")) {
        name.remove_suffix(4);
    }
    if (name.empty() || name.find_first_of(u"/") != std::u16string_view::npos) {
        return;
    }
    const std::string hostName = "lib" + ce::text::ToUtf8(name) + ".so";
    dlopen(hostName.c_str(), RTLD_NOW | RTLD_GLOBAL);
}

}  // namespace

CE_API HINSTANCE CeRegisterModule(LPCWSTR fileName, const CeModuleResources* resources,
                                  BOOL isProgram) {
    if (!fileName || !*fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return ce::kernel::HandleOf(ce::kernel::RegisterModule(fileName, resources, isProgram));
}

CE_API HINSTANCE LoadLibraryW(LPCWSTR fileName) {
    if (!fileName || !*fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    Module* module = ce::kernel::FindModule(fileName);
    if (!module) {
        LoadHostLibrary(fileName);
        module = ce::kernel::FindModule(fileName);
    }
    if (!module) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    return ce::kernel::HandleOf(*module);
}

// Modules stay loaded for the whole run, so freeing one only checks its handle.
CE_API BOOL FreeLibrary(HINSTANCE module) {
    if (!ce::kernel::ModuleFromHandle(module)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

CE_API HINSTANCE GetModuleHandleW(LPCWSTR fileName) {
    Module* module = fileName ? ce::kernel::FindModule(fileName) : ce::kernel::FindProgramModule();
    if (!module) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    return ce::kernel::HandleOf(*module);
}

namespace ce::kernel {

HINSTANCE ProgramModule() {
    Module* program = FindProgramModule();
    return program ? HandleOf(*program) : nullptr;
}

const char16_t* ModuleFileName(HINSTANCE module) {
    Module* found = ModuleFromHandle(module);
    return found ? found->fileName.c_str() : nullptr;
}

}  // namespace ce::kernel
