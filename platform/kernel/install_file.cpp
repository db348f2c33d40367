// Installing the device's own files (its "ROM"): what is missing is written, what is there
// is left alone, and a failure says why without leaving a broken file behind.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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

// Writes a new file at `host`; on any failure the file is removed and the reason returned.
std::optional<std::string> WriteNewFile(const std::filesystem::path& host,
                                        std::span<const uint8_t> bytes) {
    kernel::UniqueFd fd(
        ::open(host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!fd.Valid()) {
        return "cannot create " + Quoted(host) + ": " + std::strerror(errno);
    }
    bool written = WriteAll(fd.Get(), bytes);
    int writeError = errno;
    if (written && ::close(fd.Release()) != 0) {
        written = false;
        writeError = errno;
    }
    if (!written) {
        ::unlink(host.c_str());
        return "cannot write " + Quoted(host) + ": " + std::strerror(writeError);
    }
    return std::nullopt;
}

}  // namespace

bool InstallDeviceFile(std::u16string_view devicePath, std::span<const uint8_t> bytes,
                       std::string* whyNot) {
    std::string reason;
    DWORD error = ERROR_SUCCESS;
    HostPath blocker;
    const std::optional<HostPath> target =
        kernel::ResolvePath(devicePath, error, kernel::MissingFolders::Create, &blocker);
    if (!target) {
        reason = WhyNotResolved(devicePath, error, blocker);
    } else if (target->kind == EntryKind::File) {
        return true;
    } else if (target->kind == EntryKind::Folder) {
        reason = "a folder is in the way at " + Quoted(target->host);
    } else if (target->kind == EntryKind::Unreachable) {
        reason = Quoted(target->host) + " leads out of the device root";
    } else if (kernel::IsReadOnly(target->host.parent_path())) {
        reason = "the folder " + Quoted(target->host.parent_path()) + " is read-only";
    } else if (std::optional<std::string> failure = WriteNewFile(target->host, bytes)) {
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
