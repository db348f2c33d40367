// The desktop window: the device screen in one SDL2 window on SDL's software path, scaled by
// a whole number with nearest-neighbour sampling; mouse as pen, keyboard as the device's keys.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/backend.h"
#include "host/sdl/sdl_audio.h"
#include "host/single_instance.h"
#include "user/host_input.h"

namespace ce::host {

class SdlBackend final : public Backend {
public:
    // Opens the display and creates the window, hidden until the first frame, with the
    // program's icon group 101 as its icon; null with `error` set when no display is reachable.
    // `scale` nullopt: the largest that fits the desktop's usable area, at most 4. `channel` (may
    // be null) is served from the event loop.
    static std::unique_ptr<SdlBackend> Create(std::optional<int> scale, InstanceChannel* channel,
                                              std::string& error);
    // Only Create makes one.
    struct Key {
        explicit Key() = default;
    };
    SdlBackend(Key, SDL_Window* window, int scale, InstanceChannel* channel);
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
    void SaveScreenToCurrentFolder();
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
};

}  // namespace ce::host
