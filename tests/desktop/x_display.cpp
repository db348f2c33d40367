// SPDX-License-Identifier: MIT
// Xvfb started on a free display, and Xlib and XTest requests for the desktop tests.
#include "desktop/x_display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/child_process.h"

namespace ce::test {

namespace fs = std::filesystem;

namespace {

// Runs a private Xvfb server and drives it over Xlib, so that desktop tests can find windows, read
// their properties and pixels, and send them input. The server object claims a display number,
// keeps the child's process id and ends that child on destruction; the connection object then
// opens the display by name and carries every later request. Requests that change something finish
// with XSync, so the server has handled them when the call returns, though the program under test
// may still be reacting. Pictures come back as 0x00RRGGBB pixels, which the two free functions at
// the end relate to the unscaled device screen.
constexpr int kFirstDisplay = 90;
constexpr int kLastDisplay = 599;
constexpr auto kServerStartLimit = std::chrono::seconds(30);
constexpr auto kConnectLimit = std::chrono::seconds(30);
constexpr auto kServerEndLimit = std::chrono::seconds(10);
constexpr auto kPollInterval = std::chrono::milliseconds(10);

fs::path SocketOf(int display) {
    return "/tmp/.X11-unix/X" + std::to_string(display);
}

fs::path LockOf(int display) {
    return "/tmp/.X" + std::to_string(display) + "-lock";
}

// The process id in a display's lock file, which the server holding it writes first.
std::optional<pid_t> LockHolder(int display) {
    // Extraction skips the spaces that pad the number. A file that is absent or still empty gives
    // nullopt, so a caller that polls can simply ask again.
    std::ifstream in(LockOf(display));
    long pid = 0;
    if (!(in >> pid)) {
        return std::nullopt;
    }
    return static_cast<pid_t>(pid);
}

// Waits for `process` to end within `limit`; true when it did (it is then reaped).
bool Reaped(pid_t process, std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    // waitpid gives 0 only while the child still runs. Its id, or -1 when there is no such child
    // left to wait for, ends the loop.
    while (waitpid(process, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return true;
}

void EndProcess(pid_t process) {
    // SIGTERM comes first because it lets the server remove its socket and lock file. After
    // SIGKILL they can stay behind, and Start then passes over that display number. The blocking
    // waitpid afterwards keeps the killed child from remaining a zombie.
    kill(process, SIGTERM);
    if (!Reaped(process, kServerEndLimit)) {
        kill(process, SIGKILL);
        waitpid(process, nullptr, 0);
    }
}

pid_t SpawnServer(const fs::path& binary, int display) {
    // With -noreset the server keeps its state when its last client disconnects, instead of
    // starting over between connections.
    return StartChild({.program = binary,
                       .arguments = {":" + std::to_string(display), "-screen", "0", "1280x1024x24",
                                     "-nolisten", "tcp", "-noreset"},
                       .environment = EnvironmentWith({})});
}

// Xlib's default handler ends the process; a window of another process may be gone by the
// time a request about it arrives, and the request then simply fails.
int IgnoreError(Display*, XErrorEvent*) {
    // Xlib ignores this return value. Callers notice a failure through the request's own result,
    // such as a zero status or a null picture.
    return 0;
}

Atom AtomNamed(Display* display, const char* name) {
    // False makes the server create the atom if no client has used the name yet.
    return XInternAtom(display, name, False);
}

// The 32-bit items of a window property, empty when it has none of that type.
std::vector<unsigned long> CardinalProperty(Display* display, Window window, Atom property,
                                            Atom type) {
    Atom actualType = 0;
    int actualFormat = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    // The length 1024 counts 32-bit units, so at most 1024 items are read. Success alone proves
    // little: a missing property or one of another type also returns it, hence the checks on type
    // and format.
    if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actualType,
                           &actualFormat, &count, &remaining, &data) == Success &&
        data && actualType == type && actualFormat == 32) {
        // Xlib hands 32-bit items over as longs.
        auto* items = reinterpret_cast<unsigned long*>(data);
        values.assign(items, items + count);
    }
    if (data) {
        XFree(data);
    }
    return values;
}

std::optional<std::string> TextProperty(Display* display, Window window, Atom property, Atom type) {
    Atom actualType = 0;
    int actualFormat = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::optional<std::string> text;
    if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actualType,
                           &actualFormat, &count, &remaining, &data) == Success &&
        data && actualType == type && actualFormat == 8) {
        // An existing but empty property gives an empty string rather than nullopt, so Title falls
        // back to the older property only when this one is unusable.
        text = std::string(reinterpret_cast<char*>(data), count);
    }
    if (data) {
        XFree(data);
    }
    return text;
}

