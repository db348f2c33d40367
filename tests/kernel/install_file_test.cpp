// SPDX-License-Identifier: MIT
// Installing the device's own files: missing ones are written, existing ones are left alone,
// and what stands in the way is reported without leaving a broken file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "kernel/device.h"
#include "kernel/file_test_support.h"

namespace ce::test {
namespace {

using InstallFileTest = DeviceRootTest;

// The first four bytes satisfy StartsWithRiff, and the zero at index 4 would cut the data short
// wherever it was handled as a C string.
const std::vector<uint8_t> kBytes = {'R', 'I', 'F', 'F', 0, 1, 2, 3};

// The tests' stand-in for a playable file: one that starts as a WAV file does.
bool StartsWithRiff(std::span<const uint8_t> bytes) {
    // The length test has to come first: with fewer than four bytes, begin() + 4 would reach past
    // the span. An empty file or one holding "RI" is therefore judged damaged without a
    // comparison.
    return bytes.size() >= 4 && std::string(bytes.begin(), bytes.begin() + 4) == "RIFF";
}

std::string AsText(const std::vector<uint8_t>& bytes) {
    // Building from the iterator range keeps the zero byte, so a comparison with this text covers
    // all eight bytes of kBytes.
    return std::string(bytes.begin(), bytes.end());
}

TEST_F(InstallFileTest, WritesAMissingFileAndItsFolders) {
    std::string whyNot;
    EXPECT_TRUE(
        ce::device::InstallDeviceFile(u"\\Windows\\Media\\a.wav", kBytes, StartsWithRiff, &whyNot));
    EXPECT_EQ(root_.ReadFile("Windows/Media/a.wav"), AsText(kBytes));
    EXPECT_TRUE(whyNot.empty());
}

TEST_F(InstallFileTest, UsesFoldersWhateverTheirCase) {
    std::filesystem::create_directories(root_.HostPath("WINDOWS"));
    EXPECT_TRUE(
        ce::device::InstallDeviceFile(u"\\Windows\\a.wav", kBytes, StartsWithRiff, nullptr));
    EXPECT_EQ(root_.ReadFile("WINDOWS/a.wav"), AsText(kBytes));
    // On a case-sensitive host a second folder, spelled as in the request, could appear beside the
    // existing one.
    EXPECT_FALSE(std::filesystem::exists(root_.HostPath("Windows")));
}

TEST_F(InstallFileTest, LeavesAnIntactFileAlone) {
    // This text passes StartsWithRiff yet differs from kBytes, so an overwrite would show in the
    // content.
    root_.WriteFile("Windows/A.WAV", "RIFF mine");
    EXPECT_TRUE(
        ce::device::InstallDeviceFile(u"\\Windows\\a.wav", kBytes, StartsWithRiff, nullptr));
    EXPECT_EQ(root_.ReadFile("Windows/A.WAV"), "RIFF mine");
    EXPECT_FALSE(std::filesystem::exists(root_.HostPath("Windows/a.wav")));
}

// A file the check finds damaged (empty or cut short by an interrupted first start) is
// written anew under its own name, and a temporary file an interrupted install left behind
// is not trusted and not left lying about.
TEST_F(InstallFileTest, PutsBackADamagedFileInOneStep) {
    // Each entry fails StartsWithRiff: the first two are too short, the third is long enough but
    // begins with "not ".
    const char* const kDamaged[] = {"", "RI", "not a sound"};
    for (const char* damaged : kDamaged) {
        SCOPED_TRACE(std::string("damaged file \"") + damaged + "\"");
        root_.WriteFile("Windows/A.WAV", damaged);
        // The leftover would itself pass the check, so finding kBytes afterwards proves that it
        // was not simply renamed into place.
        root_.WriteFile("Windows/A.WAV.new", "RIFF stale");
        EXPECT_TRUE(
            ce::device::InstallDeviceFile(u"\\Windows\\a.wav", kBytes, StartsWithRiff, nullptr));
        EXPECT_EQ(root_.ReadFile("Windows/A.WAV"), AsText(kBytes));
        EXPECT_FALSE(std::filesystem::exists(root_.HostPath("Windows/A.WAV.new")));
        EXPECT_FALSE(std::filesystem::exists(root_.HostPath("Windows/a.wav")));
    }
}

TEST_F(InstallFileTest, SaysWhatStandsInTheWay) {
    TemporaryDeviceRoot outside;
    // Names root_ as the device root once outside exists, so the installs go below root_ and
    // outside serves only as the target of the link.
    ce::device::SetRoot(root_.Path());
    const struct {
        const char* name;
        std::function<void()> prepare;
        const char* reasonPart;
    } kCases[] = {
        {"file for a folder", [&] { root_.WriteFile("Windows", "not a folder"); }, "is a file"},
        {"folder for the file",
         [&] { std::filesystem::create_directories(root_.HostPath("Windows/a.wav")); },
         "a folder is in the way"},
        {"read-only folder",
         [&] {
             std::filesystem::create_directories(root_.HostPath("Windows"));
             ::chmod(root_.HostPath("Windows").c_str(), 0555);
         },
         "is read-only"},
        {"link out of the root",
         [&] {
             std::filesystem::create_directory_symlink(outside.Path(), root_.HostPath("Windows"));
         },
         "leads out of the device root"},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.name);
        ::chmod(root_.HostPath("Windows").c_str(), 0755);
        // Clears the obstacle of the case before. The mode is reset first because one case leaves
        // the folder at 0555. remove_all deletes a symbolic link itself and not what it points to,
        // and a missing path is no error to it.
        std::filesystem::remove_all(root_.HostPath("Windows"));
        test.prepare();
        std::string whyNot;
        EXPECT_FALSE(
            ce::device::InstallDeviceFile(u"\\Windows\\a.wav", kBytes, StartsWithRiff, &whyNot));
        EXPECT_NE(whyNot.find(test.reasonPart), std::string::npos) << whyNot;
    }
    // Had the install followed the link, a.wav would now lie in this folder.
    EXPECT_TRUE(std::filesystem::is_empty(outside.Path()));
}

// A folder without a write bit takes no new folder either, the superuser's included.
TEST_F(InstallFileTest, AReadOnlyFolderTakesNoNewFolder) {
    // Windows exists but Media does not, so the install already fails at making the folder. That
    // is why the reason differs from the "is read-only" of a file written directly into Windows.
    std::filesystem::create_directories(root_.HostPath("Windows"));
    ::chmod(root_.HostPath("Windows").c_str(), 0555);
    std::string whyNot;
    EXPECT_FALSE(
        ce::device::InstallDeviceFile(u"\\Windows\\Media\\a.wav", kBytes, StartsWithRiff, &whyNot));
    EXPECT_NE(whyNot.find("cannot be made"), std::string::npos) << whyNot;
    ::chmod(root_.HostPath("Windows").c_str(), 0755);
    EXPECT_TRUE(std::filesystem::is_empty(root_.HostPath("Windows")));
}

TEST_F(InstallFileTest, AFullDiskLeavesNoHalfWrittenFile) {
    // The file size limit holds for a whole process and, once its hard value is lowered, an
    // ordinary user cannot raise it again. Confining it to a child keeps it from the other tests;
    // the child's result carries the verdict back.
    const int result = RunInChild([] {
        ::signal(SIGXFSZ, SIG_IGN);
        // Four bytes is half of kBytes, so writing can begin but not finish. With SIGXFSZ ignored,
        // the write beyond the limit fails with an error instead of ending the process.
        const rlimit limit{4, 4};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string whyNot;
        const bool installed =
            ce::device::InstallDeviceFile(u"\\Windows\\a.wav", kBytes, StartsWithRiff, &whyNot);
        // Gives 0 only if the install failed and also named the write as the reason.
        return !installed && whyNot.find("cannot write") != std::string::npos ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(std::filesystem::exists(root_.HostPath("Windows/a.wav")));
    EXPECT_FALSE(std::filesystem::exists(root_.HostPath("Windows/a.wav.new")));
    // Without the limit the same install succeeds, so the failed attempt left nothing behind that
    // blocks a later one.
    EXPECT_TRUE(
        ce::device::InstallDeviceFile(u"\\Windows\\a.wav", kBytes, StartsWithRiff, nullptr));
}

}  // namespace
}  // namespace ce::test
