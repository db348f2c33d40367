// Running host programs as child processes for the host tests.
#include "host/host_run.h"

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/child_process.h"

namespace ce::test {

namespace fs = std::filesystem;

namespace {

bool StartsWithTime(const std::string& line) {
    return !line.empty() && line[0] >= '0' && line[0] <= '9';
}

std::string EventOf(const std::string& line) {
    size_t space = line.find(' ');
    return space == std::string::npos ? std::string() : line.substr(space + 1);
}

std::string ReadAll(const fs::path& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

int StatusToCode(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

std::vector<std::string> HostRun::Events(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& line : trace) {
        if (StartsWithTime(line) && EventOf(line).rfind(prefix, 0) == 0) {
            found.push_back(EventOf(line));
        }
    }
    return found;
}

std::vector<std::string> HostRun::Dump(int n) const {
    std::vector<std::string> lines;
    int seen = -1;
    bool inside = false;
    for (const std::string& line : trace) {
        if (StartsWithTime(line)) {
            inside = EventOf(line) == "dump" && ++seen == n;
        } else if (inside) {
            lines.push_back(line);
        }
    }
    return lines;
}

HostFolder::HostFolder() {
    std::string pattern = (fs::temp_directory_path() / "host-test-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
}

HostFolder::~HostFolder() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

fs::path HostFolder::Write(const std::string& name, const std::string& content) const {
    fs::path path = folder_ / name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

std::vector<std::string> HostFolder::ReadLines(const std::string& name) const {
    std::vector<std::string> lines;
    std::ifstream in(folder_ / name);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

pid_t HostFolder::Start(const std::string& binary, const std::vector<std::string>& arguments,
                        const std::map<std::string, std::string>& environment) const {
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
    waitpid(child, &status, 0);
    return StatusToCode(status);
}

HostRun HostFolder::Run(const std::string& binary, const std::vector<std::string>& arguments,
                        const std::map<std::string, std::string>& environment) const {
    HostRun run;
    pid_t child = Start(binary, arguments, environment);
    if (child < 0) {
        return run;
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    run.exitCode = StatusToCode(status);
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
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    std::error_code ignored;
    fs::remove(folder_ / "trace.txt", ignored);
    return Run(HOST_PROBE_BINARY, arguments);
}

}  // namespace ce::test
