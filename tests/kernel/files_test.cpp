// SPDX-License-Identifier: MIT
// Opening, reading and writing device files: creation dispositions, read-only files, share
// modes between openers and processes, and writes that fail halfway.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "kernel/file_test_support.h"

namespace ce::test {
namespace {

using FilesTest = DeviceRootTest;

// Follows device files through open, read, write and close, checking both the results of the calls
// and the bytes left on the host. A table of these rows drives the creation modes, and the later
// tests cover access rights, invalid handles, read-only files, sharing and a write cut short.
// OpenDeviceFile asks for share mode 0 unless told otherwise, so a handle has to be closed before
// the same file can be opened again. Where a second process or a resource limit is needed,
// RunInChild runs the code in a fork and brings its verdict back as an exit code.
struct Disposition {
    const char* name;
    DWORD creation;
    bool fileExists;
    bool opens;
    DWORD error;               // GetLastError after the call
    const char* contentAfter;  // nullptr: no file afterwards
};

// Each of the five modes appears once without and once with an existing file. CREATE_ALWAYS and
// OPEN_ALWAYS on an existing file succeed and still report ERROR_ALREADY_EXISTS, so that code
// alone does not mean failure. An empty contentAfter means an empty file, which differs from
// nullptr, no file at all.
const Disposition kDispositions[] = {
    {"CreateNewMissing", CREATE_NEW, false, true, ERROR_SUCCESS, ""},
    {"CreateNewExisting", CREATE_NEW, true, false, ERROR_FILE_EXISTS, "old"},
    {"CreateAlwaysMissing", CREATE_ALWAYS, false, true, ERROR_SUCCESS, ""},
    {"CreateAlwaysExisting", CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, ""},
    {"OpenExistingMissing", OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
    {"OpenExistingExisting", OPEN_EXISTING, true, true, ERROR_SUCCESS, "old"},
    {"OpenAlwaysMissing", OPEN_ALWAYS, false, true, ERROR_SUCCESS, ""},
    {"OpenAlwaysExisting", OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, "old"},
    {"TruncateExistingMissing", TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
    {"TruncateExistingExisting", TRUNCATE_EXISTING, true, true, ERROR_SUCCESS, ""},
};

TEST_F(FilesTest, CreationDispositions) {
    for (const Disposition& disposition : kDispositions) {
        SCOPED_TRACE(disposition.name);
        // Earlier rows may have left the file behind; removing a missing file is no error for this
        // call.
        std::filesystem::remove(root_.HostPath("f.bin"));
        if (disposition.fileExists) {
            root_.WriteFile("f.bin", "old");
        }
        // Rows expecting ERROR_SUCCESS pass only if the open itself resets the last error, because
        // 12345 would otherwise remain.
        SetLastError(12345);
        HANDLE file =
            OpenDeviceFile(u"\\f.bin", GENERIC_READ | GENERIC_WRITE, disposition.creation);
        // The code is read before any other device call can replace it.
        EXPECT_EQ(GetLastError(), disposition.error);
        EXPECT_EQ(file != INVALID_HANDLE_VALUE, disposition.opens);
        if (file != INVALID_HANDLE_VALUE) {
            // An open handle would make the next row fail with a sharing violation instead of its
            // own result.
            EXPECT_TRUE(CloseHandle(file));
        }
        const std::optional<std::string> content = root_.ReadFile("f.bin");
        // This check stops the test on a mismatch, so contentAfter is never compared as text while
        // it is nullptr.
        ASSERT_EQ(content.has_value(), disposition.contentAfter != nullptr);
        if (content) {
            EXPECT_EQ(*content, disposition.contentAfter);
        }
    }
}

TEST_F(FilesTest, WrittenBytesReadBackWithTheirSize) {
    std::vector<uint8_t> record(2128);
    for (size_t i = 0; i < record.size(); ++i) {
        // The pattern repeats only every 256 bytes, so data shifted by a few bytes does not
        // compare equal. Index 37, for example, gives 259, stored as 3.
        record[i] = static_cast<uint8_t>(i * 7);
    }
    HANDLE file = OpenDeviceFile(u"\\record.cfg", GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(file, record.data(), 2128, &written, nullptr));
    EXPECT_EQ(written, 2128u);
    // Starting at 99 shows that the call really writes the high half of the size.
    DWORD high = 99;
    EXPECT_EQ(GetFileSize(file, &high), 2128u);
    EXPECT_EQ(high, 0u);
    EXPECT_TRUE(CloseHandle(file));

    file = OpenDeviceFile(u"\\record.cfg", GENERIC_READ, OPEN_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // The filler makes it visible if the read touches the 872 bytes beyond the 2128 in the file.
    std::vector<uint8_t> back(3000, 0xEE);
    DWORD read = 0;
    // A read past the end succeeds with the bytes there are.
    EXPECT_TRUE(ReadFile(file, back.data(), 3000, &read, nullptr));
    EXPECT_EQ(read, 2128u);
    EXPECT_TRUE(std::equal(record.begin(), record.end(), back.begin()));
    EXPECT_EQ(back[2128], 0xEE);
    // At the end of the file a read still succeeds but delivers 0 bytes, which is the condition
    // that ends the loop in ReadRest.
    EXPECT_TRUE(ReadFile(file, back.data(), 10, &read, nullptr));
    EXPECT_EQ(read, 0u);
    EXPECT_TRUE(CloseHandle(file));
}

TEST_F(FilesTest, AHandleDoesOnlyWhatItWasOpenedFor) {
    root_.WriteFile("f.bin", "data");
    HANDLE reader = OpenDeviceFile(u"\\f.bin", GENERIC_READ, OPEN_EXISTING);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    // The count starts at 7, so the check for 0 proves that a refused write resets it.
    DWORD count = 7;
    EXPECT_FALSE(WriteFile(reader, "x", 1, &count, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(count, 0u);
    CloseHandle(reader);

    HANDLE writer = OpenDeviceFile(u"\\f.bin", GENERIC_WRITE, OPEN_EXISTING);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    char buffer[4];
    EXPECT_FALSE(ReadFile(writer, buffer, 4, &count, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    CloseHandle(writer);
    EXPECT_EQ(root_.ReadFile("f.bin"), "data");
}

TEST_F(FilesTest, HandlesThatAreNotOpenFilesAreRefused) {
    char buffer[4];
    DWORD count = 0;
    const HANDLE bogus = reinterpret_cast<HANDLE>(static_cast<uintptr_t>(0x4242));
    // The cast on nullptr is needed because all elements of the braced list must have one type for
    // the loop to compile.
    for (HANDLE handle : {bogus, INVALID_HANDLE_VALUE, static_cast<HANDLE>(nullptr)}) {
        EXPECT_FALSE(ReadFile(handle, buffer, 4, &count, nullptr));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
        EXPECT_FALSE(WriteFile(handle, buffer, 4, &count, nullptr));
        EXPECT_EQ(GetFileSize(handle, nullptr), INVALID_FILE_SIZE);
        EXPECT_FALSE(CloseHandle(handle));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    }
    HANDLE file = OpenDeviceFile(u"\\f.bin", GENERIC_WRITE, CREATE_ALWAYS);
    EXPECT_TRUE(CloseHandle(file));
    // The first close retires the handle, so closing it again is an error and not a harmless
    // repeat.
    EXPECT_FALSE(CloseHandle(file));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

// The host lets the superuser write to a 0444 file, so this passes under root only if the device
// looks at the mode bits itself.
TEST_F(FilesTest, ReadOnlyFileRefusesEveryChangeEvenToTheSuperuser) {
    root_.WriteFile("Windows/locked.cfg", "keep");
    ::chmod(root_.HostPath("Windows/locked.cfg").c_str(), 0444);

    HANDLE reader = OpenDeviceFile(u"\\Windows\\locked.cfg", GENERIC_READ, OPEN_EXISTING);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    EXPECT_EQ(ReadRest(reader), "keep");
    CloseHandle(reader);

    // GENERIC_READ with CREATE_ALWAYS belongs here too: it asks for no write access, but emptying
    // the file is a change.
    const struct {
        DWORD access;
        DWORD creation;
    } kChanges[] = {
        {GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING},
        {GENERIC_WRITE, OPEN_ALWAYS},
        {GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS},
        {GENERIC_READ, CREATE_ALWAYS},
        {GENERIC_WRITE, TRUNCATE_EXISTING},
    };
    for (const auto& change : kChanges) {
        SCOPED_TRACE(change.creation);
        EXPECT_EQ(OpenDeviceFile(u"\\windows\\LOCKED.cfg", change.access, change.creation),
                  INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    }
    EXPECT_FALSE(DeleteFileW(u"\\Windows\\locked.cfg"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    root_.WriteFile("new.cfg", "new");
    // The source is writable, so the refusal comes from the read-only target.
    EXPECT_FALSE(MoveFileExW(u"\\new.cfg", u"\\Windows\\locked.cfg", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(root_.ReadFile("Windows/locked.cfg"), "keep");
    EXPECT_EQ(GetFileAttributesW(u"\\Windows\\locked.cfg"),
              static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
}

TEST_F(FilesTest, ShareModeZeroIsExclusiveWithinTheProcess) {
    root_.WriteFile("f.cfg", "keep");
    HANDLE first = OpenDeviceFile(u"\\f.cfg", GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
    ASSERT_NE(first, INVALID_HANDLE_VALUE);
    // Another spelling reaches the same file, so the claim belongs to the file and not to the path
    // text. Asking only to read does not help, as the first opener shares nothing.
    EXPECT_EQ(OpenDeviceFile(u"\\F.CFG", GENERIC_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    // A refused CREATE_ALWAYS must not have emptied the file.
    EXPECT_EQ(OpenDeviceFile(u"\\f.cfg", GENERIC_WRITE, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(root_.ReadFile("f.cfg"), "keep");
    // Deleting respects an open handle just as a second open does.
    EXPECT_FALSE(DeleteFileW(u"\\f.cfg"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_TRUE(CloseHandle(first));

    // Closing the first handle gives up its claim, and the file can be opened again.
    HANDLE again = OpenDeviceFile(u"\\f.cfg", GENERIC_READ, OPEN_EXISTING);
    EXPECT_NE(again, INVALID_HANDLE_VALUE);
    CloseHandle(again);
}

TEST_F(FilesTest, SharedOpenersCoexistButExcludeAnExclusiveOne) {
    root_.WriteFile("f.cfg", "x");
    HANDLE first = OpenDeviceFile(u"\\f.cfg", GENERIC_READ, OPEN_EXISTING, FILE_SHARE_READ);
    HANDLE second = OpenDeviceFile(u"\\f.cfg", GENERIC_READ, OPEN_EXISTING, FILE_SHARE_READ);
    EXPECT_NE(first, INVALID_HANDLE_VALUE);
    EXPECT_NE(second, INVALID_HANDLE_VALUE);
    // The two open handles do share reading, but the newcomer's mode 0 tolerates no other opener,
    // so the check works in both directions.
    EXPECT_EQ(OpenDeviceFile(u"\\f.cfg", GENERIC_READ, OPEN_EXISTING, 0), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    CloseHandle(first);
    CloseHandle(second);
}

TEST_F(FilesTest, ShareModeZeroIsExclusiveBetweenProcesses) {
    root_.WriteFile("f.cfg", "keep");
    HANDLE held = OpenDeviceFile(u"\\f.cfg", GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // A gtest failure inside the child would not reach this process, so the child returns its
    // error code instead. Exit codes carry only 0 to 255, which ERROR_SHARING_VIOLATION, 32, fits.
    const int childSaw = RunInChild([] {
        HANDLE file = OpenDeviceFile(u"\\f.cfg", GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS);
        return file == INVALID_HANDLE_VALUE ? static_cast<int>(GetLastError()) : 0;
    });
    EXPECT_EQ(childSaw, ERROR_SHARING_VIOLATION);
    EXPECT_EQ(root_.ReadFile("f.cfg"), "keep");
    CloseHandle(held);

    // With the parent's handle closed a new child gets in; 0 stands for a successful open.
    EXPECT_EQ(RunInChild([] {
                  HANDLE file = OpenDeviceFile(u"\\f.cfg", GENERIC_READ, OPEN_EXISTING);
                  return file == INVALID_HANDLE_VALUE ? static_cast<int>(GetLastError()) : 0;
              }),
              0);
}

TEST_F(FilesTest, AWriteThatFailsHalfwayReportsAFullDisk) {
    // The limit lies below the 2128 bytes written later, so the write is cut after 1000. Being
    // constexpr, it can be used in the lambda without a capture.
    constexpr rlim_t kLimit = 1000;
    const int result = RunInChild([] {
        ::signal(SIGXFSZ, SIG_IGN);
        // Crossing this limit raises SIGXFSZ, which ends a process by default; with the signal
        // ignored the host write fails instead. The limit holds for the whole process, hence the
        // child.
        const rlimit limit{kLimit, kLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        HANDLE file = OpenDeviceFile(u"\\big.cfg", GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS);
        if (file == INVALID_HANDLE_VALUE) {
            // Codes 100 to 103 tell which step went wrong when the result is not 0.
            return 100;
        }
        std::vector<char> record(2128, 'r');
        DWORD written = 0;
        if (WriteFile(file, record.data(), 2128, &written, nullptr)) {
            return 101;
        }
        // A failed write still reports how many bytes got in before the limit.
        if (written != kLimit) {
            return 102;
        }
        return GetLastError() == ERROR_DISK_FULL ? 0 : 103;
    });
    EXPECT_EQ(result, 0);
    // The partial data stays in the file and is not rolled back.
    EXPECT_EQ(std::filesystem::file_size(root_.HostPath("big.cfg")), kLimit);
}

}  // namespace
}  // namespace ce::test
