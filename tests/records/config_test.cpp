// SPDX-License-Identifier: MIT
// Loading and storing the settings record: defaults without a file, byte-for-byte round trips,
// short, long, damaged, read-only and locked files, and a store that fails halfway.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "kernel/device.h"
#include "records/quenzolar.h"
#include "support/device_root.h"
#include "trace_file.h"

namespace {

constexpr size_t RECORD_SIZE = 2128;
const char* const CONFIG = "Windows/pellisan.cfg";
const char* const CONFIG_NEW = "Windows/pellisan.cfg.new";

std::string RecordBytes() {
    return std::string(reinterpret_cast<const char*>(&FileRecord), sizeof(FileRecord));
}

void SetRecordBytes(const std::string& bytes) {
    memset(&FileRecord, 0, sizeof(FileRecord));
    memcpy(&FileRecord, bytes.data(), std::min(bytes.size(), sizeof(FileRecord)));
}

// The defaults, built from the file layout rather than from the record type.
std::string ExpectedDefaults() {
    std::string bytes(RECORD_SIZE, '\0');
    bytes[60] = 1;  // Layout: Large
    bytes[64] = 1;  // Skill: Normal
    const char* const names[] = {"newgame", "gameover", "boardclear", "tiletap", "tilematch"};
    for (int event = 0; event < 5; event++) {
        size_t entry = 838 + 258 * event;
        bytes[entry] = 1;
        std::string path = std::string("\\Windows\\zidide_") + names[event] + ".wav";
        for (size_t i = 0; i < path.size(); i++) {
            bytes[entry + 2 + 2 * i] = path[i];
        }
    }
    return bytes;
}

// The text fields of the record: byte offset and width in UTF-16 units.
struct TextField {
    size_t offset;
    size_t width;
};

std::vector<TextField> TextFields() {
    std::vector<TextField> fields;
    for (size_t table = 0; table < 6; table++) {
        size_t base = 68 + 128 * table;
        for (size_t place = 0; place < 3; place++) {
            fields.push_back({base + 30 * place, 15});
            fields.push_back({base + 90 + 10 * place, 5});
        }
    }
    for (size_t event = 0; event < 5; event++) {
        fields.push_back({838 + 258 * event + 2, 128});
    }
    return fields;
}

// A record with every byte set, Reserved and the alignment bytes included, whose text fields
// each end somewhere inside their width with units behind the terminator still set.
std::string FilledRecord(unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(RECORD_SIZE, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random() % 255 + 1);
    }
    for (const TextField& field : TextFields()) {
        size_t end = random() % field.width;
        bytes[field.offset + 2 * end] = 0;
        bytes[field.offset + 2 * end + 1] = 0;
    }
    return bytes;
}

