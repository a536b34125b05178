#include "Engine/Backends/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "Engine/Audio/SdlAudio.h"
#include "Engine/Backends/FramePacing.h"
#include "Engine/Backends/PictureRenderer.h"
#include "Engine/Backends/SdlAppInfo.h"
#include "Engine/Rendering/SpriteLibrary.h"
#include "Engine/Scene/Application.h"
#include "Engine/Services/Services.h"
#include "Engine/Time/Time.h"
#include "SdlMemoryUpkeep.h"
#include "SdlWindowBackend.h"

namespace Engine {
namespace {

// Set by SIGUSR1 during a screenshot run: a script walking through the game asks for a picture
// of the next frame without stopping it.
volatile std::sig_atomic_t pictureRequested = 0;
void RequestPicture(int) { pictureRequested = 1; }

std::string NumberedPicturePath(const std::string& path, int frame) {
    const auto dot = path.rfind('.');
    const std::string stem = dot == std::string::npos ? path : path.substr(0, dot);
    return stem + "-" + std::to_string(frame) + (dot == std::string::npos ? ".png" : path.substr(dot));
}

// On a Linux desktop a window needs an X11 or Wayland display; without one SDL's own error
// ("No available video device") does not tell a player what is missing.
bool HasDisplay(std::string& missing) {
#if defined(__linux__) && !defined(__ANDROID__)
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && *driver) return true;  // the caller chose a driver (offscreen, dummy, kmsdrm)
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((x11 && *x11) || (wayland && *wayland)) return true;
    missing = "neither DISPLAY (X11) nor WAYLAND_DISPLAY (Wayland) is set";
    return false;
#else
    (void)missing;
    return true;
#endif
}

// SDL, SDL_image and SDL_ttf for the length of a run.
struct SdlLibraries {
    bool ok = false;
    SdlLibraries() {
        // The mouse as a touch device, so the desktop game reads the same touches as a phone.
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
        ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0 && TTF_Init() == 0;
        IMG_Init(IMG_INIT_PNG);
    }
    ~SdlLibraries() {
        IMG_Quit();
        if (TTF_WasInit()) TTF_Quit();
        SDL_Quit();
    }
};

// The app info of the platform over the values the game was given, for the length of a run.
struct AppInfoScope {
    std::shared_ptr<IAppInfo> values = Services::SetApp(nullptr);
    AppInfoScope() { Services::SetApp(std::make_shared<SdlAppInfo>(values)); }
    ~AppInfoScope() { Services::SetApp(values); }
    AppInfoScope(const AppInfoScope&) = delete;
    AppInfoScope& operator=(const AppInfoScope&) = delete;
};

bool IsPauseEvent(const SDL_Event& e, bool& paused) {
    if (e.type == SDL_APP_WILLENTERBACKGROUND) return paused = true, true;
    if (e.type == SDL_APP_DIDENTERFOREGROUND) return paused = false, true;
    if (e.type != SDL_WINDOWEVENT) return false;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            paused = true;
            return true;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            paused = false;
            return true;
        default:
            return false;
    }
}

// Starts reading the pictures of the first frames' sprites, at the share of their size the
// window asks for, and names them in `queued`; null when there are none.
std::unique_ptr<Sdl::PictureDecoder> ReadFirstPictures(const WindowSettings& settings, std::vector<std::string>& queued) {
    if (settings.firstSprites.empty()) return nullptr;
    std::vector<std::string> pictures;
    for (const auto& name : settings.firstSprites)
        if (const Sprite* sprite = SpriteLibrary::Shared().Find(name)) pictures.push_back(sprite->texture);
    return Sdl::ReadPicturesAhead(pictures, PictureScaleForScreen(settings.width, settings.height), queued);
}

