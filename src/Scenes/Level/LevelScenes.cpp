/*
 * Assembles the object trees of a level's two scenes in code and hands the detailed parts to the
 * tile, add-on and HUD builders. The templates go under one manager object, while the playable
 * screen gets a canvas and a separate tree of controllers. Both controller objects must exist
 * before the add-on and HUD builders run, because those builders receive them as parents. The icon
 * sprites are built separately, into a group that the caller supplies.
 */
#include "Scenes/Level/LevelScenes.h"

#include <cstdio>
#include <memory>

#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Rendering/SortingGroup.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Game/Controller/BombController.h"
#include "Game/Controller/BoosterController.h"
#include "Game/Controller/FloorTilesSpawnerController.h"
#include "Game/Controller/ReshuffleController.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/TileFactory.h"
#include "Game/View/GameAssetsManager.h"
#include "Game/View/LevelView.h"
#include "Game/View/Tiles/TileView.h"
#include "Scenes/Level/AddOnTemplates.h"
#include "Scenes/Level/HudScenes.h"
#include "Scenes/Level/TileTemplates.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/View/CoroutineQueueComponent.h"
#include "Shared/View/SortingLayers.h"

namespace Tavorin::Tessaro::Scenes {

using Engine::AnimatedProperty;
using Engine::AnimationCurve;
using Engine::GameObject;
using Shared::View::SortingLayers;

void LevelScenes::BuildGameAssets(Engine::Scene& scene) {
    GameObject& manager = GameObject::Create("GameAssetsManager", scene);
    GameObject& tiles = GameObject::Create("Tiles", &manager);
    TileTemplates::AddAll(tiles);
    TileTemplates::RegisterEffects();
    AddOnTemplates::AddAddOns(manager);
    AddOnTemplates::AddActivator(manager);
    AddOnTemplates::RegisterEffects();
    GameObject& tip = GameObject::Create(Game::View::LevelView::TILE_TIP_TEMPLATE, &manager);
    SceneBuilding::AddSprite(GameObject::Create("Marker", &tip), "Level/TileTip", SortingLayers::LEVEL_ELEVATED, 0);
    auto bob = std::make_shared<Engine::AnimationClip>("Bob", 0.8f, true);
    // The track moves the child "Marker" and leaves the tip's own position free for whoever places
    // the tip. The height starts and ends at 0, with 10 at the middle, so the loop repeats without
    // a jump.
    bob->AddTrack("Marker", AnimatedProperty::LocalPositionY, AnimationCurve::Smooth({{0, 0}, {0.4f, 10}, {0.8f, 0}}));
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->AddLayer(Engine::AnimatorController::BaseLayer).AddState("Bob", bob);
    tip.AddComponent<Engine::Animator>().SetController(controller);
    // Added last, when all the templates already hang under the manager.
    manager.AddComponent<Game::View::GameAssetsManager>();
}

void LevelScenes::BuildGameShared(Engine::Scene& scene) {
    GameObject& canvasObject = GameObject::Create("CanvasGameAndUi", scene);
    SceneBuilding::AddCanvas(canvasObject, SortingLayers::LEVEL, -100);
    GameObject& backgrounds = SceneBuilding::AddStretchedUi(canvasObject, Game::View::LevelView::Parts::BACKGROUNDS);
    // Each name serves twice, as the child's name and as the picture's file name: "Map" shows
    // "Backgrounds/Map". Renaming a group therefore needs its picture renamed too.
    for (const char* group : {"Map", "LevelEvent", "Unknown"})
        SceneBuilding::AddImage(SceneBuilding::AddStretchedUi(backgrounds, group), std::string("Backgrounds/") + group);

    GameObject& levelViewObject = GameObject::Create("LevelView", &canvasObject);
    levelViewObject.AddComponent<Shared::View::CoroutineQueueComponent>();
    auto& levelView = levelViewObject.AddComponent<Game::View::LevelView>();
    levelView.startSound = {"Audio/LevelStart"};
    levelView.tileSelectedSounds = {{"Audio/TileClick1"}, {"Audio/TileClick2"}, {"Audio/TileClick3"}};

    GameObject& scripts = GameObject::Create("Scripts", scene);
    GameObject& controllers = GameObject::Create("Controllers", &scripts);
    controllers.AddComponent<Game::Controller::BoosterController>();
    controllers.AddComponent<Game::Controller::BombController>().tilesAffectedSound = {"Audio/BombAim"};
    controllers.AddComponent<Game::Controller::FloorTilesSpawnerController>();
    controllers.AddComponent<Game::Controller::ReshuffleController>().shuffleSound = {"Audio/Shuffle"};
    // Tile controllers get an object of their own below the general ones; the add-ons are given
    // both.
    GameObject& tilesControllers = GameObject::Create("Tiles", &controllers);
    TileTemplates::AddTileControllers(tilesControllers);
    AddOnTemplates::AddControllers(controllers, tilesControllers);
    HudScenes::Build(canvasObject, controllers);
}

void LevelScenes::AddIcons(GameObject& iconsGroup) {
    for (int number = 0; number < Game::Model::Levels::Level::ICON_NUMBERS_COUNT; ++number) {
        // Ten characters of prefix, at most eleven for an int and the final zero make 22, so 24
        // can't be overrun.
        char name[24];
        std::snprintf(name, sizeof name, "IconSet01_%02d", number);
        // Declaring the suffix as std::string makes name + suffix a string concatenation, which
        // two character pointers would not allow. Number 7 with the second suffix gives
        // "IconSet01_07_blocked".
        for (const std::string suffix : {"", "_blocked"}) {
            const std::string spriteName = name + suffix;
            SceneBuilding::AddSprite(GameObject::Create(spriteName, &iconsGroup), "Icons/" + spriteName,
                                     SortingLayers::LEVEL, 1);
        }
    }
}

}  // namespace Tavorin::Tessaro::Scenes
