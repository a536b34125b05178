#pragma once
// The scene "Map": under "Canvas Map" the vertical scroll view "MapContainer" whose "Content"
// holds the 18 map sections with their clouds, the 180 level buttons on the path winding up
// from level 1 at the bottom and the boxes beside the levels that free a booster or give a
// power-up; under "CanvasUI" the bottom panel, the free chests and the event, offer and
// piggy-bank buttons.
#include "Engine/Scene/Scene.h"

namespace Tavorin::Tessaro::Scenes {

class MapScene {
public:
    static constexpr const char* MAP_ROOT = "MapView";
    static constexpr const char* CONTENT_PATH = "MapView/Canvas Map/MapContainer/Content";

    static void Build(Engine::Scene& scene);
    // The level buttons alone, for tests of broken button sets.
    static void AddLevelButton(Engine::GameObject& parent, const std::string& name, int levelNumber);
};

}  // namespace Tavorin::Tessaro::Scenes
