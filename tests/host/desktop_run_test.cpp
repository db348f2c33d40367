// SPDX-License-Identifier: MIT
// The desktop host as a process, on SDL's dummy video driver (SDL's own environment variables
// are honoured), and the starts that come after it on the same device folder: one that hands
// over to it, one that finds it stopped, one held up by nobody while a client says nothing,
// and one after it was killed. The first ends when the host asks it to close.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

#include "host/host_run.h"
#include "host/single_instance.h"
#include "kernel/unique_fd.h"

namespace ce::test {
namespace {

const std::map<std::string, std::string> kDummyDesktop = {{"SDL_VIDEODRIVER", "dummy"},
                                                          {"SDL_AUDIODRIVER", "dummy"}};

// The lock files in a runtime folder.
std::vector<std::filesystem::path> LockFiles(const std::filesystem::path& runtime) {
    std::vector<std::filesystem::path> files;
    std::error_code ignored;
    for (const auto& entry :
         std::filesystem::directory_iterator(runtime / "pellisan-zidide", ignored)) {
        files.push_back(entry.path());
    }
    return files;
}

// Waits until the trace file holds `line` (the first process got that far); false when the
// process ended before (it is then reaped) or took too long.
bool WaitForTraceLine(const HostFolder& folder, pid_t process, const std::string& name,
                      const std::string& line) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline && waitpid(process, &status, WNOHANG) == 0) {
        for (const std::string& written : folder.ReadLines(name)) {
            if (written.find(line) != std::string::npos) {
                return true;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// A connection to the first's channel that never says anything.
kernel::UniqueFd ConnectSilently(const std::filesystem::path& deviceRoot) {
    std::string name = host::ChannelName(std::filesystem::canonical(deviceRoot));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    kernel::UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    EXPECT_EQ(connect(socket.Get(), reinterpret_cast<sockaddr*>(&address), length), 0)
        << std::strerror(errno);
    return socket;
}

class DesktopRun : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory(runtime);
        std::map<std::string, std::string> environment = kDummyDesktop;
        environment["XDG_RUNTIME_DIR"] = runtime.string();
        environment["XDG_CONFIG_HOME"] = (runtime / "config").string();
        running = first.Start(HOST_PROBE_BINARY,
                              {"--device", first.DeviceRoot().string(), "--trace", "trace.txt"},
                              environment);
        ASSERT_GT(running, 0);
        ASSERT_TRUE(WaitForTraceLine(first, running, "trace.txt", "debug \"started\""))
            << testing::PrintToString(first.ReadLines("stderr.txt"));
    }
    void TearDown() override {
        if (running > 0) {
            kill(running, SIGCONT);
            HostFolder::Stop(running);
        }
    }

    // A headless start of the probe with a script on the first's device folder, in the same
    // runtime folder unless told another; its time goes into the test's record.
    HostRun StartAgain(std::optional<std::filesystem::path> otherRuntime = std::nullopt) {
        std::filesystem::path script = second.Write("script.txt", "dump\n");
        auto start = std::chrono::steady_clock::now();
        HostRun run = second.Run(HOST_PROBE_BINARY,
                                 {"--device", first.DeviceRoot().string(), "--script",
                                  script.string(), "--trace", "trace.txt"},
                                 {{"XDG_RUNTIME_DIR", otherRuntime.value_or(runtime).string()}});
        auto took = std::chrono::steady_clock::now() - start;
        RecordProperty(
            "second_start_ms",
            static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
        return run;
    }

    static void ExpectOneLine(const HostRun& run, const std::string& part) {
        EXPECT_EQ(std::count(run.standardError.begin(), run.standardError.end(), '\n'), 1)
            << run.standardError;
        EXPECT_NE(run.standardError.find(part), std::string::npos) << run.standardError;
    }

    HostFolder first;
    HostFolder second;
    std::filesystem::path runtime = first.Path() / "runtime";
    pid_t running = -1;
};

TEST_F(DesktopRun, ASecondStartOnTheSameDeviceHandsOverAndExitsWithZero) {
    HostRun run = StartAgain();
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_EQ(run.Events("debug \"another instance runs\"").size(), 1u);
    EXPECT_TRUE(run.Dump().empty()) << "the second start ran its script";
    ExpectOneLine(run, "already running on the device folder \"" +
                           std::filesystem::canonical(first.DeviceRoot()).string() +
                           "\"; brought it to the front; the script was not run");

    // Another device root is another device: the probe starts there as usual.
    HostFolder elsewhere;
    HostRun separate = elsewhere.RunProbe("dump\n");
    EXPECT_EQ(separate.exitCode, 0) << separate.standardError;
    EXPECT_FALSE(separate.Dump().empty());

    // SIGTERM reaches the program as the desktop window's close: it ends with its own code.
    EXPECT_EQ(HostFolder::Stop(std::exchange(running, -1)), 0);
    std::vector<std::string> trace = first.ReadLines("trace.txt");
    ASSERT_FALSE(trace.empty());
    EXPECT_TRUE(trace.back().ends_with(" exit 0")) << trace.back();
}

TEST_F(DesktopRun, TheLockIsAFileInTheRuntimeFolderForTheFirstsLifetime) {
    std::vector<std::filesystem::path> locks = LockFiles(runtime);
    ASSERT_EQ(locks.size(), 1u);
    std::ifstream lock(locks[0]);
    pid_t holder = 0;
    lock >> holder;
    EXPECT_EQ(holder, running);

    // A start that keeps its lock elsewhere still finds the first by its channel.
    std::filesystem::path elsewhere = second.Path() / "runtime";
    std::filesystem::create_directory(elsewhere);
    HostRun run = StartAgain(elsewhere);
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    ExpectOneLine(run, "; brought it to the front; the script was not run");
    EXPECT_TRUE(LockFiles(elsewhere).empty());

    EXPECT_EQ(HostFolder::Stop(std::exchange(running, -1)), 0);
    EXPECT_TRUE(LockFiles(runtime).empty());
    // A headless run that ends with its script takes its lock file with it too.
    HostRun headless = StartAgain();
    EXPECT_FALSE(headless.Dump().empty());
    EXPECT_TRUE(LockFiles(runtime).empty());
}

TEST_F(DesktopRun, AStoppedFirstStillHoldsTheFolder) {
    ASSERT_EQ(kill(running, SIGSTOP), 0);
    HostRun run = StartAgain();
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_TRUE(run.Dump().empty()) << "the second start ran as a second instance";
    EXPECT_TRUE(run.Events("debug \"started\"").empty());
    ExpectOneLine(run, "(process " + std::to_string(running) +
                           "), which does not answer; not started again; the script was not run");
    EXPECT_EQ(run.trace.back(), "0 exit 0");
}

TEST_F(DesktopRun, AClientThatSaysNothingHoldsUpNoStart) {
    std::vector<kernel::UniqueFd> silent;
    for (int i = 0; i < 3; ++i) {
        silent.push_back(ConnectSilently(first.DeviceRoot()));
    }
    for (int start = 0; start < 2; ++start) {
        HostRun run = StartAgain();
        EXPECT_EQ(run.exitCode, 0) << run.standardError;
        ExpectOneLine(run, "; brought it to the front; the script was not run");
    }
    // The first lets the silent ones go in the end.
    for (const kernel::UniqueFd& connection : silent) {
        char byte = 0;
        EXPECT_EQ(recv(connection.Get(), &byte, 1, 0), 0);
    }
}

TEST_F(DesktopRun, TheFolderIsFreeOnceTheFirstIsKilled) {
    ASSERT_EQ(kill(running, SIGKILL), 0);
    waitpid(std::exchange(running, -1), nullptr, 0);
    HostRun run = StartAgain();
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_FALSE(run.Dump().empty());
    EXPECT_EQ(run.Events("debug \"started\"").size(), 1u);
}

}  // namespace
}  // namespace ce::test