int RunLoop(const WindowSettings& settings, const std::function<void(Application&)>& start) {
    std::vector<std::string> firstPictures;
    auto decoder = ReadFirstPictures(settings, firstPictures);
    Sdl::SdlWindowBackend backend(settings.title, settings.width, settings.height, settings.vsync, std::move(decoder),
                                  firstPictures);
    Services::Log().Info(std::string("Window open, renderer ") + backend.RendererName() +
                         (backend.HasVsync() ? " with vsync" : " without vsync"));
    InstallPngEncoder();
    // Sound when there is a device, silence otherwise (CI, a server). Declared before the
    // app, so the app stops its sources before the mixer closes.
    const auto audio = Audio::OpenSdlAudio();
    if (audio->IsAudible()) Services::Log().Info("Sound on");
    Application app(backend);
    if (start) start(app);

    const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    bool paused = false;
    int frames = 0;
    if (!settings.screenshotPath.empty()) std::signal(SIGUSR1, RequestPicture);
    bool quit = false;
    while (!quit) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT || e.type == SDL_APP_TERMINATING) quit = true;
            bool pausedNow = paused;
            if (IsPauseEvent(e, pausedNow) && pausedNow != paused) {
                paused = pausedNow;
                app.SetPaused(paused);
                // Time spent away is not a frame's worth of game time.
                last = SDL_GetPerformanceCounter();
            }
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED && paused) backend.Redraw();
            backend.TakeInput(e);
        }
        if (quit || app.QuitRequested()) break;
        // Screenshot runs (under Xvfb, with no window manager to give focus) never pause.
        if (paused && settings.frameLimit <= 0) {
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }

        const Uint64 now = SDL_GetPerformanceCounter();
        app.RunFrame(static_cast<float>((now - last) / ticks));
        last = now;
        // Counted in every run, so each picture SIGUSR1 asks for has a name of its own.
        ++frames;
        if (pictureRequested && !settings.screenshotPath.empty()) {
            pictureRequested = 0;
            if (const auto picture = backend.Capture()) {
                const std::string path = NumberedPicturePath(settings.screenshotPath, frames);
                SavePng(*picture, path);
                Services::Log().Info("Saved a picture of frame " + std::to_string(frames) + " to " + path);
            }
        }
        if (settings.frameLimit > 0 && frames >= settings.frameLimit) {
            if (!settings.screenshotPath.empty()) {
                const auto picture = backend.Capture();
                if (!picture) throw std::runtime_error("the renderer cannot read its picture back");
                SavePng(*picture, settings.screenshotPath);
                Services::Log().Info("Saved a picture of frame " + std::to_string(frames) + " to " + settings.screenshotPath);
            }
            break;
        }
        // With vsync the present already waits; otherwise (or on a fast display) keep to the
        // target frame rate without spinning.
        const double pause =
            FramePause((SDL_GetPerformanceCounter() - now) / ticks, Time::TargetFrameRate(), app.SceneOperationsQueued());
        if (pause > 0) SDL_Delay(static_cast<Uint32>(pause * 1000));
    }
    return 0;
}

}  // namespace

int RunSdlApp(const WindowSettings& settings, const std::function<void(Application&)>& start) {
    std::string missing;
    if (!HasDisplay(missing)) {
        std::cerr << "Tessaro needs a display to open its window: " << missing
                  << ". Start it from a desktop session, or under Xvfb (xvfb-run).\n";
        return 1;
    }
    Sdl::SdlMemoryUpkeep::KeepLargeBlocksApart();
    // The first frames draw sprites; their manifest is read while the window opens.
    SpriteLibrary::ReadSharedAhead(Services::Resources());
    SdlLibraries libraries;
    if (!libraries.ok) {
        std::cerr << "Tessaro cannot open its window: " << SDL_GetError() << '\n';
        return 1;
    }
    // Links and reachability come from the platform while the window runs.
    const AppInfoScope platformApp;
    try {
        return RunLoop(settings, start);
    } catch (const std::exception& e) {
        std::cerr << "Tessaro stopped: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace Engine
