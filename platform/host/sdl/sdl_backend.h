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
    // at `settingsPath` (none without) when the window closes.
    SdlBackend(SDL_Window* window, int scale, WindowSettings windowed,
               std::optional<std::filesystem::path> settingsPath, InstanceChannel* channel);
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
    // Handles one event; true when it delivered input to the window manager.
    bool Handle(const SDL_Event& event);
    bool HandleWindowEvent(const SDL_WindowEvent& event);
    bool HandleKey(const SDL_KeyboardEvent& event);
    // A press outside the device screen does nothing; a pen down follows the pointer
    // anywhere, to the nearest screen pixel.
    bool HandlePenDown(int windowX, int windowY);
    bool HandlePen(user::PenAction action, int windowX, int windowY);
    // F12: the screen into the pictures folder; where it went, on standard error and for a
    // few seconds in the window title.
    void SaveScreenToPictures();
    void EndTitleNoticeIfDue();
    // Milliseconds to wait for events: until the next timer or the end of the sound, -1 for
    // no limit.
    int WaitLimitMs(std::optional<uint64_t> nextTimerDueMs) const;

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
    std::optional<uint64_t> titleNoticeEndMs_;  // when the title shows the product name again
};

}  // namespace ce::host