// One 8-bit channel of an X pixel, whatever the visual's mask for it.
uint32_t Channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) {
        return 0;
    }
    // The mask's lowest set bit gives the shift and its number of set bits the width. Pixel
    // 0x336699 with mask 0xFF00 is shifted by 8 and gives 0x66; a 5-bit channel holding 31 is
    // widened to 31 << 3 = 248.
    int shift = std::countr_zero(mask);
    unsigned long value = (pixel & mask) >> shift;
    int bits = std::popcount(mask);
    return static_cast<uint32_t>(bits >= 8 ? value >> (bits - 8) : value << (8 - bits));
}

// Takes ownership of `picture` and destroys it. Null, as from a failed XGetImage, gives an empty
// image.
Image ImageFrom(XImage* picture) {
    Image image;
    if (!picture) {
        return image;
    }
    image.width = picture->width;
    image.height = picture->height;
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            unsigned long pixel = XGetPixel(picture, x, y);
            image.pixels[static_cast<size_t>(y) * image.width + x] =
                (Channel(pixel, picture->red_mask) << 16) |
                (Channel(pixel, picture->green_mask) << 8) | Channel(pixel, picture->blue_mask);
        }
    }
    XDestroyImage(picture);
    return image;
}

}  // namespace

std::optional<fs::path> XvfbServer::Binary() {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        fs::path candidate = fs::path(folder) / "Xvfb";
        // An empty PATH entry would yield the relative path "Xvfb", which the absolute-path test
        // rejects. The first executable match wins.
        if (candidate.is_absolute() && access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return std::nullopt;
}

XvfbServer::~XvfbServer() {
    // Start sets process_ only once the server is up. The test also matters because kill with 0 or
    // a negative id would signal a whole group of processes.
    if (process_ > 0) {
        EndProcess(process_);
    }
}

bool XvfbServer::Start(std::string& error) {
    std::optional<fs::path> binary = Binary();
    if (!binary) {
        error = "no Xvfb on PATH";
        return false;
    }
    std::error_code ignored;
    for (int display = kFirstDisplay; display <= kLastDisplay; ++display) {
        // Either file marks the number as taken, even when a dead server left it behind. The
        // error_code overload keeps a failed lookup from throwing.
        if (fs::exists(SocketOf(display), ignored) || fs::exists(LockOf(display), ignored)) {
            continue;
        }
        pid_t process = SpawnServer(*binary, display);
        if (process < 0) {
            error = "Xvfb could not be started";
            return false;
        }
        // Another test may have taken the same display a moment earlier: that server holds
        // the lock and this one ends, and the next number is tried.
        auto deadline = std::chrono::steady_clock::now() + kServerStartLimit;
        // This call also reaps a server that ended by itself, after which the outer loop moves on
        // to the next number.
        while (waitpid(process, nullptr, WNOHANG) == 0) {
            // Both conditions are needed: the socket alone may belong to a rival server, and the
            // lock alone is written before the server accepts connections.
            if (fs::exists(SocketOf(display), ignored) && LockHolder(display) == process) {
                process_ = process;
                displayName_ = ":" + std::to_string(display);
                return true;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                // process_ is not set yet, so the destructor would not end this child.
                EndProcess(process);
                error = "Xvfb did not open display :" + std::to_string(display) + " in time";
                return false;
            }
            std::this_thread::sleep_for(kPollInterval);
        }
    }
    error = "no free X display between :" + std::to_string(kFirstDisplay) +
            " and :" + std::to_string(kLastDisplay);
    return false;
}

XConnection::XConnection(const std::string& displayName) {
    // The handler applies to the whole process and is in place before the first request can fail.
    XSetErrorHandler(IgnoreError);
    auto deadline = std::chrono::steady_clock::now() + kConnectLimit;
    // At least one attempt is made whatever the clock says. If none succeeds, display_ stays null,
    // and the destructor then has nothing to close.
    while (!(display_ = XOpenDisplay(displayName.c_str())) &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(kPollInterval);
    }
}

XConnection::~XConnection() {
    if (display_) {
        XCloseDisplay(display_);
    }
}

bool XConnection::HasXTest() const {
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    return XTestQueryExtension(display_, &event, &error, &major, &minor) != 0;
}

std::vector<XWindowId> XConnection::TopLevelWindows(const std::optional<std::string>& title) const {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<XWindowId> windows;
    // XQueryTree lists the root's direct children from bottom to top. The result keeps that order,
    // so a later position means a window stacked higher.
    if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
        return windows;
    }
    for (unsigned int i = 0; i < count; ++i) {
        if (!title || Title(children[i]) == *title) {
            windows.push_back(children[i]);
        }
    }
    if (children) {
        XFree(children);
    }
    return windows;
}

