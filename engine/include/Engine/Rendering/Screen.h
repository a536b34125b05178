#pragma once
// The screen the game is drawn to, as the backend reports it each frame.
namespace Engine {

struct ScreenInfo {
    int width = 1080;   // pixels
    int height = 1920;
    float dpi = 440;
    // Pixels along each edge that notches, rounded corners or system bars cover.
    float safeLeft = 0, safeRight = 0, safeTop = 0, safeBottom = 0;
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
