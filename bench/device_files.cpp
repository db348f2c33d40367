// SPDX-License-Identifier: MIT
// Benchmarks of the device's files: loading and storing the settings file (through the
// temporary file, and in place where the folder is read-only), opening a file by a path of
// another letter case, and the start-up check of the five default sounds.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "kernel/device.h"
#include "records/quenzolar.h"
#include "sound/default_sounds.h"

namespace {

// A fresh device root holding the default sounds and a stored settings file, removed at the end.
class BenchDevice {
public:
    BenchDevice() {
        char pattern[] = "/tmp/ce-bench-device-XXXXXX";
        root_ = ::mkdtemp(pattern);
        ce::device::SetRoot(root_);
        ce::sound::InstallDefaultSounds(nullptr);
        const std::u16string configFile = u"\\Windows\\pellisan.cfg";
        std::memcpy(ConfigFile, configFile.c_str(), (configFile.size() + 1) * sizeof(char16_t));
        ReadConfig(nullptr);
        WriteConfig(nullptr);
    }
    ~BenchDevice() {
        ::chmod(Windows().c_str(), 0755);
        std::filesystem::remove_all(root_);
    }
    BenchDevice(const BenchDevice&) = delete;
    BenchDevice& operator=(const BenchDevice&) = delete;

    std::filesystem::path Windows() const { return root_ / "Windows"; }

private:
    std::filesystem::path root_;
};

void BM_ReadConfig(benchmark::State& state) {
    BenchDevice device;
    for (auto _ : state) {
        ReadConfig(nullptr);
    }
}
BENCHMARK(BM_ReadConfig);

// The whole store: temporary file, flush, rename over the settings file, flush of the folder.
void BM_WriteConfig(benchmark::State& state) {
    BenchDevice device;
    for (auto _ : state) {
        WriteConfig(nullptr);
    }
}
BENCHMARK(BM_WriteConfig);

// The store where no temporary file can be made: the settings file written in place.
void BM_WriteConfigInPlace(benchmark::State& state) {
    BenchDevice device;
    ::chmod(device.Windows().c_str(), 0555);
    for (auto _ : state) {
        WriteConfig(nullptr);
    }
}
BENCHMARK(BM_WriteConfigInPlace);

// Opening a file whose path is written in another letter case: each name is looked up in its
// folder's listing.
void BM_OpenByPathOfAnotherCase(benchmark::State& state) {
    BenchDevice device;
    for (auto _ : state) {
        HANDLE file = CreateFileW(u"\\WINDOWS\\ZIDIDE_TILETAP.WAV", GENERIC_READ, 0, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        benchmark::DoNotOptimize(file);
        CloseHandle(file);
    }
}
BENCHMARK(BM_OpenByPathOfAnotherCase);

// What every start pays once the sounds are there: reading and checking the five files.
void BM_CheckInstalledDefaultSounds(benchmark::State& state) {
    BenchDevice device;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ce::sound::InstallDefaultSounds(nullptr));
    }
}
BENCHMARK(BM_CheckInstalledDefaultSounds);

}  // namespace

BENCHMARK_MAIN();