std::string XConnection::Title(XWindowId window) const {
    // The UTF-8 property is preferred, as XA_STRING text is limited to Latin-1.
    if (std::optional<std::string> name =
            TextProperty(display_, window, AtomNamed(display_, "_NET_WM_NAME"),
                         AtomNamed(display_, "UTF8_STRING"))) {
        return *name;
    }
    return TextProperty(display_, window, XA_WM_NAME, XA_STRING).value_or("");
}

std::string XConnection::ClassOf(XWindowId window) const {
    XClassHint hint{};
    std::string name;
    if (XGetClassHint(display_, window, &hint)) {
        name = hint.res_class ? hint.res_class : "";
        // Xlib allocates the two strings separately, so each needs its own XFree.
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    return name;
}

std::vector<std::pair<int, int>> XConnection::IconSizes(XWindowId window) const {
    Atom actualType = 0;
    int actualFormat = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::vector<std::pair<int, int>> sizes;
    // The limit is far above CardinalProperty's because pixels count too: icons of 32, 16, 64 and
    // 128 pixels square take 21768 items together.
    if (XGetWindowProperty(display_, window, AtomNamed(display_, "_NET_WM_ICON"), 0, 1 << 22, False,
                           XA_CARDINAL, &actualType, &actualFormat, &count, &remaining,
                           &data) == Success &&
        data && actualType == XA_CARDINAL && actualFormat == 32) {
        auto* items = reinterpret_cast<unsigned long*>(data);
        for (unsigned long at = 0; at + 2 <= count;) {
            unsigned long width = items[at];
            unsigned long height = items[at + 1];
            sizes.emplace_back(static_cast<int>(width), static_cast<int>(height));
            // Each icon is its width, its height and then width * height pixels. A 32x32 icon at 0
            // puts the next one at 2 + 1024 = 1026, and a 16x16 icon there puts the following one
            // at 1284.
            at += 2 + width * height;
        }
    }
    if (data) {
        XFree(data);
    }
    return sizes;
}

std::optional<pid_t> XConnection::ProcessOf(XWindowId window) const {
    std::vector<unsigned long> pid =
        CardinalProperty(display_, window, AtomNamed(display_, "_NET_WM_PID"), XA_CARDINAL);
    return pid.empty() ? std::nullopt : std::optional<pid_t>(static_cast<pid_t>(pid[0]));
}

std::optional<WindowPlace> XConnection::Place(XWindowId window) const {
    XWindowAttributes attributes{};
    Window child = 0;
    WindowPlace place;
    // The attributes give a position relative to the parent, so the window's origin is translated
    // into root coordinates instead.
    if (!XGetWindowAttributes(display_, window, &attributes) ||
        !XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &place.x,
                               &place.y, &child)) {
        return std::nullopt;
    }
    place.width = attributes.width;
    place.height = attributes.height;
    place.viewable = attributes.map_state == IsViewable;
    return place;
}

bool XConnection::TakesDeleteWindow(XWindowId window) const {
    Atom* protocols = nullptr;
    int count = 0;
    bool takes = false;
    if (XGetWMProtocols(display_, window, &protocols, &count)) {
        Atom wanted = AtomNamed(display_, "WM_DELETE_WINDOW");
        for (int i = 0; i < count; ++i) {
            takes = takes || protocols[i] == wanted;
        }
        XFree(protocols);
    }
    return takes;
}

Image XConnection::Capture(XWindowId window) const {
    std::optional<WindowPlace> place = Place(window);
    // XGetImage fails on a window that is not viewable, so the caller gets an empty image and can
    // poll again.
    if (!place || !place->viewable) {
        return {};
    }
    return ImageFrom(XGetImage(display_, window, 0, 0, static_cast<unsigned>(place->width),
                               static_cast<unsigned>(place->height), AllPlanes, ZPixmap));
}

Image XConnection::CaptureScreen(int x, int y, int width, int height) const {
    // Reading the root shows whatever is on top at that place, so this can tell whether a window
    // is really visible. The rectangle must lie within the screen, or the image is empty.
    return ImageFrom(XGetImage(display_, DefaultRootWindow(display_), x, y,
                               static_cast<unsigned>(width), static_cast<unsigned>(height),
                               AllPlanes, ZPixmap));
}

void XConnection::MovePointer(int x, int y) const {
    XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
    XSync(display_, False);
}

void XConnection::Click(int x, int y) const {
    // A faked button event has no coordinates and lands where the pointer is, so the move must
    // come first.
    MovePointer(x, y);
    XTestFakeButtonEvent(display_, Button1, True, CurrentTime);
    XTestFakeButtonEvent(display_, Button1, False, CurrentTime);
    XSync(display_, False);
}

