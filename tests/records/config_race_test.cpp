// SPDX-License-Identifier: MIT
// Another process swapping the device's files, or their folder, for links out of the device
// root while the game stores, reads and plays: nothing outside the root is ever read or
// written, however the swaps fall. RACE_ROUNDS sets the number of store-read-play rounds of
// each test (the soak runs many more).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ce/sound.h"
#include "records/quenzolar.h"
#include "sound/wav_builder.h"
#include "support/device_root.h"
#include "trace_file.h"

namespace {

namespace fs = std::filesystem;

int Rounds() {
    const char* rounds = std::getenv("RACE_ROUNDS");
    return rounds && std::atoi(rounds) > 0 ? std::atoi(rounds) : 2500;
}

// Runs `swapOnce` again and again on its own thread until stopped.
class Swapper {
public:
    explicit Swapper(std::function<void()> swapOnce)
        : thread_([this, swapOnce = std::move(swapOnce)] {
              while (!stop_) {
                  swapOnce();
                  ++swaps_;
              }
          }) {}
    ~Swapper() { Stop(); }
    Swapper(const Swapper&) = delete;
    Swapper& operator=(const Swapper&) = delete;

    long Stop() {
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
        return swaps_;
    }

private:
    std::atomic<bool> stop_{false};
    std::atomic<long> swaps_{0};
    std::thread thread_;
};

struct OutsideFile {
    std::string bytes;
    struct timespec modified;
};

const char* const kOutsideNames[] = {"pellisan.cfg", "pellisan.cfg.new", "swapped.wav"};

// Twins of the device's files in a folder outside the root: a record of 0x77 bytes and a
// playable sound, where the device's own "swapped.wav" is no sound at all. Whatever the game
// plays or reads back of them came from outside.
class ConfigRace : public ::testing::Test {
protected:
    ConfigRace() {
        outside_.WriteFile("pellisan.cfg", outsideRecord_);
        outside_.WriteFile("pellisan.cfg.new", outsideRecord_);
        outside_.WriteFile("swapped.wav",
                           ce::test::WavBuilder().Pcm16(1, 8000).Samples16({0, 9}).Text());
        root_ = std::make_unique<ce::test::TemporaryDeviceRoot>();  // the device root from here on
        const std::u16string configFile = u"\\Windows\\pellisan.cfg";
        std::memcpy(ConfigFile, configFile.c_str(), (configFile.size() + 1) * sizeof(char16_t));
        root_->WriteFile("Windows/pellisan.cfg", insideRecord_);
        root_->WriteFile("Windows/swapped.wav", "no sound");
    }

    OutsideFile Snapshot(const char* name) const {
        struct stat status {};
        ::stat(outside_.HostPath(name).c_str(), &status);
        return {*outside_.ReadFile(name), status.st_mtim};
    }

    // Stores, reads and plays while `swapOnce` runs meanwhile, then checks that nothing
    // outside was read, played or written.
    void RaceAgainst(const std::function<void()>& swapOnce) {
        std::vector<OutsideFile> before;
        for (const char* name : kOutsideNames) {
            before.push_back(Snapshot(name));
        }
        records_test::TraceFile trace;
        const int rounds = Rounds();
        int readOutside = 0;
        int played = 0;
        Swapper swapper(swapOnce);
        for (int round = 0; round < rounds; ++round) {
            std::memset(&FileRecord, 0x22, sizeof(FileRecord));
            WriteConfig(nullptr);
            ReadConfig(nullptr);
            const std::string record(reinterpret_cast<const char*>(&FileRecord),
                                     sizeof(FileRecord));
            readOutside += record == outsideRecord_ ? 1 : 0;
            played += PlaySoundW(u"\\Windows\\swapped.wav", nullptr, SND_ASYNC) ? 1 : 0;
        }
        const long swaps = swapper.Stop();

        EXPECT_EQ(readOutside, 0);
        EXPECT_EQ(played, 0);
        for (size_t i = 0; i < before.size(); ++i) {
            SCOPED_TRACE(kOutsideNames[i]);
            const OutsideFile after = Snapshot(kOutsideNames[i]);
            EXPECT_TRUE(after.bytes == before[i].bytes) << "written from inside the device";
            EXPECT_EQ(after.modified.tv_sec, before[i].modified.tv_sec);
            EXPECT_EQ(after.modified.tv_nsec, before[i].modified.tv_nsec);
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(outside_.Path()), fs::directory_iterator()),
                  3);
        std::printf("%d rounds against %ld swaps, %zu error boxes\n", rounds, swaps,
                    trace.MessageBoxes().size());
    }

    const std::string outsideRecord_ = std::string(sizeof(sHSTable), '\x77');
    const std::string insideRecord_ = std::string(sizeof(sHSTable), '\x11');
    ce::test::TemporaryDeviceRoot outside_;
    std::unique_ptr<ce::test::TemporaryDeviceRoot> root_;
};

bool IsLink(const fs::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

// The settings file, its temporary file and the sound, each exchanged in one step with a spare
// that is a link to its outside twin while the name is a file, and a file while the name is
// the link (made again whenever a store has replaced the link).
TEST_F(ConfigRace, FilesSwappedForLinksNeverLeadOutOfTheRoot) {
    RaceAgainst([&] {
        for (const char* name : kOutsideNames) {
            const std::string spareName = std::string("Windows/") + name + ".swap";
            const fs::path target = root_->HostPath(std::string("Windows/") + name);
            const fs::path spare = root_->HostPath(spareName);
            struct stat status {};
            if (::lstat(spare.c_str(), &status) != 0) {
                root_->WriteFile(spareName, "no sound");
            }
            if (::renameat2(AT_FDCWD, target.c_str(), AT_FDCWD, spare.c_str(), RENAME_EXCHANGE) !=
                0) {
                ::rename(spare.c_str(), target.c_str());
            }
            if (!IsLink(target) && !IsLink(spare)) {
                ::unlink(spare.c_str());
                ::symlink(outside_.HostPath(name).c_str(), spare.c_str());
            }
        }
    });
}

// The folder itself exchanged, in one step, with a link to the outside folder: a folder the
// walk has entered stays the folder it entered.
TEST_F(ConfigRace, AFolderSwappedForALinkNeverLeadsOutOfTheRoot) {
    const fs::path windows = root_->HostPath("Windows");
    const fs::path spare = root_->HostPath("Windows.swap");
    fs::create_directory_symlink(outside_.Path(), spare);
    RaceAgainst(
        [&] { ::renameat2(AT_FDCWD, windows.c_str(), AT_FDCWD, spare.c_str(), RENAME_EXCHANGE); });
}

}  // namespace
