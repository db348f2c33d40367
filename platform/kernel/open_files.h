// SPDX-License-Identifier: MIT
// The open device files behind file handles.
#pragma once

#include "kernel/handle_table.h"
#include "kernel/unique_fd.h"

namespace ce::kernel {

struct OpenFile {
    UniqueFd fd;
    bool canRead = false;
    bool canWrite = false;
};

HandleTable<OpenFile>& OpenFiles();

}  // namespace ce::kernel
