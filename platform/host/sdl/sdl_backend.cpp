// SPDX-License-Identifier: MIT
// The desktop backend: window, frames, the event loop that waits without spinning, and the
// translation of mouse and keyboard into the device's pen and keys.
#include "host/sdl/sdl_backend.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

#include "host/idle_memory.h"
#include "host/pictures_folder.h"
#include "host/screen_file.h"
#include "host/sdl/desktop_backend.h"
#include "host/sdl/held_standard_error.h"
#include "host/sdl/sdl_input.h"
#include "host/sdl/window_icon.h"
#include "host/sdl/window_settings.h"
#include "host/version.h"
#include "kernel/device.h"

namespace ce::host {

namespace {

constexpr int kLargestDefaultScale = 4;
// The window around the device screen: dark and neutral, so that the screen stands out.
constexpr Uint8 kBackgroundLevel = 0x20;
// How long the window title tells where a screenshot went.
constexpr uint64_t kTitleNoticeMs = 4000;

// The largest whole scale whose window fits the desktop's usable area, at most 4.
int DefaultScale() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 && SDL_GetDisplayBounds(0, &usable) != 0) {
        return 1;
    }
    int fitting = std::min(usable.w / kScreenWidth, usable.h / kScreenHeight);
    return std::clamp(fitting, 1, kLargestDefaultScale);
}

// Without a display SDL falls back to drivers that show nothing (offscreen, dummy); those count
// only when the player asked for them through SDL_VIDEODRIVER.
bool ShowsOnADesktop() {
    if (SDL_getenv("SDL_VIDEODRIVER") != nullptr) {
        return true;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::string_view(driver) != "offscreen" &&
           std::string_view(driver) != "dummy" && std::string_view(driver) != "evdev";
}

void Complain(const std::string& notice) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, notice.c_str());
}

// The settings of the last run, if they are there and whole.
std::optional<WindowSettings> KeptSettings(const std::optional<std::filesystem::path>& path) {
    if (!path) {
        return std::nullopt;
    }
    std::string complaint;
    std::optional<WindowSettings> settings = ReadWindowSettings(*path, complaint);
    if (!complaint.empty()) {
        Complain(complaint);
    }
    return settings;
}

}  // namespace

