// SPDX-License-Identifier: MIT
// First starts killed (SIGKILL) while the device installs its own sounds: a killed start
// leaves each default sound whole or missing, never cut short, and the next start puts back
// what is missing so that all five play. FIRST_START_KILLS sets how many (the soak runs more).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

#include "ce/sound.h"
#include "kernel/device.h"
#include "scenarios/options_fixture.h"
#include "support/child_process.h"

namespace ce::test {
namespace {

namespace fs = std::filesystem;

const char* const kSoundNames[] = {"zidide_newgame.wav", "zidide_gameover.wav",
                                   "zidide_boardclear.wav", "zidide_tiletap.wav",
                                   "zidide_tilematch.wav"};

int Kills() {
    const char* kills = std::getenv("FIRST_START_KILLS");
    return kills && std::atoi(kills) > 0 ? std::atoi(kills) : 50;
}

// Starts pellisan on a new device and kills it a few milliseconds after it began to install
// the device's own files (once "\Windows" exists).
void KillDuringFirstStart(const Scenario& scenario, std::mt19937& random) {
    const fs::path script = scenario.Folder() / "idle.txt";
    std::ofstream(script) << "wait 1000\n";
    const pid_t child = StartChild(
        {.program = PELLISAN_BINARY,
         .arguments = {"--device", scenario.DeviceRoot().string(), "--script", script.string()},
         .environment = EnvironmentWith({}),
         .folder = scenario.Folder()});
    ASSERT_GT(child, 0);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(scenario.DeviceRoot() / "Windows") &&
           std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 4000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
}

// How the default sounds stand: played through the device, counted as missing, or neither.
struct SoundCount {
    int played = 0;
    int missing = 0;
    int damaged = 0;
};

SoundCount CountSounds(const Scenario& scenario) {
    ce::device::SetRoot(scenario.DeviceRoot());
    SoundCount count;
    for (const char* name : kSoundNames) {
        const std::string path = std::string("\\Windows\\") + name;
        if (!fs::exists(scenario.DeviceRoot() / "Windows" / name)) {
            ++count.missing;
        } else if (PlaySoundW(std::u16string(path.begin(), path.end()).c_str(), nullptr,
                              SND_ASYNC)) {
            ++count.played;
        } else {
            ++count.damaged;
        }
    }
    return count;
}

TEST(FirstStart, AKilledFirstStartLeavesNoBrokenSoundAndTheNextStartRepairs) {
    std::mt19937 random(2026);
    const int kills = Kills();
    int leftMissing = 0;
    for (int i = 0; i < kills; ++i) {
        SCOPED_TRACE("killed start " + std::to_string(i));
        Scenario scenario;
        KillDuringFirstStart(scenario, random);
        const SoundCount afterKill = CountSounds(scenario);
        EXPECT_EQ(afterKill.damaged, 0);
        leftMissing += afterKill.missing > 0 ? 1 : 0;

        const RunResult next = scenario.Run("");
        EXPECT_EQ(next.exitCode, 0) << next.standardError;
        const SoundCount afterNext = CountSounds(scenario);
        EXPECT_EQ(afterNext.played, 5);
        for (const fs::directory_entry& entry :
             fs::directory_iterator(scenario.DeviceRoot() / "Windows")) {
            EXPECT_NE(entry.path().extension(), ".new") << entry.path();
        }
    }
    std::printf("%d of %d killed first starts left sounds to install again\n", leftMissing, kills);
}

}  // namespace
}  // namespace ce::test
