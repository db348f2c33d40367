// The desktop tests' fixture: child processes, waiting by polling, and the board's cells on
// the X screen.
#include "desktop/desktop_fixture.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace ce::test {

namespace fs = std::filesystem;

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(20);

std::string ReadAll(const fs::path& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

// The test's environment with `changes` applied.
std::vector<std::string> EnvironmentWith(const std::map<std::string, std::string>& changes) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string text = *entry;
        if (!changes.contains(text.substr(0, text.find('=')))) {
            result.push_back(text);
        }
    }
    for (const auto& [name, value] : changes) {
        result.push_back(name + "=" + value);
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

// The same well-spread values on every run, so that every run deals the same board.
std::vector<uint32_t> KnownDeal() {
    std::vector<uint32_t> values;
    uint64_t state = 20240611;
    for (int i = 0; i < 4000; ++i) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        values.push_back(static_cast<uint32_t>(state >> 33));
    }
    return values;
}

}  // namespace

std::string EventOf(const std::string& line) {
    size_t space = line.find(' ');
    return space == std::string::npos ? std::string() : line.substr(space + 1);
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return true;
}

PellisanProcess::PellisanProcess(const fs::path& folder, const std::string& label,
                                 const std::vector<std::string>& arguments,
                                 const std::map<std::string, std::string>& environment)
    : outputFile_(folder / (label + ".stdout")), errorFile_(folder / (label + ".stderr")) {
    std::vector<std::string> argumentTexts = {PELLISAN_BINARY};
    argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environmentTexts = EnvironmentWith(environment);
    std::vector<char*> argv = PointersTo(argumentTexts);
    std::vector<char*> envp = PointersTo(environmentTexts);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile_.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile_.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    if (posix_spawn(&process_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
        process_ = -1;
        exitCode_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
}

PellisanProcess::~PellisanProcess() {
    if (process_ > 0 && !exitCode_) {
        kill(process_, SIGKILL);
        waitpid(process_, nullptr, 0);
    }
}

bool PellisanProcess::Running() {
    if (exitCode_) {
        return false;
    }
    int status = 0;
    if (waitpid(process_, &status, WNOHANG) != process_) {
        return true;
    }
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return false;
}

std::optional<int> PellisanProcess::WaitForExit(std::chrono::seconds limit) {
    WaitUntil([this] { return !Running(); }, limit);
    return exitCode_;
}

std::string PellisanProcess::StandardOutput() const {
    return ReadAll(outputFile_);
}

std::string PellisanProcess::StandardError() const {
    return ReadAll(errorFile_);
}

void DesktopTest::SetUp() {
    if (!XvfbServer::Installed()) {
        GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps.sh installs it)";
    }
    server_ = std::make_unique<XvfbServer>();
    std::string error;
    ASSERT_TRUE(server_->Start(error)) << error;
    x_ = std::make_unique<XConnection>(server_->DisplayName());
    ASSERT_TRUE(x_->Connected()) << "cannot connect to " << server_->DisplayName();
    ASSERT_TRUE(x_->HasXTest()) << "the X server has no XTest extension";
    scenario_.SetRandom(KnownDeal());
}

std::unique_ptr<PellisanProcess> DesktopTest::Start(
    const std::vector<std::string>& options, const std::map<std::string, std::string>& environment,
    const std::string& label) {
    std::vector<std::string> arguments = {"--device", DeviceRoot().string(),
                                          "--random", (Folder() / "random.txt").string(),
                                          "--trace",  (Folder() / (label + ".trace")).string()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    std::map<std::string, std::string> changes = {{"DISPLAY", server_->DisplayName()},
                                                  {"SDL_VIDEODRIVER", "x11"},
                                                  {"SDL_AUDIODRIVER", "dummy"}};
    for (const auto& [name, value] : environment) {
        changes[name] = value;
    }
    return std::make_unique<PellisanProcess>(Folder(), label, arguments, changes);
}

std::optional<XWindowId> DesktopTest::WaitForWindow(PellisanProcess& program) {
    std::optional<XWindowId> found;
    WaitUntil([&] {
        for (XWindowId window : x_->TopLevelWindows(kTitle)) {
            std::optional<WindowPlace> place = x_->Place(window);
            if (x_->ProcessOf(window) == program.Id() && place && place->viewable) {
                found = window;
            }
        }
        return found || !program.Running();
    });
    return found;
}

std::optional<Image> DesktopTest::WaitForScreen(XWindowId window, int scale,
                                                const std::function<bool(const Image&)>& ready) {
    std::optional<Image> screen;
    WaitUntil([&] {
        Image capture = x_->Capture(window);
        if (capture.width != 240 * scale || capture.height != 320 * scale) {
            return false;
        }
        Image shown = DeviceScreen(capture, scale);
        if (!ready(shown)) {
            return false;
        }
        screen = std::move(shown);
        return true;
    });
    return screen;
}

std::optional<Image> DesktopTest::WaitForBoard(XWindowId window, int scale) {
    BoardGeometry large = BoardGeometry::Large();
    return WaitForScreen(window, scale, [&](const Image& screen) {
        std::vector<int> faces = reader_.Faces(screen, large);
        return std::find(faces.begin(), faces.end(), -1) == faces.end();
    });
}

void DesktopTest::ClickCell(XWindowId window, int scale, int col, int row) {
    std::optional<WindowPlace> place = x_->Place(window);
    ASSERT_TRUE(place);
    BoardGeometry large = BoardGeometry::Large();
    x_->Click(place->x + large.CenterX(col) * scale + scale / 2,
              place->y + large.CenterY(row) * scale + scale / 2);
}

void DesktopTest::PressKeysIn(XWindowId window, const std::vector<std::string>& keysyms) {
    std::optional<WindowPlace> place = x_->Place(window);
    ASSERT_TRUE(place);
    x_->MovePointer(place->x + place->width / 2, place->y + place->height / 2);
    x_->Focus(window);
    x_->PressKeys(keysyms);
}

std::vector<std::string> DesktopTest::Trace(const std::string& label) const {
    std::vector<std::string> lines;
    std::ifstream in(Folder() / (label + ".trace"));
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

bool DesktopTest::WaitForTraceEvent(const std::string& event, const std::string& label) {
    return WaitUntil([&] {
        std::vector<std::string> lines = Trace(label);
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return EventOf(line) == event; });
    });
}

}  // namespace ce::test
