// SPDX-License-Identifier: MIT
// Fixture of the desktop tests: the X server the suite shares (or one of the test's own), a
// connection to it, and pellisan started on it as a child process, with a known deal, in a
// fresh folder.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/x_display.h"
#include "support/board_screen.h"
#include "support/scenario.h"

namespace ce::test {

// Generous, for a loaded machine running a sanitizer build: nothing waits this long unless
// something is wrong.
inline constexpr auto kPatience = std::chrono::seconds(60);

// One pellisan process; killed if it still runs when this goes.
class PellisanProcess {
public:
    // Starts pellisan in `folder` with `arguments` and `environment` added to the test's own;
    // its standard output and error go to `label`.stdout and `label`.stderr there.
    PellisanProcess(const std::filesystem::path& folder, const std::string& label,
                    const std::vector<std::string>& arguments,
                    const std::map<std::string, std::string>& environment);
    ~PellisanProcess();
    PellisanProcess(const PellisanProcess&) = delete;
    PellisanProcess& operator=(const PellisanProcess&) = delete;

    pid_t Id() const { return process_; }
    bool Running();
    // The exit code (128 + signal for a signal) once it ended within `limit`, else nullopt.
    std::optional<int> WaitForExit(std::chrono::seconds limit = kPatience);
    std::string StandardOutput() const;
    std::string StandardError() const;

private:
    pid_t process_ = -1;
    std::optional<int> exitCode_;
    std::filesystem::path outputFile_;
    std::filesystem::path errorFile_;
};

// Polls `done` until it holds or `limit` passes; true when it held.
bool WaitUntil(const std::function<bool()>& done, std::chrono::seconds limit = kPatience);

class DesktopTest : public testing::Test {
protected:
    static inline const std::string kTitle = "Pellisan Zidide";

    // Skips the test when there is no Xvfb; connects to the shared server (started by the
    // first test) once the windows of earlier tests have gone, or starts one of the test's
    // own; writes the deal.
    void SetUp() override;
    // Whether the test changes the server's own state (its keyboard layout) and so needs a
    // server that no other test uses.
    virtual bool NeedsOwnServer() const { return false; }

    // pellisan on the test's display (SDL's X11 driver) and device root with the known deal,
    // `options` after those and a trace into `label`.trace; SDL_AUDIODRIVER is "dummy" unless
    // `environment` says otherwise.
    std::unique_ptr<PellisanProcess> Start(
        const std::vector<std::string>& options = {},
        const std::map<std::string, std::string>& environment = {},
        const std::string& label = "pellisan");
    // The program's window once it is on screen; nullopt when it ended or took too long.
    std::optional<XWindowId> WaitForWindow(PellisanProcess& program);
    // The device screen the window shows at `scale`, once `ready` holds for it.
    std::optional<Image> WaitForScreen(XWindowId window, int scale,
                                       const std::function<bool(const Image&)>& ready);
    // The first screen that shows a whole board of faces.
    std::optional<Image> WaitForBoard(XWindowId window, int scale);
    // The screen once its title bar shows something else than `before`'s: a message box or a
    // dialog came or went.
    std::optional<Image> WaitForOtherTitle(XWindowId window, int scale, const Image& before);
    // A click on the centre of a cell of the Large layout.
    void ClickCell(XWindowId window, int scale, int col, int row);
    // Gives the window the keyboard focus with the pointer over it, then presses the keys.
    void PressKeysIn(XWindowId window, const std::vector<std::string>& keysyms);
    // Presses each of the script's arrow key names ("left", "up", ...) alone, in order.
    void PressArrows(XWindowId window, const std::vector<std::string>& arrows);

    // Whether `screen` is what the known deal shows, untouched, at some whole second: the
    // same deal run headless is the reference, and its clock is all that changes.
    testing::AssertionResult ShowsTheUntouchedGame(const Image& screen);

    std::vector<std::string> Trace(const std::string& label = "pellisan") const;
    // Waits until the trace holds a line whose event is `event`.
    bool WaitForTraceEvent(const std::string& event, const std::string& label = "pellisan");

    const std::filesystem::path& Folder() const { return scenario_.Folder(); }
    const std::filesystem::path& DeviceRoot() const { return scenario_.DeviceRoot(); }

    Scenario scenario_;
    Scenario headless_;
    std::vector<Image> untouchedScreens_;
    BoardReader reader_;
    const XvfbServer* server_ = nullptr;  // the shared server or ownServer_
    std::unique_ptr<XvfbServer> ownServer_;
    std::unique_ptr<XConnection> x_;
};

// The event of a trace line: what follows the device time.
std::string EventOf(const std::string& line);
// The UTF-16LE bytes of a text, as the device stores it in its files.
std::string Utf16Bytes(const std::u16string& text);

}  // namespace ce::test
