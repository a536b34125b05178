#pragma once
// The scene "Map": under "Canvas Map" the vertical scroll view "MapContainer" whose "Content"
// holds the 18 map sections with their clouds, the 180 level buttons on the path winding up
// from level 1 at the bottom and the boxes beside the levels that free a booster or give a
// power-up; under "CanvasUI" the bottom panel, the free chests and the event, offer and
// piggy-bank buttons.
#include <array>
#include <string>
#include <vector>

#include "Engine/Scene/Scene.h"
#include "Game/Model/Boosters/BoosterName.h"

namespace Tavorin::Tessaro::Scenes {

class MapScene {
public:
    static constexpr const char* MAP_ROOT = "MapView";
    static constexpr const char* CONTENT_PATH = "MapView/Canvas Map/MapContainer/Content";

    // The gifts of three power-ups beside their levels, in map order.
    struct PowerUpBox {
        int level;
        const char* name;
    };
    static constexpr std::array<PowerUpBox, 2> POWER_UP_BOXES{{{12, "HammerPowerUp"}, {38, "RocketPowerUp"}}};
    // The boosters freed from a cage beside their unlock level.
    using BoosterName = Game::Model::Boosters::BoosterName;
    static constexpr std::array<BoosterName, 11> CAGED_BOOSTERS{
        BoosterName::Moves, BoosterName::Horizontal, BoosterName::Vertical, BoosterName::Magnet,
        BoosterName::Time,  BoosterName::Breaker,    BoosterName::Fixer,    BoosterName::Switch,
        BoosterName::Rain,  BoosterName::Horizontal2, BoosterName::Vertical2};

    static void Build(Engine::Scene& scene);
    // The sprites the map's first frames draw, whatever the player's level: the map's own and
    // those of the main scene's parts shown over it (the currencies, the social buttons). The
    // sections' pictures are not among them; they load as the map scrolls.
    static const std::vector<std::string>& EntrySprites();
    // The level buttons alone, for tests of broken button sets.
    static void AddLevelButton(Engine::GameObject& parent, const std::string& name, int levelNumber);
    // "LevelButton" and the level's four digits.
    static std::string LevelButtonName(int levelNumber);
    // A box as the map has it beside the level's button among `buttons`: a cage ("<booster>Booster")
    // or a gift ("<power-up>PowerUp"); null when `buttons` has no button of that level.
    static Engine::GameObject* AddBoxBeside(Engine::GameObject& boxes, Engine::GameObject& buttons, int level,
                                            const std::string& name);
};

}  // namespace Tavorin::Tessaro::Scenes
