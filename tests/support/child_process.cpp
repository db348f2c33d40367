// SPDX-License-Identifier: MIT
// fork and exec with the parent-death signal set, so that a test that crashes or is killed by
// its runner leaves no X server or game behind; and waiting for the child with a time limit.
#include "support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

// Starts a child with fork and execve, and turns the way it ended into one number. EnvironmentWith
// can supply the environment for a ChildSetup, StartChild launches it, and ChildExitCode polls the
// returned id, either directly or from WaitForChild's loop. A code is handed out once, because
// getting it reaps the child and frees its id.
extern char** environ;

namespace ce::test {

namespace {

// The pointers lead into `texts`, which must stay alive and unchanged while they are used. execve
// finds the end of the list by the closing null.
std::vector<char*> PointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

std::vector<std::string> EnvironmentWith(
    const std::vector<std::pair<std::string, std::string>>& changes) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string text = *entry;
        // Without a '=', find gives npos and the whole text is the name.
        std::string name = text.substr(0, text.find('='));
        bool changed = false;
        for (const auto& change : changes) {
            changed = changed || change.first == name;
        }
        if (!changed) {
            result.push_back(text);
        }
    }
    // Old entries of changed names were dropped above, so a new value replaces the old one and an
    // empty value leaves nothing.
    for (const auto& [name, value] : changes) {
        if (!value.empty()) {
            result.push_back(name + "=" + value);
        }
    }
    return result;
}

pid_t StartChild(const ChildSetup& setup) {
    // Everything the child needs is made before fork: after it, only async-signal-safe calls.
    std::vector<std::string> argumentTexts = {setup.program.string()};
    argumentTexts.insert(argumentTexts.end(), setup.arguments.begin(), setup.arguments.end());
    std::vector<std::string> environmentTexts = setup.environment;
    std::vector<char*> argv = PointersTo(argumentTexts);
    std::vector<char*> envp = PointersTo(environmentTexts);
    const pid_t parent = getpid();

    pid_t child = fork();
    // Both the parent, with the child's id, and a failed fork, with -1, return here.
    if (child != 0) {
        return child;
    }
    // The signal covers only a parent that ends after prctl; one that ended earlier shows as a
    // different parent id.
    if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent) {
        // _exit skips the exit handlers and stream buffers copied from the test.
        _exit(127);
    }
    int input = open("/dev/null", O_RDONLY);
    int output = open(setup.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int error = open(setup.errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The files are opened before chdir, so relative output paths are resolved in the test's
    // folder.
    if (input < 0 || output < 0 || error < 0 || dup2(input, STDIN_FILENO) < 0 ||
        dup2(output, STDOUT_FILENO) < 0 || dup2(error, STDERR_FILENO) < 0 ||
        (!setup.folder.empty() && chdir(setup.folder.c_str()) != 0)) {
        _exit(127);
    }
    const rlimit sizeLimit{setup.fileSizeLimit.value_or(0), setup.fileSizeLimit.value_or(0)};
    if (setup.fileSizeLimit && setrlimit(RLIMIT_FSIZE, &sizeLimit) != 0) {
        _exit(127);
    }
    for (int fd : {input, output, error}) {
        // A descriptor from 0 to 2 is itself a standard stream and must stay open.
        if (fd > STDERR_FILENO) {
            close(fd);
        }
    }
    execve(argv[0], argv.data(), envp.data());
    // Reached only when execve fails.
    _exit(127);
}

int ExitCodeOf(int status) {
    // A child ended by SIGKILL, signal 9, gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::optional<int> ChildExitCode(pid_t child) {
    int status = 0;
    // WNOHANG makes waitpid return 0 at once while the child runs.
    if (waitpid(child, &status, WNOHANG) != child) {
        return std::nullopt;
    }
    return ExitCodeOf(status);
}

int WaitForChild(pid_t child, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Polled before the deadline is checked, so even a zero limit looks once.
        if (std::optional<int> code = ChildExitCode(child)) {
            return *code;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            // Reaps the killed child, which would otherwise stay a zombie.
            waitpid(child, nullptr, 0);
            return kChildHung;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace ce::test
