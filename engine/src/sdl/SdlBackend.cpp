#include "Engine/Backends/SdlBackend.h"

#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <memory>

namespace Engine {
namespace {

bool HasDisplay() {
#if defined(__linux__) && !defined(__ANDROID__)
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && *driver) return true;  // the caller chose a driver (offscreen, dummy, kmsdrm)
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
#else
    return true;
#endif
}

struct SdlDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

}  // namespace

int RunSdlApp(const WindowSettings& settings) {
    if (!HasDisplay()) {
        std::cerr << "Tessaro needs a display: neither DISPLAY nor WAYLAND_DISPLAY is set. "
                     "Start it from a desktop session (or under Xvfb).\n";
        return 1;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "Tessaro cannot open its window: " << SDL_GetError() << '\n';
        return 1;
    }
    std::unique_ptr<SDL_Window, SdlDeleter> window(SDL_CreateWindow(
        settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width, settings.height,
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) {
        std::cerr << "Tessaro cannot open its window: " << SDL_GetError() << '\n';
        SDL_Quit();
        return 1;
    }
    std::unique_ptr<SDL_Renderer, SdlDeleter> renderer(
        SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));

    bool running = true;
    while (running) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) running = false;
        }
        SDL_SetRenderDrawColor(renderer.get(), 24, 40, 64, 255);
        SDL_RenderClear(renderer.get());
        SDL_RenderPresent(renderer.get());
        SDL_Delay(16);
    }
    renderer.reset();
    window.reset();
    SDL_Quit();
    return 0;
}

}  // namespace Engine
