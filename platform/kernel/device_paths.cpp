// SPDX-License-Identifier: MIT
// Resolution of device paths against the device root, name by name, without regard to
// letter case and without ever leaving the root. The walk goes from open folder to open
// folder (openat with O_NOFOLLOW) and follows a host link only by reading it and walking its
// text the same way, so no name is ever looked up again by a host path that another process
// could have changed meanwhile.
#include "kernel/device_paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <system_error>

#include "ce/kernel.h"
#include "kernel/device.h"
#include "kernel/text.h"

namespace ce::kernel {

namespace {

namespace fs = std::filesystem;

// How many links one resolution follows before it gives up, as the host itself does.
constexpr int kLinkLimit = 40;

// The names of a device path after "." and ".." are applied; ".." at the root stays there.
std::optional<std::vector<std::u16string_view>> SplitNames(std::u16string_view path, DWORD& error) {
    std::vector<std::u16string_view> names;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find(u'\\', start);
        if (end == std::u16string_view::npos) {
            end = path.size();
        }
        const std::u16string_view name = path.substr(start, end - start);
        start = end + 1;
        if (name.empty() || name == u".") {
            continue;
        }
        if (name == u"..") {
            if (!names.empty()) {
                names.pop_back();
            }
            continue;
        }
        if (name.find_first_of(std::u16string_view(u"/\0", 2)) != std::u16string_view::npos ||
            !text::IsWellFormed(name) || text::ToUtf8(name).size() > NAME_MAX) {
            error = ERROR_INVALID_NAME;
            return std::nullopt;
        }
        names.push_back(name);
    }
    return names;
}

std::shared_ptr<const UniqueFd> Share(UniqueFd fd) {
    return std::make_shared<const UniqueFd>(std::move(fd));
}

// Opens the folder `name` of `folder` itself, never through a link; invalid when it is none.
UniqueFd OpenSubfolder(int folder, const std::string& name) {
    UniqueFd fd(::openat(folder, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    if (fd.Valid() && (::fstat(fd.Get(), &status) != 0 || !S_ISDIR(status.st_mode))) {
        return UniqueFd();
    }
    return fd;
}

std::optional<FolderChain> OpenRoot() {
    UniqueFd root(::open(device::Root().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!root.Valid()) {
        return std::nullopt;
    }
    return FolderChain{Share(std::move(root))};
}

EntryKind KindOfStatus(const struct stat& status) {
    if (S_ISREG(status.st_mode)) {
        return EntryKind::File;
    }
    return S_ISDIR(status.st_mode) ? EntryKind::Folder : EntryKind::Unreachable;
}

// Where an entry leads: a folder and a name in it ("." for the folder itself).
struct Target {
    FolderChain folder;
    std::string name;
    EntryKind kind;
};

std::optional<std::string> ReadLink(int folder, const std::string& name) {
    std::string text(PATH_MAX, '\0');
    const ssize_t length = ::readlinkat(folder, name.c_str(), text.data(), text.size());
    if (length < 0 || static_cast<size_t>(length) >= text.size()) {
        return std::nullopt;
    }
    text.resize(static_cast<size_t>(length));
    return text;
}

// The part of an absolute host path below the device root, nullopt when it lies outside.
// The root is known by the name it was given and by its canonical one.
std::optional<std::string> BelowRoot(const std::string& absolute) {
    std::error_code error;
    const fs::path given = fs::absolute(device::Root(), error).lexically_normal();
    const fs::path canonical = fs::canonical(device::Root(), error);
    for (const fs::path& root : {given, canonical}) {
        std::string prefix = root.native();
        while (prefix.size() > 1 && prefix.back() == '/') {
            prefix.pop_back();
        }
        if (prefix.empty()) {
            continue;
        }
        if (absolute == prefix) {
            return std::string();
        }
        if (prefix == "/" || absolute.compare(0, prefix.size() + 1, prefix + "/") == 0) {
            return absolute.substr(prefix == "/" ? 1 : prefix.size() + 1);
        }
    }
    return std::nullopt;
}

std::vector<std::string> SplitHostPath(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('/', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string part = text.substr(start, end - start);
        if (!part.empty() && part != ".") {
            parts.push_back(std::move(part));
        }
        start = end + 1;
    }
    return parts;
}

Target Classify(const FolderChain& folder, const std::string& name, int linksLeft);

std::optional<FolderChain> Enter(const Target& target) {
    if (target.kind != EntryKind::Folder) {
        return std::nullopt;
    }
    if (target.name == ".") {
        return target.folder;
    }
    UniqueFd fd = OpenSubfolder(target.folder.back()->Get(), target.name);
    if (!fd.Valid()) {
        return std::nullopt;
    }
    FolderChain chain = target.folder;
    chain.push_back(Share(std::move(fd)));
    return chain;
}

// Walks the text of the link `name` in `folder` on open folders: ".." that would leave the
// root, an absolute text outside it, a dangling or looping link all end Unreachable.
Target FollowLink(const FolderChain& folder, const std::string& name, int linksLeft) {
    const Target unreachable{folder, name, EntryKind::Unreachable};
    std::optional<std::string> text = ReadLink(folder.back()->Get(), name);
    if (!text || linksLeft == 0) {
        return unreachable;
    }
    FolderChain chain = folder;
    if (text->front() == '/') {
        const std::optional<std::string> below = BelowRoot(*text);
        if (!below) {
            return unreachable;
        }
        chain.resize(1);  // the root
        *text = *below;
    }
    const std::vector<std::string> parts = SplitHostPath(*text);
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i] == "..") {
            if (chain.size() == 1) {
                return unreachable;
            }
            chain.pop_back();
            continue;
        }
        const Target next = Classify(chain, parts[i], linksLeft - 1);
        if (i + 1 == parts.size()) {
            return next.kind == EntryKind::Missing ? unreachable : next;
        }
        std::optional<FolderChain> entered = Enter(next);
        if (!entered) {
            return unreachable;
        }
        chain = std::move(*entered);
    }
    return {chain, ".", EntryKind::Folder};  // the text ends at a folder ("..", ".", "/")
}

// Where `name` in `folder` leads, following links only inside the root.
Target Classify(const FolderChain& folder, const std::string& name, int linksLeft) {
    struct stat status {};
    if (::fstatat(folder.back()->Get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return {folder, name, EntryKind::Missing};
    }
    if (S_ISLNK(status.st_mode)) {
        return FollowLink(folder, name, linksLeft);
    }
    return {folder, name, KindOfStatus(status)};
}

// The host name of the entry in `folder` that `name` means: the exactly equal one if it
// exists, else the one equal without case (the first in byte order, should there be several,
// so that the choice never depends on the order the folder lists them); nullopt for none.
std::optional<std::string> FindEntryName(const FolderChain& folder, std::u16string_view name) {
    const std::string exact = text::ToUtf8(name);
    struct stat status {};
    if (::fstatat(folder.back()->Get(), exact.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
        return exact;
    }
    std::optional<std::string> found;
    for (const std::string& hostName : EntryNames(folder)) {
        const std::optional<std::u16string> decoded = text::FromUtf8(hostName);
        if (decoded && text::EqualNoCase(*decoded, name) && (!found || hostName < *found)) {
            found = hostName;
        }
    }
    return found;
}

HostPath RootEntry(const FolderChain& root) {
    return {device::Root(), EntryKind::Folder, true, root, ".", root, "."};
}

}  // namespace

HostPath EntryIn(const FolderChain& folder, const fs::path& folderHost,
                 const std::string& hostName) {
    Target target = Classify(folder, hostName, kLinkLimit);
    HostPath entry;
    entry.host = folderHost / hostName;
    entry.kind = target.kind;
    entry.folder = folder;
    entry.name = hostName;
    entry.targetFolder = std::move(target.folder);
    entry.targetName = std::move(target.name);
    return entry;
}

std::optional<FolderChain> EnterFolder(const HostPath& folder) {
    return Enter({folder.targetFolder, folder.targetName, folder.kind});
}

std::vector<std::string> EntryNames(const FolderChain& folder, std::error_code* error) {
    std::vector<std::string> names;
    const int fd = ::openat(folder.back()->Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* listing = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!listing) {
        if (error != nullptr) {
            *error = std::error_code(errno, std::generic_category());
        }
        if (fd >= 0) {
            ::close(fd);
        }
        return names;
    }
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    ::closedir(listing);
    return names;
}

std::optional<HostPath> ResolvePath(std::u16string_view devicePath, DWORD& error,
                                    MissingFolders missingFolders, HostPath* blocker) {
    if (devicePath.empty()) {
        error = ERROR_PATH_NOT_FOUND;
        return std::nullopt;
    }
    std::optional<std::vector<std::u16string_view>> names = SplitNames(devicePath, error);
    if (!names) {
        return std::nullopt;
    }
    std::optional<FolderChain> current = OpenRoot();
    if (!current) {
        if (blocker) {
            struct stat status {};
            const bool exists = ::lstat(device::Root().c_str(), &status) == 0;
            *blocker = {device::Root(), exists ? KindOfStatus(status) : EntryKind::Missing, true};
        }
        error = ERROR_PATH_NOT_FOUND;
        return std::nullopt;
    }
    HostPath resolved = RootEntry(*current);
    for (size_t i = 0; i < names->size(); ++i) {
        const fs::path folderHost = resolved.host;
        const std::optional<std::string> found = FindEntryName(*current, (*names)[i]);
        const std::string hostName = found ? *found : text::ToUtf8((*names)[i]);
        resolved = EntryIn(*current, folderHost, hostName);
        if (i + 1 == names->size()) {
            break;
        }
        // A read-only folder takes no new folder, whoever asks. One that appeared meanwhile
        // is as good as one made here.
        if (resolved.kind == EntryKind::Missing && missingFolders == MissingFolders::Create &&
            !FolderIsReadOnly(resolved)) {
            ::mkdirat(current->back()->Get(), hostName.c_str(), 0777);
            resolved = EntryIn(*current, folderHost, hostName);
        }
        if (std::optional<FolderChain> entered = EnterFolder(resolved)) {
            current = std::move(entered);
            continue;
        }
        if (blocker) {
            *blocker = resolved;
        }
        error = ERROR_PATH_NOT_FOUND;
        return std::nullopt;
    }
    return resolved;
}

UniqueFd OpenTarget(const HostPath& path, int flags, mode_t mode) {
    int fd;
    do {
        fd = ::openat(path.TargetFolderFd(), path.targetName.c_str(),
                      flags | O_NOFOLLOW | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return UniqueFd(fd);
}

bool StatTarget(const HostPath& path, struct stat& status) {
    return ::fstatat(path.TargetFolderFd(), path.targetName.c_str(), &status,
                     AT_SYMLINK_NOFOLLOW) == 0;
}

bool IsReadOnly(const struct stat& status) {
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool IsReadOnly(const HostPath& path) {
    struct stat status {};
    return StatTarget(path, status) && IsReadOnly(status);
}

bool FolderIsReadOnly(const HostPath& path) {
    struct stat status {};
    return ::fstat(path.FolderFd(), &status) == 0 && IsReadOnly(status);
}

}  // namespace ce::kernel
