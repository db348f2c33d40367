// SPDX-License-Identifier: MIT
// A script played in the desktop window at its recorded pace (--script FILE --window): its
// waits pass in real time, its input goes to the device as in the headless replay, and the
// player's own input is left out until it has ended, so that it cannot change the game.
#include "host/sdl/sdl_backend.h"
#include "user/host_input.h"

namespace ce::host {

namespace {

// Ctrl+Q, the desktop's quit key (without Alt, as the device has it).
bool IsQuitKey(const SDL_KeyboardEvent& event) {
    return event.type == SDL_KEYDOWN && event.keysym.sym == SDLK_q &&
           (event.keysym.mod & KMOD_CTRL) != 0 && (event.keysym.mod & KMOD_ALT) == 0;
}

}  // namespace

bool SdlBackend::PlayScript(std::optional<uint64_t> nextTimerDueMs) {
    while (true) {
        ScriptPlayback::Turn turn = playback_->Next(nextTimerDueMs);
        switch (turn.kind) {
            case ScriptPlayback::Turn::Kind::Delivered:
                return true;
            case ScriptPlayback::Turn::Kind::Ended:
                return EndPlayback();
            case ScriptPlayback::Turn::Kind::Reach:
                if (!WaitDuringPlayback(turn.untilMs)) {
                    return true;
                }
                DesktopClock::Reach(turn.untilMs);
                // A timer due by then fires before the script goes on.
                if (nextTimerDueMs && *nextTimerDueMs <= turn.untilMs) {
                    return true;
                }
                break;
        }
    }
}

bool SdlBackend::WaitDuringPlayback(uint64_t untilMs) {
    while (true) {
        audio_.CloseIfPlayed();
        EndTitleNoticeIfDue();
        // The window's events are looked at even when the script runs late.
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (HandleDuringPlayback(event)) {
                return false;
            }
        }
        if (clock_.RealNowMs() >= untilMs) {
            return true;
        }
        SDL_WaitEventTimeout(nullptr, WaitLimitMs(untilMs));
    }
}

bool SdlBackend::HandleDuringPlayback(const SDL_Event& event) {
    if (HandleChannelOrQuit(event)) {
        return true;
    }
    switch (event.type) {
        case SDL_WINDOWEVENT:
            // The game would pause when the window loses the focus, which the script's own
            // run did not; the focus reaches the device when the player takes over.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                focusDuringPlayback_ = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                return false;
            }
            return HandleWindowEvent(event.window);
        case SDL_KEYDOWN:
            if (IsQuitKey(event.key)) {
                user::DeliverHostClose();
                return true;
            }
            HandleWindowKey(event.key);
            return false;
        default:
            return false;
    }
}

bool SdlBackend::EndPlayback() {
    playback_ = nullptr;
    if (!focusDuringPlayback_) {
        return false;
    }
    user::DeliverHostFocus(*focusDuringPlayback_);
    focusDuringPlayback_.reset();
    return true;
}

}  // namespace ce::host
