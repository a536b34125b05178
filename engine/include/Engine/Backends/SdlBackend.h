#pragma once
// Entry of the SDL2 backend: opens the window and runs the frame loop until the player quits.
#include <functional>
#include <string>
#include <vector>

namespace Engine {

class Application;

struct WindowSettings {
    std::string title = "Tessaro";
    int width = 540;   // portrait proportions: the game is a phone game
    int height = 960;
    bool vsync = true;
    // Stop after this many frames (0: run until the player quits), saving a picture of the
    // last one when `screenshotPath` is set. For developer tools and screenshots under Xvfb;
    // there SIGUSR1 also saves the next frame, numbered ("out-<frame>.png"), and goes on.
    int frameLimit = 0;
    std::string screenshotPath;
    // Sprites the first frames draw (the loading cover's): their pictures are read on worker
    // threads while the window and its GL context open, instead of in the first frame.
    std::vector<std::string> firstSprites;
};

// Returns the process exit code; without a display it prints why and returns 1.
// `start` builds the first scene once the engine runs; an exception from it ends the run
// with its message and exit code 1.
int RunSdlApp(const WindowSettings& settings, const std::function<void(Application&)>& start = {});

}  // namespace Engine
