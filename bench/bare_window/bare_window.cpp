// SPDX-License-Identifier: MIT
// The floor for bench/measure.sh: a bare SDL2 window on the software path as the game's
// desktop host sets it up (720x960, one 240x320 streaming texture scaled by three, no OpenGL),
// waiting in SDL_WaitEventTimeout and showing a frame once a second, until it is closed.
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 320;
constexpr int kScale = 3;

void Present(SDL_Renderer* renderer, SDL_Texture* texture, std::vector<uint32_t>& pixels,
             uint32_t shade) {
    for (uint32_t& pixel : pixels) {
        pixel = 0xFF000000u | shade;
    }
    SDL_UpdateTexture(texture, nullptr, pixels.data(), kWidth * 4);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
}

}  // namespace

int main(int, char**) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("Bare SDL2 window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         kWidth * kScale, kHeight * kScale, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    SDL_Texture* texture = renderer
                               ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                   SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight)
                               : nullptr;
    if (texture == nullptr) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    std::vector<uint32_t> pixels(kWidth * kHeight);
    // Shown with its first frame, as the game's window is.
    Present(renderer, texture, pixels, 0xFFFFFF);
    SDL_ShowWindow(window);
    Present(renderer, texture, pixels, 0xFFFFFF);

    uint32_t ticks = 0;
    bool running = true;
    while (running) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, 1000)) {
            running = event.type != SDL_QUIT;
        } else {
            // A clock that ticks once a second, like the game's time box.
            Present(renderer, texture, pixels, 0xFFFFFF - (++ticks % 2));
        }
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
