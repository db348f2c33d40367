// SPDX-License-Identifier: MIT
// The registry of modules inside the kernel: every module that registered its resources, by
// file name. A module's handle is the address of its record, which lives as long as the process.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ce/resources.h"

namespace ce::kernel {

struct Module {
    std::u16string fileName;
    std::vector<const CeModuleResources*> tables;  // one per resource file of the module
    bool isProgram = false;
};

// Registers (or extends, when the name is known without regard to case) a module.
Module& RegisterModule(std::u16string_view fileName, const CeModuleResources* resources,
                       bool isProgram);
// The module registered under `fileName` (compared without case and without a folder), or null.
Module* FindModule(std::u16string_view fileName);
// The module whose handle this is, or null for anything else.
Module* ModuleFromHandle(HINSTANCE handle);
HINSTANCE HandleOf(const Module& module);
Module* FindProgramModule();

// The resource entry (type, id) of a module, or null.
const CeResource* FindEntry(const Module& module, LPCWSTR type, UINT id);
// True when `entry` is one of the module's resource entries.
bool OwnsEntry(const Module& module, const CeResource* entry);

}  // namespace ce::kernel
