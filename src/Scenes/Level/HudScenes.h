#pragma once
// The level screen's HUD in the scene "GameShared": the top panel with a counter per level
// mode, the goal panel, the named full-screen animations and the goal controller; the effect
// templates they clone; and the boosters' animated characters of the main assets.
#include <string>
#include <vector>

#include "Engine/Scene/GameObject.h"
#include "Game/Model/Boosters/BoosterName.h"

namespace Tavorin::Tessaro::Scenes {

class HudScenes {
public:
    static constexpr int GOAL_VIEWS_COUNT = 3;

    // The HUD canvas under `canvasGameAndUi` (so it shows and hides with the level) and the
    // goal controller on `controllers`.
    static void Build(Engine::GameObject& canvasGameAndUi, Engine::GameObject& controllers);
    // One "<booster>Character" per booster, into the main assets' group "AnimatedCharacters".
    static void AddCharacters(Engine::GameObject& animatedCharacters);
    // The sprites a booster's character shows at the booster's first level.
    static std::vector<std::string> CharacterSprites(Game::Model::Boosters::BoosterName booster);
    // The animation templates the HUD's views and controllers clone by name.
    static void RegisterTemplates();
};

}  // namespace Tavorin::Tessaro::Scenes
