// SPDX-License-Identifier: MIT
// File operations by path: attributes, deleting, making folders and moving (with the atomic
// replacement of an existing target).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kernel/file_test_support.h"

namespace ce::test {
namespace {

using FileOperationsTest = DeviceRootTest;

// Runs the path-based device calls against a host folder that serves as the device's root, then
// checks the return value, the GetLastError code and, where files could change, the host files
// themselves through root_. Device paths use backslashes and may differ in letter case from the
// names on disk, while the host paths spell those names exactly, so the tests also pin down the
// case-blind lookup. Mode bits set with chmod play the part of the read-only attribute. A refused
// call must leave files and folders as they were, which is why many checks read contents again
// after a failure.
TEST_F(FileOperationsTest, AttributesTellFoldersFilesAndReadOnlyFiles) {
    root_.WriteFile("Windows/plain.wav", "x");
    root_.WriteFile("Windows/locked.wav", "x");
    ::chmod(root_.HostPath("Windows/locked.wav").c_str(), 0444);
    // The last two rows tell the two kinds of missing apart: \Windows\none.wav has an existing
    // parent and gives ERROR_FILE_NOT_FOUND, while \none\none.wav lacks the folder itself and
    // gives ERROR_PATH_NOT_FOUND.
    const struct {
        const char16_t* path;
        DWORD attributes;
        DWORD error;
    } kCases[] = {
        {u"\\", FILE_ATTRIBUTE_DIRECTORY, 0},
        {u"\\windows", FILE_ATTRIBUTE_DIRECTORY, 0},
        {u"\\Windows\\PLAIN.wav", FILE_ATTRIBUTE_NORMAL, 0},
        {u"\\Windows\\locked.wav", FILE_ATTRIBUTE_READONLY, 0},
        {u"\\Windows\\none.wav", INVALID_FILE_ATTRIBUTES, ERROR_FILE_NOT_FOUND},
        {u"\\none\\none.wav", INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND},
    };
    for (const auto& test : kCases) {
        // The rows that succeed expect 0, so a code left behind by an earlier call has to be
        // cleared first.
        SetLastError(0);
        EXPECT_EQ(GetFileAttributesW(test.path), test.attributes);
        EXPECT_EQ(GetLastError(), test.error);
    }
}

TEST_F(FileOperationsTest, DeleteRemovesFilesOnly) {
    root_.WriteFile("Windows/old.cfg", "x");
    EXPECT_TRUE(DeleteFileW(u"\\WINDOWS\\OLD.CFG"));
    EXPECT_FALSE(std::filesystem::exists(root_.HostPath("Windows/old.cfg")));
    // The file is gone by now, so the same name fails with the not-found code rather than
    // succeeding quietly.
    EXPECT_FALSE(DeleteFileW(u"\\Windows\\old.cfg"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(DeleteFileW(u"\\Windows"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(std::filesystem::is_directory(root_.HostPath("Windows")));
}

TEST_F(FileOperationsTest, CreateDirectoryNeedsItsParentAndANewName) {
    EXPECT_TRUE(CreateDirectoryW(u"\\Sounds", nullptr));
    // The name differs only in case from the folder just made, so it counts as taken.
    EXPECT_FALSE(CreateDirectoryW(u"\\SOUNDS", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // Just the last part of a path is created; a missing parent is an error and is not made along
    // the way.
    EXPECT_FALSE(CreateDirectoryW(u"\\Missing\\Sounds", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    // A plain file occupies the name as much as a folder does, and the error is the same.
    root_.WriteFile("file", "x");
    EXPECT_FALSE(CreateDirectoryW(u"\\file", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
}

TEST_F(FileOperationsTest, MoveRefusesToOverwriteUnlessAskedTo) {
    root_.WriteFile("new.cfg", "new");
    root_.WriteFile("Windows/pellisan.cfg", "old");
    // With flags 0 the existing pellisan.cfg blocks the move although the target is spelled with a
    // capital P.
    EXPECT_FALSE(MoveFileExW(u"\\new.cfg", u"\\Windows\\Pellisan.cfg", 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(root_.ReadFile("Windows/pellisan.cfg"), "old");
    EXPECT_EQ(root_.ReadFile("new.cfg"), "new");

    // The replacement is one rename: the target is the source's own inode, never a copy
    // that a reader could see half written.
    struct stat source {};
    ::stat(root_.HostPath("new.cfg").c_str(), &source);
    // The source's inode had to be read before this call, because its host name no longer exists
    // afterwards.
    EXPECT_TRUE(MoveFileExW(u"\\new.cfg", u"\\Windows\\Pellisan.cfg", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(root_.ReadFile("Windows/pellisan.cfg"), "new");
    EXPECT_FALSE(std::filesystem::exists(root_.HostPath("new.cfg")));
    // The replaced entry keeps its spelling on disk. A second entry differing only in case would
    // leave two host files for one device name.
    EXPECT_FALSE(std::filesystem::exists(root_.HostPath("Windows/Pellisan.cfg")));
    struct stat target {};
    ::stat(root_.HostPath("Windows/pellisan.cfg").c_str(), &target);
    EXPECT_EQ(target.st_ino, source.st_ino);
}

// A file that replaces another takes over its permissions, and its owner when the process may
// give files away (the superuser), so that replacing a private file keeps it private.
TEST_F(FileOperationsTest, AReplacingFileKeepsTheReplacedOnesPermissionsAndOwner) {
    constexpr uid_t kOtherUser = 65534;
    // Each mode keeps the owner's write bit, since a target without write bits is refused instead
    // of replaced.
    for (const mode_t mode : {0600, 0640, 0664, 0604}) {
        SCOPED_TRACE(mode);
        root_.WriteFile("old.cfg", "old");
        root_.WriteFile("new.cfg", "new");
        ::chmod(root_.HostPath("old.cfg").c_str(), mode);
        ::chmod(root_.HostPath("new.cfg").c_str(), 0666);
        // Changing the owner normally takes superuser rights, so the result of chown decides which
        // owner is expected below. The group argument -1 leaves the group alone.
        const bool mayGiveAway = ::chown(root_.HostPath("old.cfg").c_str(), kOtherUser, -1) == 0;
        EXPECT_TRUE(MoveFileExW(u"\\new.cfg", u"\\old.cfg", MOVEFILE_REPLACE_EXISTING));
        struct stat status {};
        ASSERT_EQ(::stat(root_.HostPath("old.cfg").c_str(), &status), 0);
        // The mask drops the file type bits from st_mode. The new file had 0666, so in the 0600
        // round a result of 0666 would show that the source's own mode survived.
        EXPECT_EQ(status.st_mode & 07777, mode);
        EXPECT_EQ(status.st_uid, mayGiveAway ? kOtherUser : ::getuid());
        EXPECT_EQ(root_.ReadFile("old.cfg"), "new");
    }
}

// A folder without a write bit takes no new, removed or renamed entry, whoever asks (the
// superuser too), while the files in it can still be written in place.
TEST_F(FileOperationsTest, AFolderWithoutWriteBitIsReadOnlyForEveryone) {
    root_.WriteFile("Windows/pellisan.cfg", "old");
    root_.WriteFile("other.cfg", "other");
    ::chmod(root_.HostPath("Windows").c_str(), 0555);
    EXPECT_EQ(OpenDeviceFile(u"\\Windows\\new.cfg", GENERIC_WRITE, CREATE_NEW),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(CreateDirectoryW(u"\\Windows\\sub", nullptr));
    EXPECT_FALSE(DeleteFileW(u"\\Windows\\pellisan.cfg"));
    // Moving out removes an entry from the folder and moving in replaces one, so both directions
    // are refused.
    EXPECT_FALSE(MoveFileExW(u"\\Windows\\pellisan.cfg", u"\\moved.cfg", 0));
    EXPECT_FALSE(
        MoveFileExW(u"\\other.cfg", u"\\Windows\\pellisan.cfg", MOVEFILE_REPLACE_EXISTING));
    // CREATE_ALWAYS on an existing file empties it without touching the folder's entries, so it
    // works where CREATE_NEW failed.
    HANDLE file = OpenDeviceFile(u"\\Windows\\pellisan.cfg", GENERIC_WRITE, CREATE_ALWAYS);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(file, "new", 3, &written, nullptr));
    CloseHandle(file);
    ::chmod(root_.HostPath("Windows").c_str(), 0755);
    EXPECT_EQ(root_.ReadFile("Windows/pellisan.cfg"), "new");
    EXPECT_EQ(root_.ReadFile("other.cfg"), "other");
    // Exactly one entry may remain, pellisan.cfg; a leftover new.cfg, sub or temporary file would
    // raise the count.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root_.HostPath("Windows")),
                            std::filesystem::directory_iterator()),
              1);
}

// A case-blind lookup of the target finds the source itself, yet this must not count as an
// existing target, even with flags 0.
TEST_F(FileOperationsTest, MoveToAnotherCaseOfTheSameNameRenames) {
    root_.WriteFile("sound.wav", "x");
    EXPECT_TRUE(MoveFileExW(u"\\sound.wav", u"\\Sound.WAV", 0));
    EXPECT_TRUE(std::filesystem::exists(root_.HostPath("Sound.WAV")));
    EXPECT_FALSE(std::filesystem::exists(root_.HostPath("sound.wav")));
}

TEST_F(FileOperationsTest, MoveFailuresLeaveBothSidesAlone) {
    root_.WriteFile("a.cfg", "a");
    std::filesystem::create_directories(root_.HostPath("folder"));
    // Every row passes MOVEFILE_REPLACE_EXISTING, so the refusals do not come from a missing flag:
    // a file may replace a file, but never a folder or the root.
    const struct {
        const char16_t* from;
        const char16_t* to;
        DWORD error;
    } kCases[] = {
        {u"\\none.cfg", u"\\b.cfg", ERROR_FILE_NOT_FOUND},
        {u"\\a.cfg", u"\\none\\b.cfg", ERROR_PATH_NOT_FOUND},
        {u"\\a.cfg", u"\\folder", ERROR_ACCESS_DENIED},
        {u"\\a.cfg", u"\\", ERROR_ACCESS_DENIED},
    };
    for (const auto& test : kCases) {
        EXPECT_FALSE(MoveFileExW(test.from, test.to, MOVEFILE_REPLACE_EXISTING));
        EXPECT_EQ(GetLastError(), test.error);
    }
    // The default share mode 0 makes this handle exclusive, and a move of the open file is refused
    // until it is closed.
    HANDLE held = OpenDeviceFile(u"\\a.cfg", GENERIC_READ, OPEN_EXISTING);
    EXPECT_FALSE(MoveFileExW(u"\\a.cfg", u"\\b.cfg", 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    CloseHandle(held);
    EXPECT_EQ(root_.ReadFile("a.cfg"), "a");
    EXPECT_TRUE(std::filesystem::is_directory(root_.HostPath("folder")));
}

}  // namespace
}  // namespace ce::test