std::unique_ptr<Backend> CreateDesktopBackend(std::optional<int> scale, InstanceChannel* channel,
                                              ScriptPlayback* playback, std::string& error) {
    // Hints, not overrides: SDL's own environment variables still win.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // A tap on an inactive window activates it and reaches it, as on the device; SDL would
    // drop the click that gives the window the focus.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The window's class is the application id, which pairs it with its desktop entry; SDL
    // reads these from the environment, where the player's own setting stays first.
    setenv("SDL_VIDEO_X11_WMCLASS", kApplicationId, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", kApplicationId, 0);
    // Without a display the drivers' own complaints would come before the one line below.
    HeldStandardError libraryOutput;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display reachable (") + SDL_GetError() +
                "); use --headless to run without a window";
        return nullptr;
    }
    if (!ShowsOnADesktop()) {
        error = "no display reachable; use --headless to run without a window";
        SDL_Quit();
        return nullptr;
    }
    libraryOutput.Release();
    std::optional<std::filesystem::path> settingsPath = WindowSettingsPath();
    std::optional<WindowSettings> settings = KeptSettings(settingsPath);
    int chosenScale = scale.value_or(DefaultScale());
    // --scale sets the size; without it the size of the last run is kept.
    int width = scale || !settings ? kScreenWidth * chosenScale : settings->width;
    int height = scale || !settings ? kScreenHeight * chosenScale : settings->height;
    Uint32 fullScreen = settings && settings->fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    SDL_Window* window =
        SDL_CreateWindow(kProductName, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                         height, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | fullScreen);
    if (!window) {
        error = std::string("cannot open a window (") + SDL_GetError() +
                "); use --headless to run without a window";
        SDL_Quit();
        return nullptr;
    }
    // Printable characters come from SDL's text input, which follows the desktop's keyboard
    // layout, dead keys and compose sequences; the key messages then type none of their own.
    SDL_StartTextInput();
    user::SetHostTypesText(true);
    SDL_SetWindowMinimumSize(window, kScreenWidth, kScreenHeight);
    SetProgramWindowIcon(window);
    return std::make_unique<SdlBackend>(window, chosenScale, WindowSettings{width, height},
                                        settingsPath, channel, playback);
}

SdlBackend::SdlBackend(SDL_Window* window, int scale, WindowSettings windowed,
                       std::optional<std::filesystem::path> settingsPath, InstanceChannel* channel,
                       ScriptPlayback* playback)
    : window_(window),
      placement_{.scale = scale},
      windowed_(windowed),
      settingsPath_(std::move(settingsPath)),
      channel_(channel),
      answers_(InstanceChannel::LocalAnswers()),
      playback_(playback) {
    if (channel_ && channel_->IsFirst()) {
        channelEvent_ = SDL_RegisterEvents(1);
        channel_->WatchInBackground([event = channelEvent_] {
            SDL_Event wake{};
            wake.type = event;
            SDL_PushEvent(&wake);
        });
    }
}

SdlBackend::~SdlBackend() {
    KeepSettings();
    audio_.Stop();
    SDL_FreeSurface(frameSurface_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

void SdlBackend::Present(std::span<const uint32_t> screen, std::span<const RECT> changed) {
    if (screen.size() != static_cast<size_t>(kScreenWidth) * kScreenHeight) {
        return;
    }
    WrapScreen(screen);
    if (playback_) {
        playback_->Present(screen);
    }
    if (!shown_) {
        SDL_ShowWindow(window_);
        shown_ = true;
        DrawWhole();
        if (soundBeforeFirstFrame_) {
            audio_.Play(*soundBeforeFirstFrame_);
            soundBeforeFirstFrame_.reset();
        }
        return;
    }
    DrawParts(changed);
}

void SdlBackend::PlaySound(const sound::SoundSamples& sound) {
    // Opening the audio device can take a sound server some time; the window shows first.
    if (!shown_) {
        soundBeforeFirstFrame_ = sound;
        return;
    }
    audio_.Play(sound);
}

void SdlBackend::StopSound() {
    soundBeforeFirstFrame_.reset();
    audio_.Stop();
}

void SdlBackend::WrapScreen(std::span<const uint32_t> screen) {
    if (frameSurface_ && screen.data() == screen_.data()) {
        return;
    }
    SDL_FreeSurface(frameSurface_);
    screen_ = screen;
    // The surface is only ever a blit source: SDL reads the buffer and never writes it.
    frameSurface_ = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(screen.data()),
                                                       kScreenWidth, kScreenHeight, 32,
                                                       kScreenWidth * 4, SDL_PIXELFORMAT_RGB888);
}

void SdlBackend::DrawWhole() {
    wholeWindowDue_ = true;
    DrawParts({});
}

void SdlBackend::DrawParts(std::span<const RECT> parts) {
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target || !frameSurface_) {
        return;
    }
    // Any size is a resize, whoever chose it: the window manager, the player or full screen.
    ScreenPlacement placement = ScreenPlacement::InWindow(target->w, target->h);
    if (wholeWindowDue_ || placement != placement_) {
        placement_ = placement;
        wholeWindowDue_ = false;
        DrawWholeWindow(target);
        return;
    }
    int scale = placement_.scale;
    sentRects_.clear();
    for (const RECT& part : parts) {
        SDL_Rect from{part.left, part.top, part.right - part.left, part.bottom - part.top};
        SDL_Rect to{placement_.left + from.x * scale, placement_.top + from.y * scale,
                    from.w * scale, from.h * scale};
        sentRects_.push_back(to);
        SDL_BlitScaled(frameSurface_, &from, target, &to);
    }
    SDL_UpdateWindowSurfaceRects(window_, sentRects_.data(), static_cast<int>(sentRects_.size()));
}

void SdlBackend::DrawWholeWindow(SDL_Surface* target) {
    SDL_FillRect(target, nullptr,
                 SDL_MapRGB(target->format, kBackgroundLevel, kBackgroundLevel, kBackgroundLevel));
    SDL_Rect to{placement_.left, placement_.top, kScreenWidth * placement_.scale,
                kScreenHeight * placement_.scale};
    SDL_BlitScaled(frameSurface_, nullptr, target, &to);
    SDL_UpdateWindowSurface(window_);
}

bool SdlBackend::IsFullScreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
           SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlBackend::KeepSettings() {
    if (!settingsPath_) {
        return;
    }
    WindowSettings settings = windowed_;
    settings.fullScreen = IsFullScreen();
    std::string error;
    if (!WriteWindowSettings(*settingsPath_, settings, error)) {
        Complain(error);
    }
}

void SdlBackend::ToggleFullScreen() {
    SDL_SetWindowFullscreen(window_, IsFullScreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (shown_) {
        DrawWhole();
    }
}

void SdlBackend::Raise() {
    if (shown_) {
        SDL_RestoreWindow(window_);
        SDL_RaiseWindow(window_);
    }
}

int SdlBackend::WaitLimitMs(std::optional<uint64_t> deviceMs) const {
    // In SDL's clock: device time stands still while the device waits.
    std::optional<uint64_t> due;
    auto include = [&](std::optional<uint64_t> ticks) {
        if (ticks) {
            due = due ? std::min(*due, *ticks) : *ticks;
        }
    };
    include(deviceMs ? std::optional(clock_.TicksAt(*deviceMs)) : std::nullopt);
    include(audio_.EndDueMs());
    include(titleNoticeEndTicks_);
    if (!due) {
        return -1;
    }
    uint64_t now = SDL_GetTicks64();
    return *due <= now ? 0 : static_cast<int>(std::min<uint64_t>(*due - now, INT_MAX));
}

void SdlBackend::WaitWhileIdle(std::optional<uint64_t> nextTimerDueMs) {
    if (playback_ && PlayScript(nextTimerDueMs)) {
        return;
    }
    WaitForThePlayer(nextTimerDueMs);
}

void SdlBackend::WaitForThePlayer(std::optional<uint64_t> nextTimerDueMs) {
    ReleaseIdleMemory();
    while (true) {
        audio_.CloseIfPlayed();
        EndTitleNoticeIfDue();
        SDL_PumpEvents();
        SDL_Event event;
        if (SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
            // An event that came after a timer's due time waits for the timer to fire, as it
            // does in the replay of the recording.
            uint64_t arrival = clock_.ArrivalMs(event);
            if (nextTimerDueMs && *nextTimerDueMs <= arrival) {
                DesktopClock::Reach(*nextTimerDueMs);
                return;
            }
            SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
            DesktopClock::Reach(arrival);
            if (Handle(event)) {
                return;
            }
            continue;
        }
        if (nextTimerDueMs && clock_.RealNowMs() >= *nextTimerDueMs) {
            DesktopClock::Reach(*nextTimerDueMs);
            return;
        }
        int limit = WaitLimitMs(nextTimerDueMs);
        // Waits for an event without taking it, so that it is taken above, with its time.
        limit < 0 ? SDL_WaitEvent(nullptr) : SDL_WaitEventTimeout(nullptr, limit);
    }
}

bool SdlBackend::HandleChannelOrQuit(const SDL_Event& event) {
    if (channelEvent_ != 0 && event.type == channelEvent_) {
        channel_->ServePending(answers_);
        return true;
    }
    if (event.type == SDL_QUIT) {
        user::DeliverHostClose();
        return true;
    }
    return false;
}

bool SdlBackend::Handle(const SDL_Event& event) {
    if (HandleChannelOrQuit(event)) {
        return true;
    }
    switch (event.type) {
        case SDL_WINDOWEVENT:
            return HandleWindowEvent(event.window);
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return HandleKey(event.key);
        case SDL_TEXTINPUT:
            return DeliverTextEvent(event.text.text, SDL_GetModState());
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) {
                return false;
            }
            return HandlePenDown(event.button.x, event.button.y);
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || !penDown_) {
                return false;
            }
            penDown_ = false;
            return HandlePen(user::PenAction::Up, event.button.x, event.button.y);
        case SDL_MOUSEMOTION:
            return penDown_ && HandlePen(user::PenAction::Move, event.motion.x, event.motion.y);
        default:
            return false;
    }
}

