// SPDX-License-Identifier: MIT
// How device paths reach host files: without regard to letter case but keeping it, never
// leaving the device root, refusing names the host cannot hold.
#include <gtest/gtest.h>

#include <string>

#include "kernel/device.h"
#include "kernel/file_test_support.h"

namespace ce::test {
namespace {

using DevicePathsTest = DeviceRootTest;

// Checks path resolution by building files, folders and links on the host side through root_ and
// then reaching for them by device path. ContentOf folds the outcome of a read into one string,
// either the content or "<error N>" with the last error, so tables can list successes and failures
// side by side. Writing tests open or create through the device calls and then look at the host
// folder, to see where a name landed or that nothing was made. Tests with a second folder must set
// the device root back to root_ before using device paths.
std::string ContentOf(const char16_t* path) {
    HANDLE file = OpenDeviceFile(path, GENERIC_READ, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE) {
        return "<error " + std::to_string(GetLastError()) + ">";
    }
    std::string content = ReadRest(file);
    CloseHandle(file);
    return content;
}

TEST_F(DevicePathsTest, NamesMatchWithoutCaseAndTheExactOneWins) {
    root_.WriteFile("Windows/Pellisan.cfg", "settings");
    // Two names that differ in case alone need a host file system that tells them apart. Either
    // file would match either path without case, so the differing contents show which one was
    // taken.
    root_.WriteFile("Mixed/a.txt", "small");
    root_.WriteFile("Mixed/A.txt", "capital");
    const struct {
        const char16_t* path;
        const char* content;
    } kCases[] = {
        {u"\\Windows\\Pellisan.cfg", "settings"},
        {u"\\windows\\pellisan.cfg", "settings"},
        {u"\\WINDOWS\\PELLISAN.CFG", "settings"},
        {u"Windows\\Pellisan.cfg", "settings"},  // the root is the only starting point
        {u"\\\\Windows\\\\.\\Pellisan.cfg", "settings"},
        {u"\\Mixed\\a.txt", "small"},
        {u"\\Mixed\\A.txt", "capital"},
    };
    for (const auto& test : kCases) {
        // Copies each char16_t into a char for the failure message, which works because these
        // paths are ASCII.
        SCOPED_TRACE(
            std::string(test.path, test.path + std::char_traits<char16_t>::length(test.path)));
        EXPECT_EQ(ContentOf(test.path), test.content);
    }
}

TEST_F(DevicePathsTest, NewNamesKeepTheirCaseInsideFoldersFoundWithoutCase) {
    std::filesystem::create_directories(root_.HostPath("Windows"));
    // CREATE_NEW fails on an existing file, so success proves the name was new. The folder part
    // must match "Windows" while the last part is stored as written.
    HANDLE file = OpenDeviceFile(u"\\WINDOWS\\New Sound.WAV", GENERIC_WRITE, CREATE_NEW);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    EXPECT_TRUE(std::filesystem::exists(root_.HostPath("Windows/New Sound.WAV")));
    // A second folder beside "Windows" would mean that the missing exact match was created instead
    // of the existing folder being used.
    EXPECT_FALSE(std::filesystem::exists(root_.HostPath("WINDOWS")));
    EXPECT_TRUE(CreateDirectoryW(u"\\windows\\Media", nullptr));
    EXPECT_TRUE(std::filesystem::is_directory(root_.HostPath("Windows/Media")));
}

TEST_F(DevicePathsTest, ParentOfTheRootIsTheRoot) {
    root_.WriteFile("top.txt", "top");
    EXPECT_EQ(ContentOf(u"\\..\\top.txt"), "top");
    EXPECT_EQ(ContentOf(u"\\..\\..\\..\\top.txt"), "top");
    // The missing folder is cancelled by the ".." after it and need not exist.
    EXPECT_EQ(ContentOf(u"\\missing\\..\\top.txt"), "top");
    // Creation is held at the root too: the surplus ".." parts are dropped and the file lands
    // directly in the root.
    HANDLE file = OpenDeviceFile(u"\\..\\..\\escape.txt", GENERIC_WRITE, CREATE_NEW);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    EXPECT_TRUE(std::filesystem::exists(root_.HostPath("escape.txt")));
}

TEST_F(DevicePathsTest, LinksOutOfTheRootAreNotFollowed) {
    TemporaryDeviceRoot outside;  // another folder, then made this test's root again
    outside.WriteFile("secret.txt", "secret");
    ce::device::SetRoot(root_.Path());
    std::filesystem::create_directory_symlink(outside.Path(), root_.HostPath("away"));
    std::filesystem::create_symlink(outside.HostPath("secret.txt"), root_.HostPath("link.txt"));

    // The error depends on where the link stands: as a folder on the way it gives 3, path not
    // found; as the last name it gives 2, file not found.
    EXPECT_EQ(ContentOf(u"\\away\\secret.txt"), "<error 3>");
    EXPECT_EQ(ContentOf(u"\\link.txt"), "<error 2>");
    EXPECT_EQ(GetFileAttributesW(u"\\link.txt"), INVALID_FILE_ATTRIBUTES);
    // CREATE_ALWAYS would normally create a missing file or empty an existing one. Here it must do
    // neither, since writing through the link would wipe the outside file.
    EXPECT_EQ(OpenDeviceFile(u"\\link.txt", GENERIC_WRITE, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(DeleteFileW(u"\\link.txt"));
    EXPECT_EQ(OpenDeviceFile(u"\\away\\new.txt", GENERIC_WRITE, CREATE_ALWAYS),
              INVALID_HANDLE_VALUE);
    // The error codes alone would not show a write that happened before the failure, so both sides
    // are inspected: the secret is unchanged, no new file lies outside, and the link survived the
    // refused delete.
    EXPECT_EQ(outside.ReadFile("secret.txt"), "secret");
    EXPECT_FALSE(std::filesystem::exists(outside.HostPath("new.txt")));
    EXPECT_TRUE(std::filesystem::exists(root_.HostPath("link.txt")));
}

TEST_F(DevicePathsTest, LinksInsideTheRootAreFollowed) {
    root_.WriteFile("real/inner.txt", "inner");
    // This link has an absolute target and the next one a relative target; both stay within the
    // root.
    std::filesystem::create_directory_symlink(root_.HostPath("real"), root_.HostPath("alias"));
    std::filesystem::create_symlink("real/inner.txt", root_.HostPath("shortcut.txt"));
    // The link's own name and the names behind it are matched without case: Alias finds alias,
    // Inner.txt finds inner.txt.
    EXPECT_EQ(ContentOf(u"\\Alias\\Inner.txt"), "inner");
    EXPECT_EQ(ContentOf(u"\\shortcut.txt"), "inner");
}

// A link's text is walked name by name from the folder that holds the link, whether it is
// relative or absolute: ".." climbs the folders the link really lies in, and a text that
// climbs out of the root, names nothing or loops is not followed.
TEST_F(DevicePathsTest, LinkTextsAreWalkedWithoutLeavingTheRoot) {
    TemporaryDeviceRoot outside;
    outside.WriteFile("secret.txt", "secret");
    ce::device::SetRoot(root_.Path());
    root_.WriteFile("real/inner.txt", "inner");
    root_.WriteFile("real/deep/down.txt", "down");
    std::filesystem::create_directory_symlink("real/deep", root_.HostPath("deep"));
    // The link text is what gets resolved, the path is how the device reaches it. For up.txt, ".."
    // leads from "real" to the root and "real/inner.txt" back down to "inner". The text of
    // climb.txt goes one level higher, into the folder above the root, and down into the outside
    // folder by name.
    const struct {
        const char* link;  // made in the folder "real"
        std::string text;
        const char16_t* path;
        const char* content;
    } kCases[] = {
        {"absolute.txt", root_.HostPath("real/inner.txt").string(), u"\\real\\absolute.txt",
         "inner"},
        {"up.txt", "../real/inner.txt", u"\\real\\up.txt", "inner"},
        {"chain.txt", "up.txt", u"\\real\\chain.txt", "inner"},
        {"upfolder", "..", u"\\real\\upfolder\\real\\inner.txt", "inner"},
        // "deep" at the root leads to real/deep, so its ".." is "real", not the root.
        {"deep/back.txt", "../inner.txt", u"\\deep\\back.txt", "inner"},
        {"out.txt", "../../secret.txt", u"\\real\\out.txt", "<error 2>"},
        {"outside.txt", outside.HostPath("secret.txt").string(), u"\\real\\outside.txt",
         "<error 2>"},
        {"climb.txt", "../../" + outside.Path().filename().string() + "/secret.txt",
         u"\\real\\climb.txt", "<error 2>"},
        {"dangling.txt", "nothing.txt", u"\\real\\dangling.txt", "<error 2>"},
        {"loop.txt", "loop.txt", u"\\real\\loop.txt", "<error 2>"},
        {"throughfile", "inner.txt/x", u"\\real\\throughfile", "<error 2>"},
    };
    for (const auto& test : kCases) {
        // Creating a symlink does not check its target, so the dangling and looping cases can be
        // made like the others.
        std::filesystem::create_symlink(test.text,
                                        root_.HostPath(std::string("real/") + test.link));
    }
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.link);
        EXPECT_EQ(ContentOf(test.path), test.content);
    }
    EXPECT_EQ(outside.ReadFile("secret.txt"), "secret");
}

TEST_F(DevicePathsTest, NamesTheHostCannotHoldAreInvalid) {
    // A slash separates names on the host and so cannot be part of one, and the unpaired surrogate
    // 0xD800 has no valid UTF-8 form.
    const char16_t* kInvalid[] = {u"\\a/b.txt", u"\\dir/\\x", u"\\bad\xD800name.txt"};
    for (const char16_t* path : kInvalid) {
        EXPECT_EQ(OpenDeviceFile(path, GENERIC_WRITE, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
        // Read straight after the failing call, because the attribute query below sets the last
        // error again.
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_NAME));
        EXPECT_EQ(GetFileAttributesW(path), INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_NAME));
    }
    // Even CREATE_ALWAYS must leave nothing behind, such as a folder "a" from the first path.
    EXPECT_TRUE(std::filesystem::is_empty(root_.Path()));
}

TEST_F(DevicePathsTest, WhatStandsOnTheWayDecidesTheError) {
    root_.WriteFile("file.txt", "x");
    std::filesystem::create_directories(root_.HostPath("folder"));
    // A missing folder, or a file used as a folder, gives path not found, and so does the empty
    // path. A folder opened as a file, the root included, gives access denied.
    const struct {
        const char16_t* path;
        DWORD error;
    } kCases[] = {
        {u"\\missing\\file.txt", ERROR_PATH_NOT_FOUND},
        {u"\\file.txt\\inner.txt", ERROR_PATH_NOT_FOUND},
        {u"\\folder", ERROR_ACCESS_DENIED},
        {u"\\", ERROR_ACCESS_DENIED},
        {u"", ERROR_PATH_NOT_FOUND},
    };
    for (const auto& test : kCases) {
        EXPECT_EQ(OpenDeviceFile(test.path, GENERIC_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), test.error);
        // OPEN_ALWAYS may create a file but not the folders leading to it, so the same error is
        // expected as for reading.
        EXPECT_EQ(OpenDeviceFile(test.path, GENERIC_WRITE, OPEN_ALWAYS), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), test.error);
    }
}

}  // namespace
}  // namespace ce::test
