// SPDX-License-Identifier: MIT
// The file search: FindFirstFileW lists a folder's entries that match a pattern ("*" and "?"
// wildcards, without case); FindNextFileW hands them out one by one.
#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "ce/kernel.h"
#include "kernel/device_paths.h"
#include "kernel/handle_table.h"
#include "kernel/host_errors.h"
#include "kernel/text.h"

namespace {

using ce::kernel::EntryKind;

struct FoundEntry {
    std::u16string name;
    WIN32_FIND_DATAW data;
};

struct Search {
    std::vector<FoundEntry> entries;  // taken when the search starts
    size_t next = 0;
};

ce::kernel::HandleTable<Search>& Searches() {
    static ce::kernel::HandleTable<Search> searches;
    return searches;
}

HANDLE Fail(DWORD error) {
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
}

// 100-nanosecond intervals since 1601, the platform's time stamps.
FILETIME FileTimeOf(const struct timespec& time) {
    constexpr uint64_t kSecondsFrom1601To1970 = 11644473600ull;
    const uint64_t ticks =
        (static_cast<uint64_t>(time.tv_sec) + kSecondsFrom1601To1970) * 10000000ull +
        static_cast<uint64_t>(time.tv_nsec) / 100;
    return {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

WIN32_FIND_DATAW FindDataOf(const std::u16string& name, const struct stat& status, EntryKind kind) {
    WIN32_FIND_DATAW data{};
    data.dwFileAttributes = kind == EntryKind::Folder ? FILE_ATTRIBUTE_DIRECTORY : 0;
    if (ce::kernel::IsReadOnly(status)) {
        data.dwFileAttributes |= FILE_ATTRIBUTE_READONLY;
    }
    if (data.dwFileAttributes == 0) {
        data.dwFileAttributes = FILE_ATTRIBUTE_NORMAL;
    }
    data.ftCreationTime = FileTimeOf(status.st_ctim);
    data.ftLastAccessTime = FileTimeOf(status.st_atim);
    data.ftLastWriteTime = FileTimeOf(status.st_mtim);
    if (kind == EntryKind::File) {
        const auto size = static_cast<uint64_t>(status.st_size);
        data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
        data.nFileSizeLow = static_cast<DWORD>(size);
    }
    name.copy(data.cFileName, name.size());
    return data;
}

// The device name of a host entry, when it can be one: valid UTF-8, shorter than a path, and
// without "\", which the device would read as a separator and so name another entry.
std::optional<std::u16string> DeviceNameOf(const std::string& hostName) {
    std::optional<std::u16string> name = ce::text::FromUtf8(hostName);
    if (!name || name->size() >= MAX_PATH || name->find(u'\\') != std::u16string::npos) {
        return std::nullopt;
    }
    return name;
}

// The platform's answer to a folder that could not be read (no permission to list it, ...).
DWORD SearchError(const std::error_code& error) {
    return ce::kernel::ErrorFromErrno(error.value(), ERROR_ACCESS_DENIED);
}

// The entries of `folder` whose names match `pattern`, sorted by name without case. Names
// the device cannot name and links out of the root are left out. `error` is set when the
// folder could not be read.
std::vector<FoundEntry> ListMatches(const ce::kernel::HostPath& folder, std::u16string_view pattern,
                                    std::error_code& error) {
    std::vector<FoundEntry> found;
    const std::optional<ce::kernel::FolderChain> open = ce::kernel::EnterFolder(folder);
    for (const std::string& hostName :
         open ? ce::kernel::EntryNames(*open, &error) : std::vector<std::string>()) {
        const std::optional<std::u16string> name = DeviceNameOf(hostName);
        if (!name || !ce::text::MatchesWildcard(pattern, *name)) {
            continue;
        }
        const ce::kernel::HostPath entry = ce::kernel::EntryIn(*open, folder.host, hostName);
        struct stat status {};
        if ((entry.kind != EntryKind::File && entry.kind != EntryKind::Folder) ||
            !ce::kernel::StatTarget(entry, status)) {
            continue;
        }
        found.push_back({*name, FindDataOf(*name, status, entry.kind)});
    }
    std::sort(found.begin(), found.end(), [](const FoundEntry& a, const FoundEntry& b) {
        const int order = ce::text::CompareNoCase(a.name, b.name);
        return order != 0 ? order < 0 : a.name < b.name;
    });
    return found;
}

bool HasWildcard(std::u16string_view pattern) {
    return pattern.find_first_of(u"*?") != std::u16string_view::npos;
}

}  // namespace

CE_API HANDLE FindFirstFileW(LPCWSTR pattern, WIN32_FIND_DATAW* data) {
    if (!pattern || !data) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    const std::u16string_view path(pattern);
    const size_t slash = path.find_last_of(u'\\');
    const std::u16string_view folderPath =
        slash == std::u16string_view::npos ? u"\\" : path.substr(0, slash + 1);
    const std::u16string_view namePattern = path.substr(slash + 1);
    if (namePattern.empty()) {
        return Fail(ERROR_FILE_NOT_FOUND);
    }
    if (namePattern.find(u'/') != std::u16string_view::npos) {
        return Fail(ERROR_INVALID_NAME);
    }
    DWORD error = ERROR_SUCCESS;
    const std::optional<ce::kernel::HostPath> folder = ce::kernel::ResolvePath(folderPath, error);
    if (!folder || folder->kind != EntryKind::Folder) {
        return Fail(folder ? ERROR_PATH_NOT_FOUND : error);
    }
    auto search = std::make_unique<Search>();
    std::error_code listError;
    search->entries = ListMatches(*folder, namePattern, listError);
    if (listError) {
        return Fail(SearchError(listError));
    }
    if (search->entries.empty()) {
        // An empty folder (or nothing matching a wildcard) has no more files; a plain name
        // that is not there is a missing file.
        return Fail(HasWildcard(namePattern) ? ERROR_NO_MORE_FILES : ERROR_FILE_NOT_FOUND);
    }
    *data = search->entries.front().data;
    search->next = 1;
    SetLastError(ERROR_SUCCESS);
    return Searches().Add(std::move(search));
}

CE_API BOOL FindNextFileW(HANDLE handle, WIN32_FIND_DATAW* data) {
    Search* search = Searches().Find(handle);
    if (!search || !data) {
        SetLastError(search ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (search->next >= search->entries.size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    *data = search->entries[search->next++].data;
    return TRUE;
}

CE_API BOOL FindClose(HANDLE handle) {
    if (!Searches().Remove(handle)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}
