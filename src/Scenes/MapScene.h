#pragma once
// The scene "Map" as it stands until the map screen is built: a background under the map's
// canvas ("Canvas Map") and, on "CanvasUI", a bottom panel with the play button of the
// player's current level.
#include "Engine/Scene/Scene.h"

namespace Tavorin::Tessaro::Scenes {

class MapScene {
public:
    static void Build(Engine::Scene& scene);
};

}  // namespace Tavorin::Tessaro::Scenes