bool SdlBackend::HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            user::DeliverHostClose();
            return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            user::DeliverHostFocus(true);
            return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            user::DeliverHostFocus(false);
            return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (!IsFullScreen()) {
                windowed_.width = event.data1;
                windowed_.height = event.data2;
            }
            if (shown_) {
                DrawWhole();
            }
            return false;
        case SDL_WINDOWEVENT_EXPOSED:
            if (shown_) {
                DrawWhole();
            }
            return false;
        default:
            return false;
    }
}

bool SdlBackend::HandleWindowKey(const SDL_KeyboardEvent& event) {
    bool fullScreenKey = event.keysym.sym == SDLK_F11 ||
                         (event.keysym.sym == SDLK_RETURN && (event.keysym.mod & KMOD_ALT) != 0);
    if (!fullScreenKey && event.keysym.sym != SDLK_F12) {
        return false;
    }
    if (event.type == SDL_KEYDOWN && !event.repeat) {
        fullScreenKey ? ToggleFullScreen() : SaveScreenToPictures();
    }
    return true;
}

bool SdlBackend::HandleKey(const SDL_KeyboardEvent& event) {
    if (!HandleWindowKey(event)) {
        return DeliverKeyEvent(event);
    }
    if (event.type == SDL_KEYDOWN && !event.repeat) {
        user::DeliverHostKey();
    }
    return false;
}

bool SdlBackend::HandlePenDown(int windowX, int windowY) {
    std::optional<POINT> point = placement_.DevicePoint(windowX, windowY);
    if (!point) {
        return false;
    }
    penDown_ = true;
    user::DeliverPen(user::PenAction::Down, point->x, point->y);
    return true;
}

bool SdlBackend::HandlePen(user::PenAction action, int windowX, int windowY) {
    POINT point = placement_.NearestDevicePoint(windowX, windowY);
    user::DeliverPen(action, point.x, point.y);
    return true;
}

void SdlBackend::SaveScreenToPictures() {
    std::filesystem::path path = FreeScreenFileName(PicturesFolder(), std::time(nullptr));
    std::string error;
    std::string notice = SaveScreen(path, screen_, error)
                             ? "saved the screen to " + path.string()
                             : "could not save the screen to " + path.string() + ": " + error;
    Complain(notice);
    SDL_SetWindowTitle(window_, (std::string(kProductName) + ": " + notice).c_str());
    titleNoticeEndTicks_ = SDL_GetTicks64() + kTitleNoticeMs;
}

void SdlBackend::EndTitleNoticeIfDue() {
    if (titleNoticeEndTicks_ && SDL_GetTicks64() >= *titleNoticeEndTicks_) {
        SDL_SetWindowTitle(window_, kProductName);
        titleNoticeEndTicks_.reset();
    }
}

}  // namespace ce::host