void XConnection::PressKeys(const std::vector<std::string>& keysyms) const {
    std::vector<KeyCode> codes;
    for (const std::string& name : keysyms) {
        // Only the key is looked up, not the modifiers its symbol needs. Callers therefore name
        // Shift_L themselves, as in {"Shift_L", "z"} for a capital Z.
        codes.push_back(XKeysymToKeycode(display_, XStringToKeysym(name.c_str())));
    }
    for (KeyCode code : codes) {
        XTestFakeKeyEvent(display_, code, True, CurrentTime);
    }
    // Releasing in reverse order keeps modifiers held around the key: {"Control_L", "q"} goes
    // Control down, q down, q up, Control up. The events go to whichever window has the focus.
    for (auto code = codes.rbegin(); code != codes.rend(); ++code) {
        XTestFakeKeyEvent(display_, *code, False, CurrentTime);
    }
    XSync(display_, False);
}

void XConnection::Focus(XWindowId window) const {
    XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
    XSync(display_, False);
}

void XConnection::Resize(XWindowId window, int width, int height) const {
    // The window also moves to the top left corner, which leaves the most room for the new size.
    XMoveResizeWindow(display_, window, 0, 0, static_cast<unsigned>(width),
                      static_cast<unsigned>(height));
    XSync(display_, False);
}

void XConnection::WatchStateRequests() const {
    // Programs send window state requests to the root window, and this mask lets the connection
    // receive them. Call it before the program asks for full screen, or GrantFullScreen never sees
    // the request.
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    XSync(display_, False);
}

bool XConnection::GrantFullScreen(XWindowId window, std::chrono::seconds limit) const {
    Atom state = AtomNamed(display_, "_NET_WM_STATE");
    Atom fullScreen = AtomNamed(display_, "_NET_WM_STATE_FULLSCREEN");
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        XEvent event{};
        // This does not block, and it takes the message off the queue. A client message that fails
        // the test below is therefore dropped, while events of other types stay queued.
        if (!XCheckTypedEvent(display_, ClientMessage, &event)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        const XClientMessageEvent& message = event.xclient;
        // In a _NET_WM_STATE message, item 0 holds the action, where 1 means add, and item 1 the
        // first state concerned.
        bool asked = message.window == window && message.message_type == state &&
                     message.data.l[0] == 1 && static_cast<Atom>(message.data.l[1]) == fullScreen;
        if (!asked) {
            continue;
        }
        // Plays the window manager's part: the property tells the program that the state was
        // granted, and the resize below makes it true. Format 32 expects an array of longs, which
        // an Atom matches in size.
        XChangeProperty(display_, window, state, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&fullScreen), 1);
        Screen* screen = DefaultScreenOfDisplay(display_);
        XMoveResizeWindow(display_, window, 0, 0, static_cast<unsigned>(WidthOfScreen(screen)),
                          static_cast<unsigned>(HeightOfScreen(screen)));
        XSync(display_, False);
        return true;
    }
    return false;
}

void XConnection::SendDeleteWindow(XWindowId window) const {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = AtomNamed(display_, "WM_PROTOCOLS");
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(AtomNamed(display_, "WM_DELETE_WINDOW"));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window, whatever
    // events it selected.
    XSendEvent(display_, window, False, NoEventMask, &event);
    XSync(display_, False);
}

XWindowId XConnection::CreateCover(int x, int y, int width, int height, uint32_t rgb) const {
    Window cover =
        XCreateSimpleWindow(display_, DefaultRootWindow(display_), x, y,
                            static_cast<unsigned>(width), static_cast<unsigned>(height), 0, 0, rgb);
    XStoreName(display_, cover, "cover");
    XMapRaised(display_, cover);
    XSync(display_, False);
    return cover;
}

void XConnection::DestroyWindow(XWindowId window) const {
    XDestroyWindow(display_, window);
    XSync(display_, False);
}

Image DeviceScreen(const Image& capture, int scale) {
    Image screen;
    screen.width = capture.width / scale;
    screen.height = capture.height / scale;
    screen.pixels.reserve(static_cast<size_t>(screen.width) * screen.height);
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            // The top left pixel stands for its whole block: at scale 2, device pixel (5, 3) comes
            // from (10, 6). This loses nothing only if BlocksAreUniform holds for the capture.
            screen.pixels.push_back(capture.At(x * scale, y * scale));
        }
    }
    return screen;
}

bool BlocksAreUniform(const Image& capture, int scale) {
    for (int y = 0; y < capture.height; ++y) {
        for (int x = 0; x < capture.width; ++x) {
            // Integer division finds the block's top left corner: at scale 3, x = 5 is compared
            // with 5 / 3 * 3 = 3. An empty capture counts as uniform, so callers must check
            // separately that there is a picture.
            if (capture.At(x, y) != capture.At(x / scale * scale, y / scale * scale)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace ce::test
