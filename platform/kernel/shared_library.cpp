// SPDX-License-Identifier: MIT
// Shared libraries opened with dlopen and closed when their owner goes.
#include "kernel/shared_library.h"

#include <dlfcn.h>

namespace ce::kernel {

SharedLibrary::SharedLibrary(const char* soname) : handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {}

SharedLibrary::~SharedLibrary() {
    if (handle_ != nullptr) {
        dlclose(handle_);
    }
}

void* SharedLibrary::Symbol(const char* name) const {
    return handle_ != nullptr ? dlsym(handle_, name) : nullptr;
}

}  // namespace ce::kernel
