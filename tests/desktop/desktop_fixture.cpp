// SPDX-License-Identifier: MIT
// The desktop tests' fixture: child processes, waiting by polling, and the board's cells on
// the X screen.
#include "desktop/desktop_fixture.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "support/child_process.h"

namespace ce::test {

namespace fs = std::filesystem;

namespace {

// WaitUntil sleeps this long between checks, and the waits for an exit, a window, a screen or a
// trace line all go through it, so a change is noticed about this much late at worst, plus the
// cost of the check.
constexpr auto kPollInterval = std::chrono::milliseconds(20);
// How long the untouched game's screens are known for.
constexpr int kUntouchedSeconds = 90;

// A file that cannot be opened gives an empty string, not an error, so output may be asked for
// before it exists.
std::string ReadAll(const fs::path& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

// The same well-spread values on every run, so that every run deals the same board.
std::vector<uint32_t> KnownDeal() {
    std::vector<uint32_t> values;
    uint64_t state = 20240611;
    for (int i = 0; i < 4000; ++i) {
        // The state wraps modulo 2^64. The shift by 33 drops the low bits, which repeat with short
        // periods in such a generator, and leaves 31 bits, so the values lie in 0 to 2^31 - 1.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        values.push_back(static_cast<uint32_t>(state >> 33));
    }
    return values;
}

// The server the tests of this program share, started by the first test that asks for it and
// ended with the program. A failed start is not retried: every later test fails with its reason.
const XvfbServer* SharedServer(std::string& error) {
    static std::unique_ptr<XvfbServer> server;
    static std::string startError;
    if (!server && startError.empty()) {
        auto started = std::make_unique<XvfbServer>();
        // Only a started server is moved into the static, so a null result is how the caller
        // learns of a failure.
        if (started->Start(startError)) {
            server = std::move(started);
        }
    }
    error = startError;
    return server.get();
}

}  // namespace

// Cuts at the first space only, so an event keeps its own spaces: "1200 exit 0" gives "exit 0". A
// line without a space gives an empty event.
std::string EventOf(const std::string& line) {
    size_t space = line.find(' ');
    return space == std::string::npos ? std::string() : line.substr(space + 1);
}

// Puts the low byte of each unit first: u"Ann" becomes 41 00 6E 00 6E 00. The zero bytes count
// towards the string's length, so search for the result as a std::string, not as a C string.
std::string Utf16Bytes(const std::u16string& text) {
    std::string bytes;
    for (char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

// Checks `done` before the deadline, so it runs at least once and a condition met during the last
// sleep still counts. A slow `done` is not interrupted and can overrun the limit.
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
    process_ = StartChild({.program = PELLISAN_BINARY,
                           .arguments = arguments,
                           .environment = EnvironmentWith({environment.begin(), environment.end()}),
                           .folder = folder,
                           .outputFile = outputFile_,
                           .errorFile = errorFile_});
    // A failed start counts as a process that has already ended with -1, so Running() is false and
    // the waits end at once.
    if (process_ < 0) {
        exitCode_ = -1;
    }
}

PellisanProcess::~PellisanProcess() {
    // The pid must be positive, since kill() takes a negative one as a group or as every process
    // it may signal. Once the exit code is known, the pid may belong to another process. The
    // waitpid() after the kill leaves no zombie behind.
    if (process_ > 0 && !exitCode_) {
        kill(process_, SIGKILL);
        waitpid(process_, nullptr, 0);
    }
}

bool PellisanProcess::Running() {
    if (exitCode_) {
        return false;
    }
    // The code is kept because a child's exit status can be collected only once; later calls
    // answer from exitCode_.
    exitCode_ = ChildExitCode(process_);
    return !exitCode_;
}

std::optional<int> PellisanProcess::WaitForExit(std::chrono::seconds limit) {
    // The result can be ignored: Running() fills exitCode_ as it polls, and after a timeout it is
    // still empty.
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
    // The skip returns from SetUp, and neither it nor a failed ASSERT below lets the test body
    // run.
    if (!XvfbServer::Binary()) {
        GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps.sh installs it)";
    }
    std::string error;
    if (NeedsOwnServer()) {
        ownServer_ = std::make_unique<XvfbServer>();
        ASSERT_TRUE(ownServer_->Start(error)) << error;
        server_ = ownServer_.get();
    } else {
        server_ = SharedServer(error);
        ASSERT_TRUE(server_) << error;
    }
    x_ = std::make_unique<XConnection>(server_->DisplayName());
    ASSERT_TRUE(x_->Connected()) << "cannot connect to " << server_->DisplayName();
    ASSERT_TRUE(x_->HasXTest()) << "the X server has no XTest extension";
    // The server drops a killed program's windows once it notices the closed connection.
    ASSERT_TRUE(WaitUntil([&] { return x_->TopLevelWindows().empty(); }))
        << x_->TopLevelWindows().size() << " windows of earlier tests are still on "
        << server_->DisplayName();
    // Both scenarios get the same values, so that headless_ deals the board the window shows and
    // can serve as its reference.
    scenario_.SetRandom(KnownDeal());
    headless_.SetRandom(KnownDeal());
}

std::unique_ptr<PellisanProcess> DesktopTest::Start(
    const std::vector<std::string>& options, const std::map<std::string, std::string>& environment,
    const std::string& label) {
    std::vector<std::string> arguments = {"--device", DeviceRoot().string(),
                                          "--random", (Folder() / "random.txt").string(),
                                          "--trace",  (Folder() / (label + ".trace")).string()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    // A sanitizer build would report what libdbus, under SDL, keeps until the end.
    const char* leakOptions = std::getenv("LSAN_OPTIONS");
    std::string suppressions = "suppressions=" CE_SOURCE_DIR "/tests/desktop/lsan_suppressions.txt";
    std::map<std::string, std::string> changes = {
        {"DISPLAY", server_->DisplayName()},
        {"SDL_VIDEODRIVER", "x11"},
        {"SDL_AUDIODRIVER", "dummy"},
        // The window's size stays with the test.
        {"XDG_CONFIG_HOME", (Folder() / "config").string()},
        {"LSAN_OPTIONS",
         leakOptions ? std::string(leakOptions) + ":" + suppressions : suppressions}};
    // Applied last, so a test's value replaces the one above, as the recording test does with
    // XDG_CONFIG_HOME. Setting LSAN_OPTIONS this way would lose the suppressions.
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
            // The title alone could match another pellisan on a shared display, so the window must
            // also belong to this process and be viewable.
            if (x_->ProcessOf(window) == program.Id() && place && place->viewable) {
                found = window;
            }
        }
        // An ended program stops the wait at once instead of using up the whole limit.
        return found || !program.Running();
    });
    return found;
}

