// The desktop window: the device screen in one SDL2 window on SDL's software path, scaled by
// a whole number with nearest-neighbour sampling; mouse as pen, keyboard as the device's keys.
// Made by CreateDesktopBackend (host/sdl/desktop_backend.h).
#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "host/backend.h"
#include "host/sdl/sdl_audio.h"
#include "host/single_instance.h"
#include "user/host_input.h"

namespace ce::host {

class SdlBackend final : public Backend {
public:
    // Takes over `window` (created hidden) at the given scale; see CreateDesktopBackend.
    SdlBackend(SDL_Window* window, int scale, InstanceChannel* channel);
    ~SdlBackend() override;

    void Present(std::span<const uint32_t> pixels) override;
    void WaitWhileIdle(std::optional<uint64_t> nextTimerDueMs) override;
    void PlaySound(const Sound& sound) override { audio_.Play(sound); }
    void StopSound() override { audio_.Stop(); }
    void Raise() override;

    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

private:
    void Draw();
    // Handles one event; true when it delivered input to the window manager.
    bool Handle(const SDL_Event& event);
    bool HandleWindowEvent(const SDL_WindowEvent& event);
    bool HandleKey(const SDL_KeyboardEvent& event);
    bool HandlePen(user::PenAction action, int windowX, int windowY);
    // F12: the screen into the pictures folder; where it went, on standard error and for a
    // few seconds in the window title.
    void SaveScreenToPictures();
    void EndTitleNoticeIfDue();
    // Milliseconds to wait for events: until the next timer or the end of the sound, -1 for
    // no limit.
    int WaitLimitMs(std::optional<uint64_t> nextTimerDueMs) const;

    SDL_Window* window_;
    int scale_;
    std::vector<uint32_t> frame_;
    SDL_Surface* frameSurface_ = nullptr;  // wraps frame_
    bool shown_ = false;
    bool penDown_ = false;
    SdlAudio audio_;
    InstanceChannel* channel_;
    InstanceChannel::Answers answers_;
    Uint32 channelEvent_ = 0;
    std::optional<uint64_t> titleNoticeEndMs_;  // when the title shows the product name again
};

}  // namespace ce::host
