// SPDX-License-Identifier: MIT
// Installing the device's own files (its "ROM"): what is missing or damaged is written anew
// in one step, what is intact is left alone, and a failure says why without leaving a broken
// file behind.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "ce/kernel.h"
#include "kernel/device.h"
#include "kernel/device_paths.h"
#include "kernel/text.h"
#include "kernel/unique_fd.h"

namespace ce::device {

namespace {

using kernel::EntryKind;
using kernel::HostPath;

std::string Quoted(const std::filesystem::path& host) {
    return "\"" + host.string() + "\"";
}

std::string WhyNotResolved(std::u16string_view devicePath, DWORD error, const HostPath& blocker) {
    if (error == ERROR_INVALID_NAME) {
        return "the device path " + TraceQuote(devicePath) + " is not a valid name";
    }
    switch (blocker.kind) {
        case EntryKind::File:
            return Quoted(blocker.host) + " is a file where a folder must be";
        case EntryKind::Unreachable:
            return Quoted(blocker.host) + " leads out of the device root";
        default:
            return "the folder " + Quoted(blocker.host) + " cannot be made";
    }
}

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            if (put == 0) {
                errno = ENOSPC;
            }
            return false;
        }
        done += static_cast<size_t>(put);
    }
    return true;
}

// Larger files are none of the device's own; reading them to check them would waste memory.
constexpr off_t kLargestCheckedFile = 64 * 1024 * 1024;

// True when the existing file is as good as the device's own (the caller's check says so).
bool IsIntact(const HostPath& target, const FileCheck& isIntact) {
    kernel::UniqueFd fd = kernel::OpenTarget(target, O_RDONLY | O_NONBLOCK);
    struct stat status {};
    if (!fd.Valid() || ::fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_size > kLargestCheckedFile) {
        return false;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(status.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd.Get(), bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        done += static_cast<size_t>(got);
    }
    bytes.resize(done);
    return isIntact(bytes);
}

// Writes the whole file to "<name>.new" beside it, makes it durable and renames it over the
// name, so that an interrupted install leaves either no file or a whole one. A stale
// "<name>.new" of an earlier, interrupted install is removed first, never trusted.
std::optional<std::string> WriteWholeFile(const HostPath& target, std::span<const uint8_t> bytes) {
    const int folder = target.FolderFd();
    const std::string temporary = target.name + ".new";
    const std::filesystem::path temporaryHost = target.host.string() + ".new";
    ::unlinkat(folder, temporary.c_str(), 0);
    kernel::UniqueFd fd(::openat(folder, temporary.c_str(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!fd.Valid()) {
        return "cannot create " + Quoted(temporaryHost) + ": " + std::strerror(errno);
    }
    bool written = WriteAll(fd.Get(), bytes) && ::fsync(fd.Get()) == 0;
    int writeError = errno;
    if (written && ::close(fd.Release()) != 0) {
        written = false;
        writeError = errno;
    }
    if (written && ::renameat(folder, temporary.c_str(), folder, target.name.c_str()) != 0) {
        ::unlinkat(folder, temporary.c_str(), 0);
        return "cannot rename " + Quoted(temporaryHost) + ": " + std::strerror(errno);
    }
    if (!written) {
        ::unlinkat(folder, temporary.c_str(), 0);
        return "cannot write " + Quoted(target.host) + ": " + std::strerror(writeError);
    }
    kernel::UniqueFd listing(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (listing.Valid()) {
        ::fsync(listing.Get());  // the rename made durable; the file is whole either way
    }
    return std::nullopt;
}

}  // namespace

bool InstallDeviceFile(std::u16string_view devicePath, std::span<const uint8_t> bytes,
                       const FileCheck& isIntact, std::string* whyNot) {
    std::string reason;
    DWORD error = ERROR_SUCCESS;
    HostPath blocker;
    const std::optional<HostPath> target =
        kernel::ResolvePath(devicePath, error, kernel::MissingFolders::Create, &blocker);
    if (!target) {
        reason = WhyNotResolved(devicePath, error, blocker);
    } else if (target->kind == EntryKind::File && IsIntact(*target, isIntact)) {
        return true;
    } else if (target->kind == EntryKind::Folder) {
        reason = "a folder is in the way at " + Quoted(target->host);
    } else if (target->kind == EntryKind::Unreachable) {
        reason = Quoted(target->host) + " leads out of the device root";
    } else if (kernel::FolderIsReadOnly(*target)) {
        reason = "the folder " + Quoted(target->host.parent_path()) + " is read-only";
    } else if (std::optional<std::string> failure = WriteWholeFile(*target, bytes)) {
        reason = *failure;
    } else {
        return true;
    }
    if (whyNot) {
        *whyNot = reason;
    }
    return false;
}

}  // namespace ce::device
