#pragma once
// The card the desktop build shows where a phone plays a video ad: the game's parchment panel
// over a dark veil, a ribbon titled "Video", the video badge, a countdown, Skip under the panel
// and the round close in the panel's corner, which shows once the countdown has run out. The
// desktop advertising service asks for it at each show.
#include <string>

#include "Engine/Scene/GameObject.h"

namespace Tavorin::Tessaro::Scenes {

class VideoAdCardLayout {
public:
    static constexpr float PANEL_WIDTH = 880;
    static constexpr float PANEL_HEIGHT = 720;

    // The card, in the main scene (which outlives the map and the levels), without its view.
    static Engine::GameObject& Build(const std::string& placementId);
};

}  // namespace Tavorin::Tessaro::Scenes