std::optional<Image> DesktopTest::WaitForScreen(XWindowId window, int scale,
                                                const std::function<bool(const Image&)>& ready) {
    std::optional<Image> screen;
    WaitUntil([&] {
        Image capture = x_->Capture(window);
        // Only an exact fit is read, 480x640 at scale 2; any other size means polling again.
        if (capture.width != 240 * scale || capture.height != 320 * scale) {
            return false;
        }
        Image shown = DeviceScreen(capture, scale);
        if (!ready(shown)) {
            return false;
        }
        // Hands back the very picture that `ready` accepted, not a later capture that may differ.
        screen = std::move(shown);
        return true;
    });
    return screen;
}

std::optional<Image> DesktopTest::WaitForBoard(XWindowId window, int scale) {
    BoardGeometry large = BoardGeometry::Large();
    return WaitForScreen(window, scale, [&](const Image& screen) {
        std::vector<int> faces = reader_.Faces(screen, large);
        // A -1 marks a cell where no face could be read, so a board still being drawn or partly
        // covered does not pass.
        return std::find(faces.begin(), faces.end(), -1) == faces.end();
    });
}

std::optional<Image> DesktopTest::WaitForOtherTitle(XWindowId window, int scale,
                                                    const Image& before) {
    constexpr int kTitleBarHeight = 26;
    return WaitForScreen(window, scale, [&](const Image& screen) {
        // Only rows 0 to 25 are compared, so a removed tile or the clock in the menu bar at the
        // bottom does not end the wait.
        for (int y = 0; y < kTitleBarHeight; ++y) {
            for (int x = 0; x < screen.width; ++x) {
                if (screen.At(x, y) != before.At(x, y)) {
                    return true;
                }
            }
        }
        return false;
    });
}

