// SPDX-License-Identifier: MIT
// Running host programs as child processes for the host tests.
#include "host/host_run.h"

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "support/child_process.h"
#include "support/trace.h"

namespace ce::test {

namespace fs = std::filesystem;

namespace {

// A file that is missing or cannot be opened gives an empty string, not an error, so a child that
// wrote nothing and one that never made the file look alike.
std::string ReadAll(const fs::path& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

}  // namespace

std::vector<std::string> HostRun::Events(const std::string& prefix) const {
    return TraceEvents(trace, prefix);
}

// Dumps are counted from 0, so Dump(1) is empty when the script got through only one `dump`.
std::vector<std::string> HostRun::Dump(int n) const {
    return TraceDump(trace, n);
}

HostFolder::HostFolder() {
    // mkdtemp writes the name it chose over the six X's, so it needs a string it may change.
    std::string pattern = (fs::temp_directory_path() / "host-test-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
}

HostFolder::~HostFolder() {
    // With an error code remove_all reports a failure instead of throwing, which must not happen
    // in a destructor.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

fs::path HostFolder::Write(const std::string& name, const std::string& content) const {
    fs::path path = folder_ / name;
    // The temporary stream closes at the end of this statement, so the content is on disk before a
    // child can be started to read it.
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

std::vector<std::string> HostFolder::ReadLines(const std::string& name) const {
    // Qualified because the member of the same name hides the free function here.
    return ce::test::ReadLines(folder_ / name);
}

pid_t HostFolder::Start(const std::string& binary, const std::vector<std::string>& arguments,
                        const std::map<std::string, std::string>& environment) const {
    // The child works inside the folder, so relative names in scripts and arguments are found
    // there. Its output goes to the two files that Run reads back.
    return StartChild({.program = binary,
                       .arguments = arguments,
                       .environment = EnvironmentWith({environment.begin(), environment.end()}),
                       .folder = folder_,
                       .outputFile = folder_ / "stdout.txt",
                       .errorFile = folder_ / "stderr.txt"});
}

int HostFolder::Stop(pid_t child) {
    kill(child, SIGTERM);
    int status = 0;
    // Waits without a limit and collects the child, so a program that ignores SIGTERM would block
    // the test here.
    waitpid(child, &status, 0);
    return ExitCodeOf(status);
}

HostRun HostFolder::Run(const std::string& binary, const std::vector<std::string>& arguments,
                        const std::map<std::string, std::string>& environment) const {
    HostRun run;
    pid_t child = Start(binary, arguments, environment);
    if (child < 0) {
        return run;
    }
    // The files are read only after this wait of at most a minute, when the child has finished
    // writing them.
    run.exitCode = WaitForChild(child, std::chrono::seconds(60));
    run.standardOutput = ReadAll(folder_ / "stdout.txt");
    run.standardError = ReadAll(folder_ / "stderr.txt");
    run.trace = ReadLines("trace.txt");
    return run;
}

HostRun HostFolder::RunProbe(const std::string& script,
                             const std::vector<std::string>& extra) const {
    fs::path scriptFile = Write("script.txt", script);
    std::vector<std::string> arguments = {"--device", DeviceRoot().string(),
                                          "--script", scriptFile.string(),
                                          "--trace",  (folder_ / "trace.txt").string()};
    // The extra options go last, after the three that each probe run gets.
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    std::error_code ignored;
    // A run refused before it opens its trace would otherwise leave the lines of an earlier run in
    // the same folder to be read as its own.
    fs::remove(folder_ / "trace.txt", ignored);
    return Run(HOST_PROBE_BINARY, arguments);
}

}  // namespace ce::test
