#pragma once
// The screen the game is drawn to, as the backend reports it each frame.
namespace Engine {

struct ScreenInfo {
    int width = 1080;   // pixels
    int height = 1920;
    float dpi = 440;
};

class Screen {
public:
    static int Width();
    static int Height();
    static float Dpi();
    static ScreenInfo Info();
    static void Set(const ScreenInfo& info);  // the frame loop, from the backend
};

}  // namespace Engine
