// SPDX-License-Identifier: MIT
// The desktop window: the device screen in one resizable SDL2 window on SDL's software path,
// centred at the largest whole scale that fits, nearest-neighbour; mouse as pen, keyboard as
// the device's keys and text.
// Made by CreateDesktopBackend (host/sdl/desktop_backend.h).
#pragma once

#include <SDL.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "host/backend.h"
#include "host/script_playback.h"
#include "host/sdl/desktop_clock.h"
#include "host/sdl/screen_placement.h"
#include "host/sdl/sdl_audio.h"
#include "host/sdl/window_settings.h"
#include "host/single_instance.h"
#include "user/host_input.h"

namespace ce::host {

class SdlBackend final : public Backend {
public:
    // Takes over `window` (created hidden) at the given scale and windowed size; see
    // CreateDesktopBackend. The window's size and full-screen state go into the settings file
    // at `settingsPath` (none without) when the window closes. `playback` (may be null) is
    // played first.
    SdlBackend(SDL_Window* window, int scale, WindowSettings windowed,
               std::optional<std::filesystem::path> settingsPath, InstanceChannel* channel,
               ScriptPlayback* playback);
    ~SdlBackend() override;

    void Present(std::span<const uint32_t> screen, std::span<const RECT> changed) override;
    void WaitWhileIdle(std::optional<uint64_t> nextTimerDueMs) override;
    void PlaySound(const sound::SoundSamples& sound) override;
    void StopSound() override;
    void Raise() override;

    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

private:
    // Points frameSurface_ at the window manager's screen buffer.
    void WrapScreen(std::span<const uint32_t> screen);
    // Converts, scales and sends these parts of the screen to the display.
    void DrawParts(std::span<const RECT> parts);
    // The whole window, the background around the screen included (first frame, expose,
    // resize).
    void DrawWhole();
    void DrawWholeWindow(SDL_Surface* target);
    // F11 or Alt+Enter: full screen on the desktop, or back to the window.
    void ToggleFullScreen();
    bool IsFullScreen() const;
    void KeepSettings();
    // The player's turn: delivers the desktop's next event at the device time it arrived, or
    // lets device time reach the next timer's due time.
    void WaitForThePlayer(std::optional<uint64_t> nextTimerDueMs);
    // The script's turn (host/sdl/sdl_playback.cpp): true when it delivered input or a timer is
    // due; false once the script has ended and the player takes over.
    bool PlayScript(std::optional<uint64_t> nextTimerDueMs);
    // Waits in real time until device time `untilMs` could be reached; false when an event
    // of the window delivered input meanwhile.
    bool WaitDuringPlayback(uint64_t untilMs);
    // An event while the script plays: closing the window and Ctrl+Q end the run, the window
    // redraws and keeps its own keys, and the player's clicks, keys and focus are left out;
    // true when it delivered input.
    bool HandleDuringPlayback(const SDL_Event& event);
    // The player takes over; true when that delivered input (the focus the window has now).
    bool EndPlayback();
    // Handles one event; true when it delivered input to the window manager.
    bool Handle(const SDL_Event& event);
    // A second start's request (served) or the desktop's quit (the window's close to the
    // device), which come through the same during a script's playback; false for others.
    bool HandleChannelOrQuit(const SDL_Event& event);
    bool HandleWindowEvent(const SDL_WindowEvent& event);
    bool HandleKey(const SDL_KeyboardEvent& event);
    // F11, Alt+Enter and F12 belong to the window, which acts on their press; true for them.
    bool HandleWindowKey(const SDL_KeyboardEvent& event);
    // A press outside the device screen does nothing; a pen down follows the pointer
    // anywhere, to the nearest screen pixel.
    bool HandlePenDown(int windowX, int windowY);
    bool HandlePen(user::PenAction action, int windowX, int windowY);
    // F12: the screen into the pictures folder; where it went, on standard error and for a
    // few seconds in the window title.
    void SaveScreenToPictures();
    void EndTitleNoticeIfDue();
    // Milliseconds to wait for events: until device time `deviceMs` (the next timer's due
    // time, the end of the script's wait) in real time, the end of the sound or of the title's
    // notice; -1 for no limit.
    int WaitLimitMs(std::optional<uint64_t> deviceMs) const;

    SDL_Window* window_;
    ScreenPlacement placement_;  // where the last whole-window draw put the screen
    bool wholeWindowDue_ = false;
    WindowSettings windowed_;  // the size when not full screen
    std::optional<std::filesystem::path> settingsPath_;
    std::span<const uint32_t> screen_;     // the window manager's screen buffer
    SDL_Surface* frameSurface_ = nullptr;  // wraps screen_
    std::vector<SDL_Rect> sentRects_;      // kept to spare an allocation a frame
    bool shown_ = false;
    bool penDown_ = false;
    SdlAudio audio_;
    // A sound asked for before the first frame: the audio device opens once the window shows.
    std::optional<sound::SoundSamples> soundBeforeFirstFrame_;
    InstanceChannel* channel_;
    InstanceChannel::Answers answers_;
    Uint32 channelEvent_ = 0;
    std::optional<uint64_t> titleNoticeEndTicks_;  // when the title shows the product name again
    DesktopClock clock_;
    ScriptPlayback* playback_;  // null when no script plays (any more)
    // The focus the window last gained or lost while the script played, for the player.
    std::optional<bool> focusDuringPlayback_;
};

}  // namespace ce::host
