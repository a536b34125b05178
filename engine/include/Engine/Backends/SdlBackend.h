#pragma once
// Entry of the SDL2 backend: opens the window and runs the frame loop until the player quits.
#include <string>

namespace Engine {

struct WindowSettings {
    std::string title = "Tessaro";
    int width = 540;   // portrait proportions: the game is a phone game
    int height = 960;
};

// Returns the process exit code; without a display it prints why and returns 1.
int RunSdlApp(const WindowSettings& settings);

}  // namespace Engine
