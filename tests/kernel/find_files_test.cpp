// SPDX-License-Identifier: MIT
// The file search: patterns, what is listed and what is not, and the errors of empty,
// missing and unreadable folders.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "kernel/file_test_support.h"
#include "kernel/text.h"

namespace ce::test {
namespace {

// Searches a small prepared tree and compares what comes back, as name and attribute pairs, with
// complete expected lists. Search runs one whole cycle, from FindFirstFileW through FindNextFileW
// to FindClose, so most tests need only a pattern. The lists are compared element by element,
// which makes the sorted order of the results part of the expectation. The tests on unreadable
// folders, handle kinds and sizes call the search functions directly, because they need another
// user, the raw handle or the full record.
struct Found {
    std::string name;
    DWORD attributes;
    bool operator==(const Found&) const = default;
};

// gtest prints mismatches through this operator, for example LOUD.WAV/0x80. Hexadecimal output
// sticks to a stream, so std::dec sets it back.
std::ostream& operator<<(std::ostream& out, const Found& found) {
    return out << found.name << "/0x" << std::hex << found.attributes << std::dec;
}

class FindFilesTest : public DeviceRootTest {
protected:
    // The names mix upper and lower case, a leading dot and two empty folders, so that one tree
    // serves the matching, listing and error cases.
    void SetUp() override {
        root_.WriteFile("Windows/zidide_tiletap.wav", "RIFF");
        root_.WriteFile("Windows/LOUD.WAV", "RIFF");
        root_.WriteFile("Windows/notes.txt", "text");
        root_.WriteFile("Windows/.hidden.wav", "RIFF");
        std::filesystem::create_directories(root_.HostPath("Windows/Media"));
        std::filesystem::create_directories(root_.HostPath("Empty"));
    }

    // Every entry the search for `pattern` hands out; the error when it cannot start.
    std::vector<Found> Search(const char16_t* pattern, DWORD* error = nullptr) {
        std::vector<Found> found;
        WIN32_FIND_DATAW data{};
        HANDLE search = FindFirstFileW(pattern, &data);
        if (error) {
            *error = search == INVALID_HANDLE_VALUE ? GetLastError() : 0;
        }
        if (search == INVALID_HANDLE_VALUE) {
            return found;
        }
        // FindFirstFileW has already filled in the first entry, so it is recorded before the next
        // one is requested.
        do {
            found.push_back({ce::text::ToUtf8(data.cFileName), data.dwFileAttributes});
        } while (FindNextFileW(search, &data));
        // FindNextFileW returns false both at the end and on failure; only this code shows that
        // the list is complete.
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
        EXPECT_TRUE(FindClose(search));
        return found;
    }
};

TEST_F(FindFilesTest, StarDotStarListsEveryEntryButDotAndDotDot) {
    // A leading dot does not hide a file or change its attributes, and *.* also matches Media,
    // which has no dot in its name.
    const std::vector<Found> expected = {
        {".hidden.wav", FILE_ATTRIBUTE_NORMAL},        {"LOUD.WAV", FILE_ATTRIBUTE_NORMAL},
        {"Media", FILE_ATTRIBUTE_DIRECTORY},           {"notes.txt", FILE_ATTRIBUTE_NORMAL},
        {"zidide_tiletap.wav", FILE_ATTRIBUTE_NORMAL},
    };
    EXPECT_EQ(Search(u"\\Windows\\*.*"), expected);
    EXPECT_EQ(Search(u"\\WINDOWS\\*"), expected);
    const std::vector<Found> root = {{"Empty", FILE_ATTRIBUTE_DIRECTORY},
                                     {"Windows", FILE_ATTRIBUTE_DIRECTORY}};
    EXPECT_EQ(Search(u"\\*.*"), root);
}

TEST_F(FindFilesTest, WildcardsMatchWithoutCase) {
    const struct {
        const char16_t* pattern;
        std::vector<std::string> names;
    } kCases[] = {
        {u"\\Windows\\*.wav", {".hidden.wav", "LOUD.WAV", "zidide_tiletap.wav"}},
        {u"\\Windows\\*.WAV", {".hidden.wav", "LOUD.WAV", "zidide_tiletap.wav"}},
        {u"\\Windows\\l??d.*", {"LOUD.WAV"}},
        {u"\\Windows\\*tile*", {"zidide_tiletap.wav"}},
        {u"\\Windows\\notes.TXT", {"notes.txt"}},
        {u"\\windows\\media", {"Media"}},
    };
    for (const auto& test : kCases) {
        std::vector<std::string> names;
        for (const Found& found : Search(test.pattern)) {
            names.push_back(found.name);
        }
        EXPECT_EQ(names, test.names);
    }
}

TEST_F(FindFilesTest, EmptyAndMissingFoldersGiveTheirOwnErrors) {
    // A wildcard that matches nothing gives ERROR_NO_MORE_FILES, but a plain name that is absent
    // gives ERROR_FILE_NOT_FOUND. A file used as a folder, as in notes.txt\*.*, counts as a
    // missing path.
    const struct {
        const char16_t* pattern;
        DWORD error;
    } kCases[] = {
        {u"\\Empty\\*.*", ERROR_NO_MORE_FILES},
        {u"\\Windows\\Media\\*.wav", ERROR_NO_MORE_FILES},
        {u"\\Windows\\*.mid", ERROR_NO_MORE_FILES},
        {u"\\Windows\\none.wav", ERROR_FILE_NOT_FOUND},
        {u"\\Missing\\*.*", ERROR_PATH_NOT_FOUND},
        {u"\\Windows\\notes.txt\\*.*", ERROR_PATH_NOT_FOUND},
    };
    for (const auto& test : kCases) {
        DWORD error = 0;
        EXPECT_TRUE(Search(test.pattern, &error).empty());
        EXPECT_EQ(error, test.error);
    }
}

// A host name the device cannot name is never handed out: one holding "\\" would name
// another entry, one that is not UTF-8 has no device name at all.
TEST_F(FindFilesTest, HostNamesThatCannotBeDeviceNamesAreNotListed) {
    root_.WriteFile("Odd/plain.wav", "RIFF");
    root_.WriteFile("Odd/back\\slash.wav", "RIFF");
    root_.WriteFile("Odd/\\", "RIFF");
    // The byte ff never occurs in UTF-8, and c3 must be followed by a continuation byte, which the
    // dot is not. The pair c3 a9 in the next name is complete, so that file is listed.
    root_.WriteFile("Odd/bad\xff.wav", "RIFF");
    root_.WriteFile("Odd/half\xc3.wav", "RIFF");
    root_.WriteFile("Odd/caf\xc3\xa9.wav", "RIFF");
    std::filesystem::create_directories(root_.HostPath("Odd/sub\\folder"));
    const std::vector<Found> expected = {{"caf\xc3\xa9.wav", FILE_ATTRIBUTE_NORMAL},
                                         {"plain.wav", FILE_ATTRIBUTE_NORMAL}};
    EXPECT_EQ(Search(u"\\Odd\\*.*"), expected);
    DWORD error = 0;
    // The pattern would match back\slash.wav by its host name, yet the search ends as if nothing
    // matched.
    EXPECT_TRUE(Search(u"\\Odd\\back*", &error).empty());
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_NO_MORE_FILES));
}

