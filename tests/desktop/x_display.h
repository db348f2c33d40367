// SPDX-License-Identifier: MIT
// The desktop tests' own X server (Xvfb on a free display) and the test's connection to it:
// finding windows, reading their pixels, and pointer and key input through XTest.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/scenario.h"

struct _XDisplay;

namespace ce::test {

using XWindowId = unsigned long;

// An Xvfb of the test's own, on the first display from :90 upwards that nobody else holds;
// ended when it goes.
class XvfbServer {
public:
    // The Xvfb binary on PATH, if there is one.
    static std::optional<std::filesystem::path> Binary();

    XvfbServer() = default;
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // Starts the server with a 1280x1024x24 screen; false with the reason in `error`.
    bool Start(std::string& error);
    // ":N" once started.
    const std::string& DisplayName() const { return displayName_; }

private:
    pid_t process_ = -1;
    std::string displayName_;
};

struct WindowPlace {
    int x = 0;  // of the top-left corner, in root coordinates
    int y = 0;
    int width = 0;
    int height = 0;
    bool viewable = false;
};

// One client connection. X errors (a window that went away between two requests) make the
// request fail instead of ending the test.
class XConnection {
public:
    // Connects to `displayName`, retrying for a while; Connected() tells.
    explicit XConnection(const std::string& displayName);
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    bool Connected() const { return display_ != nullptr; }
    // Whether the server has the XTest extension the input below goes through.
    bool HasXTest() const;

    // The top-level windows, bottom of the stack first; with `title`, only those so named.
    std::vector<XWindowId> TopLevelWindows(const std::optional<std::string>& title = {}) const;
    std::string Title(XWindowId window) const;
    // The class part of WM_CLASS, which desktops match with a desktop entry's StartupWMClass.
    std::string ClassOf(XWindowId window) const;
    // The width and height of every picture in _NET_WM_ICON, in order.
    std::vector<std::pair<int, int>> IconSizes(XWindowId window) const;
    // The process that owns the window (_NET_WM_PID).
    std::optional<pid_t> ProcessOf(XWindowId window) const;
    std::optional<WindowPlace> Place(XWindowId window) const;
    // Whether the window takes WM_DELETE_WINDOW in its WM_PROTOCOLS.
    bool TakesDeleteWindow(XWindowId window) const;

    // The window's pixels as they are on screen; empty when they cannot be read.
    Image Capture(XWindowId window) const;
    // What the screen shows in that rectangle of the root window, whichever window it is.
    Image CaptureScreen(int x, int y, int width, int height) const;

    // A left click at the root position.
    void Click(int x, int y) const;
    void MovePointer(int x, int y) const;
    // Presses the keys (keysym names such as "Control_L", "q", "F12") in order and releases
    // them in reverse order.
    void PressKeys(const std::vector<std::string>& keysyms) const;
    // Gives the window the keyboard focus.
    void Focus(XWindowId window) const;
    // Gives the window another size, as a window manager that forces one does, and moves it
    // to the top-left corner so that all of it is on screen to be captured.
    void Resize(XWindowId window, int width, int height) const;
    // Does for full screen what a window manager would, as the server here has none: after
    // WatchStateRequests, GrantFullScreen waits for the window's request to go full screen and
    // gives it the whole screen; false when no request came within `limit`.
    void WatchStateRequests() const;
    bool GrantFullScreen(XWindowId window, std::chrono::seconds limit) const;
    // What a window manager sends when the window's close button is clicked.
    void SendDeleteWindow(XWindowId window) const;

    // A plain window of one colour, mapped on top of the stack at that place.
    XWindowId CreateCover(int x, int y, int width, int height, uint32_t rgb) const;
    void DestroyWindow(XWindowId window) const;

private:
    _XDisplay* display_ = nullptr;
};

// The device screen shown in a capture at `scale`: one pixel for every scale x scale block.
Image DeviceScreen(const Image& capture, int scale);
// Whether every scale x scale block of the capture holds a single colour (nearest-neighbour
// scaling by a whole number).
bool BlocksAreUniform(const Image& capture, int scale);

}  // namespace ce::test
