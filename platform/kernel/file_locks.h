// SPDX-License-Identifier: MIT
// Share modes between openers of a device file, kept with host file locks (flock), so that
// they hold between processes too: share mode 0 takes the file exclusively.
#pragma once

#include "ce/types.h"
#include "kernel/device_paths.h"

namespace ce::kernel {

// Locks the open file `fd` as `shareMode` asks; false (errno set) when another opener's
// lock conflicts.
bool LockForShareMode(int fd, DWORD shareMode);
// True when some opener holds the file `path` leads to in a way that forbids deleting or
// replacing it (any open handle does).
bool IsInUse(const HostPath& path);

}  // namespace ce::kernel