// A folder the user may not read fails the search with the access error, unlike an empty
// folder. The superuser reads every folder, so the search then runs as "nobody".
TEST_F(FindFilesTest, AnUnreadableFolderFailsTheSearchWithTheAccessError) {
    root_.WriteFile("Locked/inside.wav", "RIFF");
    const std::filesystem::path locked = root_.HostPath("Locked");
    ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
    const passwd* nobody = ::geteuid() == 0 ? ::getpwnam("nobody") : nullptr;
    // As root the search needs the "nobody" account, and the root folder must let that user pass
    // through, or the error would come from the wrong folder.
    if (::geteuid() == 0 && (nobody == nullptr || ::chmod(root_.Path().c_str(), 0755) != 0)) {
        ::chmod(locked.c_str(), 0755);
        GTEST_SKIP() << "running as root without a user \"nobody\" to search as";
    }
    // Giving up root cannot be undone in this process, so it happens in a child.
    const int error = RunInChild([nobody] {
        // Groups go first, because after setuid the process no longer has the right to change
        // them. Clearing the extra groups keeps root's memberships from granting access.
        if (nobody != nullptr && (::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 ||
                                  ::setuid(nobody->pw_uid) != 0)) {
            return 255;
        }
        WIN32_FIND_DATAW data{};
        HANDLE search = FindFirstFileW(u"\\Locked\\*.*", &data);
        return search == INVALID_HANDLE_VALUE ? static_cast<int>(GetLastError()) : 0;
    });
    ::chmod(locked.c_str(), 0755);
    EXPECT_EQ(error, ERROR_ACCESS_DENIED);
}

TEST_F(FindFilesTest, SearchHandlesAndFileHandlesAreNotInterchangeable) {
    WIN32_FIND_DATAW data{};
    HANDLE search = FindFirstFileW(u"\\Windows\\*.*", &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    // The refused close must also leave the search intact, which the successful FindClose further
    // down confirms.
    EXPECT_FALSE(CloseHandle(search));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    HANDLE file = OpenDeviceFile(u"\\Windows\\notes.txt", GENERIC_READ, OPEN_EXISTING);
    // The reverse holds as well: a file handle is no search handle, and it still closes normally
    // afterwards.
    EXPECT_FALSE(FindNextFileW(file, &data));
    EXPECT_FALSE(FindClose(file));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_TRUE(FindClose(search));
    EXPECT_FALSE(FindClose(search));
}

TEST_F(FindFilesTest, FoundEntriesCarryTheirSize) {
    WIN32_FIND_DATAW data{};
    HANDLE search = FindFirstFileW(u"\\Windows\\notes.txt", &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    // The file holds the four bytes of "text"; the high half stays 0 for sizes below 4 GiB.
    EXPECT_EQ(data.nFileSizeLow, 4u);
    EXPECT_EQ(data.nFileSizeHigh, 0u);
    // The record started out zeroed, so a nonzero value shows that the time was filled in. The
    // high half of a FILETIME advances about every seven minutes from 1601, so it is nonzero for a
    // present-day file.
    EXPECT_NE(data.ftLastWriteTime.dwHighDateTime, 0u);
    FindClose(search);
}

}  // namespace
}  // namespace ce::test
