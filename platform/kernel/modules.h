// SPDX-License-Identifier: MIT
// The module registry inside the platform layer: resource lookup by module, type and id.
#pragma once

#include "ce/resources.h"
#include "ce/types.h"

namespace ce::kernel {

// The record of resource (type, id) in `module`, or null. `id` is an integer resource.
const void* FindResourceData(HINSTANCE module, LPCWSTR type, UINT id);
// The program's module (registered with isProgram), or null.
HINSTANCE ProgramModule();
// The file name a module was registered under.
const char16_t* ModuleFileName(HINSTANCE module);

}  // namespace ce::kernel
