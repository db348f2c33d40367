// Running host programs as child processes for the host tests.
#include "host/host_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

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

// The current environment with `changes` applied; an empty value removes the variable.
std::vector<std::string> EnvironmentWith(const std::map<std::string, std::string>& changes) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string text = *entry;
        if (!changes.contains(text.substr(0, text.find('=')))) {
            result.push_back(text);
        }
    }
    for (const auto& [name, value] : changes) {
        if (!value.empty()) {
            result.push_back(name + "=" + value);
        }
    }
    return result;
}

std::vector<char*> PointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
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
    std::vector<std::string> argumentTexts = {binary};
    argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environmentTexts = EnvironmentWith(environment);
    std::vector<char*> argv = PointersTo(argumentTexts);
    std::vector<char*> envp = PointersTo(environmentTexts);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, (folder_ / "stdout.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (folder_ / "stderr.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, folder_.c_str());
    pid_t child = -1;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
        child = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return child;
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