// Runs `body` in a forked child; its result (0 to 255), or -1 when it did not exit.
int RunInChild(const std::function<int()>& body) {
    pid_t child = fork();
    if (child == 0) {
        _exit(body());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

class Config : public ce::test::DeviceRootTest {
protected:
    void SetUp() override {
        std::filesystem::create_directories(root_.HostPath("Windows"));
        SetConfigFile(u"\\windows\\pellisan.cfg");
    }

    static void SetConfigFile(const char16_t* path) {
        std::u16string text(path);
        memset(ConfigFile, 0, sizeof(ConfigFile));
        memcpy(ConfigFile, text.data(), text.size() * sizeof(char16_t));
    }

    bool Exists(const char* relativePath) const {
        return std::filesystem::exists(root_.HostPath(relativePath));
    }

    records_test::TraceFile trace_;
};

TEST_F(Config, NoFileGivesTheDefaultsAndCreatesNothing) {
    memset(&FileRecord, 0xA5, sizeof(FileRecord));
    ReadConfig(nullptr);
    EXPECT_EQ(RecordBytes(), ExpectedDefaults());
    EXPECT_TRUE(std::filesystem::is_empty(root_.HostPath("Windows")));
    EXPECT_TRUE(trace_.MessageBoxes().empty());
}

TEST_F(Config, StoredRecordReadsBackByteForByte) {
    const std::string original = FilledRecord(1);
    SetRecordBytes(original);
    WriteConfig(nullptr);
    EXPECT_EQ(RecordBytes(), original) << "storing changed the record";
    EXPECT_EQ(root_.ReadFile(CONFIG), original);
    EXPECT_FALSE(Exists(CONFIG_NEW));

    memset(&FileRecord, 0, sizeof(FileRecord));
    ReadConfig(nullptr);
    EXPECT_EQ(RecordBytes(), original);
    EXPECT_TRUE(trace_.MessageBoxes().empty());
}

TEST_F(Config, StoringReplacesAnEarlierFile) {
    root_.WriteFile(CONFIG, FilledRecord(2));
    const std::string newer = FilledRecord(3);
    SetRecordBytes(newer);
    WriteConfig(nullptr);
    EXPECT_EQ(root_.ReadFile(CONFIG), newer);
    EXPECT_FALSE(Exists(CONFIG_NEW));
}

TEST_F(Config, ShortFileFillsTheBeginningOfTheRecord) {
    // 836 bytes end with the last best-times table: the sounds stay as the record held them.
    const std::string stored = FilledRecord(4);
    root_.WriteFile(CONFIG, stored.substr(0, 836));
    memset(&FileRecord, 0, sizeof(FileRecord));
    ReadConfig(nullptr);
    std::string expected = stored.substr(0, 836) + std::string(RECORD_SIZE - 836, '\0');
    EXPECT_EQ(RecordBytes(), expected);
    EXPECT_EQ(FileRecord.Mute, 0);
    for (const sSoundEntry& sound : FileRecord.Sounds) {
        EXPECT_EQ(sound.Enabled, 0);
        EXPECT_EQ(sound.Path[0], 0);
    }
    EXPECT_TRUE(trace_.MessageBoxes().empty());
}

TEST_F(Config, LongFileIsReadToTheRecordsSizeAndStoredAtThatSize) {
    const std::string stored = FilledRecord(5);
    root_.WriteFile(CONFIG, stored + std::string(900, 'Z'));
    ReadConfig(nullptr);
    EXPECT_EQ(RecordBytes(), stored);
    WriteConfig(nullptr);
    EXPECT_EQ(root_.ReadFile(CONFIG), stored);
}

TEST_F(Config, UnterminatedTextFieldsAreCutAtTheirWidth) {
    const std::string terminated = FilledRecord(6);
    std::string damaged = terminated;
    std::string expected = terminated;
    std::vector<TextField> fields = TextFields();
    // Every other text field loses its terminator; the rest keep theirs, and what lies behind
    // a terminator must survive the read.
    for (size_t i = 0; i < fields.size(); i += 2) {
        for (size_t unit = 0; unit < fields[i].width; unit++) {
            damaged[fields[i].offset + 2 * unit] = 'A' + static_cast<char>(unit % 26);
            damaged[fields[i].offset + 2 * unit + 1] = 0;
        }
        expected.replace(fields[i].offset, 2 * fields[i].width,
                         damaged.substr(fields[i].offset, 2 * fields[i].width));
        expected[fields[i].offset + 2 * (fields[i].width - 1)] = 0;
    }
    root_.WriteFile(CONFIG, damaged);
    ReadConfig(nullptr);
    EXPECT_EQ(RecordBytes(), expected);
    EXPECT_EQ(std::u16string(FileRecord.TableRecords[0].Name[0]).size(), 14u);
    EXPECT_EQ(std::u16string(FileRecord.Sounds[0].Path).size(), 127u);
}

TEST_F(Config, ReadOnlyFileGivesTheDefaultsAndIsNeverChanged) {
    const std::string stored = FilledRecord(7);
    root_.WriteFile(CONFIG, stored);
    chmod(root_.HostPath(CONFIG).c_str(), 0444);

    ReadConfig(nullptr);
    EXPECT_EQ(RecordBytes(), ExpectedDefaults());
    EXPECT_TRUE(trace_.MessageBoxes().empty());

    FileRecord.Skill = 2;
    WriteConfig(nullptr);
    EXPECT_EQ(trace_.MessageBoxes(),
              std::vector<std::string>{"msgbox \"ERROR\" \"FileCreateError\" 0x10"});
    EXPECT_EQ(root_.ReadFile(CONFIG), stored);
    EXPECT_FALSE(Exists(CONFIG_NEW));
    struct stat status {};
    ASSERT_EQ(stat(root_.HostPath(CONFIG).c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0444u);
    EXPECT_EQ(FileRecord.Skill, 2) << "storing changed the record";
}

TEST_F(Config, FileHeldOpenElsewhereIsReportedAndKept) {
    const std::string stored = FilledRecord(8);
    root_.WriteFile(CONFIG, stored);
    HANDLE holder = CreateFileW(u"\\Windows\\pellisan.cfg", GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);

    ReadConfig(nullptr);
    EXPECT_EQ(RecordBytes(), ExpectedDefaults());
    WriteConfig(nullptr);
    CloseHandle(holder);

    EXPECT_EQ(trace_.MessageBoxes(),
              std::vector<std::string>{"msgbox \"ERROR\" \"FileCreateError\" 0x10"});
    EXPECT_EQ(root_.ReadFile(CONFIG), stored);
    EXPECT_FALSE(Exists(CONFIG_NEW));
}

TEST_F(Config, MissingFolderGivesTheDefaultsAndCannotBeStored) {
    SetConfigFile(u"\\nowhere\\pellisan.cfg");
    ReadConfig(nullptr);
    EXPECT_EQ(RecordBytes(), ExpectedDefaults());
    WriteConfig(nullptr);
    EXPECT_EQ(trace_.MessageBoxes(),
              std::vector<std::string>{"msgbox \"ERROR\" \"FileCreateError\" 0x10"});
    EXPECT_FALSE(Exists("nowhere"));
}

// Where no file can be made beside the settings file (a folder without write permission, a
// folder or a read-only file under the temporary name), the store writes the settings file
// itself, and what stood in the way is left as it was.
TEST_F(Config, AStoreThatCannotUseATemporaryFileWritesInPlace) {
    const struct {
        const char* what;
        std::function<void(const ce::test::TemporaryDeviceRoot&)> prepare;
        bool settingsFileExists;
    } kCases[] = {
        {"read-only folder",
         [](const auto& root) { chmod(root.HostPath("Windows").c_str(), 0555); }, true},
        {"folder named like the temporary file",
         [](const auto& root) { std::filesystem::create_directory(root.HostPath(CONFIG_NEW)); },
         true},
        {"same, and no settings file yet",
         [](const auto& root) { std::filesystem::create_directory(root.HostPath(CONFIG_NEW)); },
         false},
        {"read-only file named like the temporary file",
         [](const auto& root) {
             root.WriteFile(CONFIG_NEW, "not mine");
             chmod(root.HostPath(CONFIG_NEW).c_str(), 0444);
         },
         true},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.what);
        chmod(root_.HostPath("Windows").c_str(), 0755);
        std::filesystem::remove_all(root_.HostPath("Windows"));
        std::filesystem::create_directories(root_.HostPath("Windows"));
        if (test.settingsFileExists) {
            root_.WriteFile(CONFIG, FilledRecord(11));
        }
        test.prepare(root_);
        const bool newWasFolder = std::filesystem::is_directory(root_.HostPath(CONFIG_NEW));
        const std::optional<std::string> newBefore = root_.ReadFile(CONFIG_NEW);
        const std::string newer = FilledRecord(12);
        SetRecordBytes(newer);
        const size_t boxesBefore = trace_.MessageBoxes().size();

        WriteConfig(nullptr);
        EXPECT_EQ(trace_.MessageBoxes().size(), boxesBefore);
        EXPECT_EQ(root_.ReadFile(CONFIG), newer);
        EXPECT_EQ(std::filesystem::is_directory(root_.HostPath(CONFIG_NEW)), newWasFolder);
        EXPECT_EQ(root_.ReadFile(CONFIG_NEW), newBefore);
    }
    chmod(root_.HostPath("Windows").c_str(), 0755);
}

// A temporary file left by an interrupted store is never written through: it may be a link to
// another file of the device. It is replaced, and nothing is left under its name.
TEST_F(Config, AStaleTemporaryFileIsReplacedNotTrusted) {
    root_.WriteFile("Windows/other.dat", "another file");
    const struct {
        const char* what;
        std::function<void()> prepare;
    } kCases[] = {
        {"stale copy", [&] { root_.WriteFile(CONFIG_NEW, "half a record"); }},
        {"hard link to another file",
         [&] {
             std::filesystem::create_hard_link(root_.HostPath("Windows/other.dat"),
                                               root_.HostPath(CONFIG_NEW));
         }},
        {"link to another file",
         [&] { std::filesystem::create_symlink("other.dat", root_.HostPath(CONFIG_NEW)); }},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.what);
        root_.WriteFile(CONFIG, FilledRecord(13));
        test.prepare();
        const std::string newer = FilledRecord(14);
        SetRecordBytes(newer);
        WriteConfig(nullptr);
        EXPECT_TRUE(trace_.MessageBoxes().empty());
        EXPECT_EQ(root_.ReadFile(CONFIG), newer);
        EXPECT_FALSE(Exists(CONFIG_NEW));
        EXPECT_EQ(root_.ReadFile("Windows/other.dat"), "another file");
    }
}

// The stored file keeps the settings file's permissions: a private file stays private.
TEST_F(Config, AStoreKeepsTheSettingsFilesPermissions) {
    for (const mode_t mode : {0600, 0640, 0644}) {
        SCOPED_TRACE(mode);
        root_.WriteFile(CONFIG, FilledRecord(15));
        chmod(root_.HostPath(CONFIG).c_str(), mode);
        SetRecordBytes(FilledRecord(16));
        WriteConfig(nullptr);
        struct stat status {};
        ASSERT_EQ(stat(root_.HostPath(CONFIG).c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, mode);
        EXPECT_EQ(root_.ReadFile(CONFIG), FilledRecord(16));
    }
    EXPECT_TRUE(trace_.MessageBoxes().empty());
}

// A write that runs out of room halfway (the file size limit stands in for a full disk) is
// reported, and the settings file keeps its earlier record whole.
TEST_F(Config, WriteFailingHalfwayLeavesTheOldFileAsItWas) {
    const std::string stored = FilledRecord(9);
    root_.WriteFile(CONFIG, stored);
    int result = RunInChild([] {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit = {1000, 1000};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            return 2;
        }
        SetRecordBytes(FilledRecord(10));
        WriteConfig(nullptr);
        return 0;
    });
    ASSERT_EQ(result, 0);
    EXPECT_EQ(trace_.MessageBoxes(),
              std::vector<std::string>{"msgbox \"ERROR\" \"FileWriteError\" 0x10"});
    EXPECT_EQ(root_.ReadFile(CONFIG), stored);
    EXPECT_FALSE(Exists(CONFIG_NEW));
}

}  // namespace
