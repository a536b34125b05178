#pragma once
// The screens a layout test runs on: the desktop window, and a tall 9:20 phone with a notch at
// the top and a home bar at the bottom.
#include <array>
#include <ostream>

#include "Engine/Rendering/Screen.h"

namespace Tavorin::Tessaro::Scenes::Testing {

struct ScreenCase {
    const char* name;
    Engine::ScreenInfo screen;
};

inline void PrintTo(const ScreenCase& screenCase, std::ostream* out) { *out << screenCase.name; }

inline Engine::ScreenInfo TallPhone() {
    Engine::ScreenInfo screen{1080, 2400, 420};
    screen.safeTop = 132;    // the camera's notch
    screen.safeBottom = 63;  // the home bar
    return screen;
}

inline const std::array<ScreenCase, 2> SCREENS = {ScreenCase{"desktopWindow", {540, 960, 220}},
                                                   ScreenCase{"tallPhone", TallPhone()}};

}  // namespace Tavorin::Tessaro::Scenes::Testing
