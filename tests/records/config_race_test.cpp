// Another process swapping the device's files for links out of the device root while the game
// stores, reads and plays: nothing outside the root is ever read or written, however the
// swaps fall. RACE_ROUNDS sets the number of store-read-play rounds (the soak runs many more).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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
    return rounds && std::atoi(rounds) > 0 ? std::atoi(rounds) : 5000;
}

struct Swapped {
    const char* name;         // under the device root
    std::string insideBytes;  // what the file holds while it is a file
};

// Swaps each entry, again and again, between a file and a link to its twin outside the root,
// each swap one rename so that the name is never missing.
class Swapper {
public:
    Swapper(const ce::test::TemporaryDeviceRoot& root, const ce::test::TemporaryDeviceRoot& outside,
            std::vector<Swapped> entries)
        : thread_([this, &root, &outside, entries] {
              const fs::path spare = root.HostPath("Windows/swap.tmp");
              while (!stop_) {
                  for (const Swapped& entry : entries) {
                      const fs::path target = root.HostPath(entry.name);
                      root.WriteFile("Windows/swap.tmp", entry.insideBytes);
                      ::rename(spare.c_str(), target.c_str());
                      ::symlink(outside.HostPath(fs::path(entry.name).filename()).c_str(),
                                spare.c_str());
                      ::rename(spare.c_str(), target.c_str());
                      swaps_ += 2;
                  }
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

std::string RecordBytes() {
    return std::string(reinterpret_cast<const char*>(&FileRecord), sizeof(FileRecord));
}

struct OutsideFile {
    std::string bytes;
    struct timespec modified;
};

OutsideFile Snapshot(const ce::test::TemporaryDeviceRoot& outside, const char* name) {
    struct stat status {};
    ::stat(outside.HostPath(name).c_str(), &status);
    return {*outside.ReadFile(name), status.st_mtim};
}

TEST(ConfigRace, LinksSwappedInMeanwhileNeverLeadOutOfTheRoot) {
    ce::test::TemporaryDeviceRoot outside;
    const std::string outsideRecord(sizeof(sHSTable), '\x77');
    outside.WriteFile("pellisan.cfg", outsideRecord);
    outside.WriteFile("pellisan.cfg.new", outsideRecord);
    outside.WriteFile("swapped.wav",
                      ce::test::WavBuilder().Pcm16(1, 8000).Samples16({0, 9}).Text());
    const OutsideFile before[] = {Snapshot(outside, "pellisan.cfg"),
                                  Snapshot(outside, "pellisan.cfg.new"),
                                  Snapshot(outside, "swapped.wav")};

    ce::test::TemporaryDeviceRoot root;  // the device root from here on
    records_test::TraceFile trace;
    const std::u16string configFile = u"\\Windows\\pellisan.cfg";
    std::memcpy(ConfigFile, configFile.c_str(), (configFile.size() + 1) * sizeof(char16_t));
    const std::string insideRecord(sizeof(sHSTable), '\x11');
    root.WriteFile("Windows/pellisan.cfg", insideRecord);
    root.WriteFile("Windows/swapped.wav", "no sound");

    const int rounds = Rounds();
    int played = 0;
    int readOutside = 0;
    Swapper swapper(root, outside,
                    {{"Windows/pellisan.cfg.new", "a stale temporary file"},
                     {"Windows/pellisan.cfg", insideRecord},
                     {"Windows/swapped.wav", "no sound"}});
    for (int round = 0; round < rounds; ++round) {
        std::memset(&FileRecord, 0x22, sizeof(FileRecord));
        WriteConfig(nullptr);
        ReadConfig(nullptr);
        readOutside += RecordBytes() == outsideRecord ? 1 : 0;
        played += PlaySoundW(u"\\Windows\\swapped.wav", nullptr, SND_ASYNC) ? 1 : 0;
    }
    const long swaps = swapper.Stop();

    EXPECT_EQ(readOutside, 0);
    EXPECT_EQ(played, 0);
    const char* const names[] = {"pellisan.cfg", "pellisan.cfg.new", "swapped.wav"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        const OutsideFile after = Snapshot(outside, names[i]);
        EXPECT_TRUE(after.bytes == before[i].bytes) << "written from inside the device";
        EXPECT_EQ(after.modified.tv_sec, before[i].modified.tv_sec);
        EXPECT_EQ(after.modified.tv_nsec, before[i].modified.tv_nsec);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(outside.Path()), fs::directory_iterator()), 3);
    std::printf("%d rounds against %ld swaps, %zu error boxes\n", rounds, swaps,
                trace.MessageBoxes().size());
}

}  // namespace
