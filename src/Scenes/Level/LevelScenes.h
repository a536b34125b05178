#pragma once
// The two level scenes, loaded when a level is entered: "GameAssets" holds the templates the
// level screen clones (one "Tiles/<class>" per tile class, the hint marker "TileTip"), and
// "GameShared" the level screen itself (backgrounds per level group, the level view) and the
// controller objects "/Scripts/Controllers" and "/Scripts/Controllers/Tiles".
#include <string>

#include "Engine/Scene/Scene.h"

namespace Tavorin::Tessaro::Scenes {

class LevelScenes {
public:
    static void BuildGameAssets(Engine::Scene& scene);
    static void BuildGameShared(Engine::Scene& scene);
    // The main assets' icons: "IconSet01_00" to "IconSet01_41" and their "_blocked" twins.
    static void AddIcons(Engine::GameObject& iconsGroup);
};

}  // namespace Tavorin::Tessaro::Scenes
