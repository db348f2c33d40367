// The desktop host as a process, on SDL's dummy video driver (SDL's own environment variables
// are honoured): a second start on the same device root finds the first one's window, brings
// it forward and exits with 0; the first ends when the host asks it to close.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "host/host_run.h"

namespace ce::test {
namespace {

const std::map<std::string, std::string> kDummyDesktop = {{"SDL_VIDEODRIVER", "dummy"},
                                                          {"SDL_AUDIODRIVER", "dummy"}};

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

TEST(DesktopRun, ASecondStartOnTheSameDeviceFindsTheFirstAndExitsWithZero) {
    HostFolder first;
    pid_t running = first.Start(HOST_PROBE_BINARY,
                                {"--device", first.DeviceRoot().string(), "--trace", "trace.txt"},
                                kDummyDesktop);
    ASSERT_GT(running, 0);
    ASSERT_TRUE(WaitForTraceLine(first, running, "trace.txt", "debug \"started\""))
        << testing::PrintToString(first.ReadLines("stderr.txt"));

    HostFolder second;
    std::filesystem::path script = second.Write("script.txt", "dump\n");
    HostRun run =
        second.Run(HOST_PROBE_BINARY, {"--device", first.DeviceRoot().string(), "--script",
                                       script.string(), "--trace", "trace.txt"});
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_EQ(run.Events("debug \"another instance runs\"").size(), 1u);
    EXPECT_TRUE(run.Dump().empty()) << "the second start ran its script";

    // Another device root is another device: the probe starts there as usual.
    HostFolder elsewhere;
    HostRun separate = elsewhere.RunProbe("dump\n");
    EXPECT_EQ(separate.exitCode, 0) << separate.standardError;
    EXPECT_FALSE(separate.Dump().empty());

    // SIGTERM reaches the program as the desktop window's close: it ends with its own code.
    EXPECT_EQ(HostFolder::Stop(running), 0);
    std::vector<std::string> trace = first.ReadLines("trace.txt");
    ASSERT_FALSE(trace.empty());
    EXPECT_TRUE(trace.back().ends_with(" exit 0")) << trace.back();
}

}  // namespace
}  // namespace ce::test
