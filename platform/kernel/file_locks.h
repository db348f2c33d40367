// Share modes between openers of a device file, kept with host file locks (flock), so that
// they hold between processes too: share mode 0 takes the file exclusively.
#pragma once

#include <filesystem>

#include "ce/types.h"

namespace ce::kernel {

// Locks the open file `fd` as `shareMode` asks; false (errno set) when another opener's
// lock conflicts.
bool LockForShareMode(int fd, DWORD shareMode);
// True when some opener holds the file at `host` in a way that forbids deleting or
// replacing it (any open handle does).
bool IsInUse(const std::filesystem::path& host);

}  // namespace ce::kernel