void DesktopTest::ClickCell(XWindowId window, int scale, int col, int row) {
    std::optional<WindowPlace> place = x_->Place(window);
    // A failed ASSERT here leaves only this helper; the calling test goes on unless it checks for
    // fatal failures.
    ASSERT_TRUE(place);
    BoardGeometry large = BoardGeometry::Large();
    // Device pixel c covers window pixels c * scale to c * scale + scale - 1, and scale / 2 aims
    // inside that block: at scale 2, pixel 100 covers 200 and 201, and the click lands on 201.
    // This holds only while the screen starts at the window's top left corner.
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

void DesktopTest::PressArrows(XWindowId window, const std::vector<std::string>& arrows) {
    static const std::map<std::string, std::string> keysyms = {
        {"left", "Left"}, {"right", "Right"}, {"up", "Up"}, {"down", "Down"}};
    for (const std::string& arrow : arrows) {
        // Each arrow gets its own call, because keysyms passed together serve as a combination,
        // such as Control_L with q. An unknown name makes at() throw.
        PressKeysIn(window, {keysyms.at(arrow)});
    }
}

testing::AssertionResult DesktopTest::ShowsTheUntouchedGame(const Image& screen) {
    // The reference run is made once per test object, and later calls reuse its pictures.
    if (untouchedScreens_.empty()) {
        std::string script;
        for (int second = 0; second < kUntouchedSeconds; ++second) {
            // Picture N is taken after N waits of 1000 ms, so 0.png to 89.png cover the clock's
            // seconds 0 to 89. A window screen from a later second matches none of them.
            script += "shot " + std::to_string(second) + ".png\nwait 1000\n";
        }
        RunResult run = headless_.Run(script);
        for (int second = 0; second < kUntouchedSeconds && run.exitCode == 0; ++second) {
            untouchedScreens_.push_back(
                ReadPng(headless_.Folder() / (std::to_string(second) + ".png")));
        }
        if (untouchedScreens_.empty()) {
            return testing::AssertionFailure() << "the headless run failed: " << run.standardError;
        }
    }
    size_t fewest = screen.pixels.size();
    for (const Image& untouched : untouchedScreens_) {
        // Besides ruling out a match, this keeps the index below within both pictures.
        if (untouched.width != screen.width || untouched.height != screen.height) {
            continue;
        }
        size_t differing = 0;
        for (size_t i = 0; i < screen.pixels.size(); ++i) {
            differing += screen.pixels[i] != untouched.pixels[i];
        }
        // One picture must match in every pixel; the smallest difference is kept only for the
        // failure message.
        if (differing == 0) {
            return testing::AssertionSuccess();
        }
        fewest = std::min(fewest, differing);
    }
    return testing::AssertionFailure()
           << "the screen (" << screen.width << "x" << screen.height
           << ") is not the untouched game; at best " << fewest << " pixels differ";
}

// Reads the file as it stands now: a missing one gives no lines, and the last line may be half
// written while the program runs.
std::vector<std::string> DesktopTest::Trace(const std::string& label) const {
    std::vector<std::string> lines;
    std::ifstream in(Folder() / (label + ".trace"));
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

bool DesktopTest::WaitForTraceEvent(const std::string& event, const std::string& label) {
    // The whole trace is read again on each poll, so a line cut short is seen complete later. An
    // event already there counts at once, and a program that ends without it does not shorten the
    // wait.
    return WaitUntil([&] {
        std::vector<std::string> lines = Trace(label);
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return EventOf(line) == event; });
    });
}

}  // namespace ce::test
