/*
 * Builds the object trees a level runs on: a tile template for each class the factory names, the
 * tile tip, the canvas with its backgrounds and level view, the controllers and the HUD, and the
 * icon sprites. BuildGameAssets makes the templates through AddTileTemplate, which picks the face,
 * icon and state sprites from the class name alone. BuildGameShared sets up the canvas and
 * controllers and then hands both to the HUD builder. Object names, sprite paths and animator
 * states are plain strings, so renaming one here means renaming it wherever it is looked up.
 */
#include "Scenes/LevelScenes.h"

#include <cstdio>
#include <memory>

#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Rendering/SortingGroup.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Game/Controller/BombController.h"
#include "Game/Controller/BoosterController.h"
#include "Game/Controller/ReshuffleController.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/TileFactory.h"
#include "Game/View/GameAssetsManager.h"
#include "Game/View/LevelView.h"
#include "Game/View/Tiles/TileView.h"
#include "Scenes/HudScenes.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/View/CoroutineQueueComponent.h"
#include "Shared/View/SortingLayers.h"

namespace Tavorin::Tessaro::Scenes {

using Engine::AnimatedProperty;
using Engine::AnimationCurve;
using Engine::GameObject;
using Shared::View::SortingLayers;

namespace {

// The tile's animator states, shared by every tile template: a pop when selected, a wobble
// when a blocked tile is tapped, a fade when solved and a pulse for the hinted spreading tiles.
std::shared_ptr<const Engine::AnimatorController> TileAnimatorController() {
    // Built on the first call and shared by every template after that, so a change to a clip or
    // state here reaches all tile classes.
    static const auto controller = [] {
        auto select = std::make_shared<Engine::AnimationClip>("StandardTileSelect", 0.18f);
        // Grows to 1.08 at 0.08 s and is back at 1 at 0.18 s, the clip's full length, so the
        // return to Idle causes no jump in size.
        select->AddTrack("", AnimatedProperty::ScaleUniform, AnimationCurve::Smooth({{0, 1}, {0.08f, 1.08f}, {0.18f, 1}}));
        auto wobble = std::make_shared<Engine::AnimationClip>("StandardTileSelectBlocked", 0.3f);
        // Swings 6, -6, then 3 degrees and ends upright at 0.3 s, again matching the rest pose.
        wobble->AddTrack("", AnimatedProperty::RotationZ,
                         AnimationCurve::Smooth({{0, 0}, {0.06f, 6}, {0.14f, -6}, {0.22f, 3}, {0.3f, 0}}));
        auto solve = std::make_shared<Engine::AnimationClip>("StandardTileSelectSolve", 0.2f);
        // Fade and growth share the same 0.2 s: the tile reaches 1.15 times its size just as its
        // alpha reaches 0.
        solve->AddTrack("", AnimatedProperty::Alpha, AnimationCurve::Linear({{0, 1}, {0.2f, 0}}));
        solve->AddTrack("", AnimatedProperty::ScaleUniform, AnimationCurve::Smooth({{0, 1}, {0.2f, 1.15f}}));
        auto hint = std::make_shared<Engine::AnimationClip>("StandardTileHint", 0.6f);
        hint->AddTrack("", AnimatedProperty::ScaleUniform, AnimationCurve::Smooth({{0, 1}, {0.3f, 1.1f}, {0.6f, 1}}));
        auto result = std::make_shared<Engine::AnimatorController>();
        auto& layer = result->AddLayer(Engine::AnimatorController::BaseLayer);
        layer.AddState("Idle", nullptr);
        layer.AddState("End", nullptr);
        // Each state takes its clip's name, so the clip names above are also the state names.
        for (const auto& clip : {select, wobble, solve, hint}) {
            auto& state = layer.AddState(clip->name, clip);
            // A solved tile stays faded until its view goes; the others settle back.
            if (clip != solve) {
                Engine::AnimatorTransition back;
                back.to = "Idle";
                back.hasExitTime = true;
                state.AddTransition(back);
            }
        }
        return result;
    }();
    return controller;
}

// What a tile class shows on its face before the kinds' own views land: icon tiles their
// dealt icon (set at run time), the others a picture of their kind, floor tiles none.
std::string IconPictureFor(const std::string& className) {
    // The length test comes first because the subtraction would wrap for a name shorter than the
    // suffix. "HammerBombTile" (14) against "BombTile" (8) compares from position 6.
    auto endsWith = [&](const char* suffix) {
        const std::string s(suffix);
        return className.size() >= s.size() && className.compare(className.size() - s.size(), s.size(), s) == 0;
    };
    // An empty path tells AddTileTemplate to make no icon child.
    if (className == "FloorTile") return {};
    if (className == "Floor2Tile") return "Pictures/Star";
    if (className == "LockTile" || className == "MultiBlockingTile") return "Pictures/Lock";
    if (className == "SingleTile") return "Pictures/MagicOrb";
    if (className == "GhostTile" || className == "PreviewTile") return "Pictures/Fog";
    // The exact names must stay above the suffix tests: "HammerBombTile" also ends in "BombTile"
    // and would get the plain bomb if it came later.
    if (className == "HammerBombTile") return "Pictures/Hammer";
    if (className == "JokerBombTile") return "Pictures/Joker";
    if (className == "MagnetBombTile" || className == "MagnetBoosterTile") return "Pictures/Magnet";
    if (className == "TimeBombTile" || className == "TimeBoosterTile") return "Pictures/ExtraTime";
    if (endsWith("BombTile")) return "Pictures/Bomb";
    if (endsWith("BoosterTile")) return "Pictures/Star";
    // Any class without a case above lands here, so a new special tile shows the first icon until
    // it gets its own line.
    return "Icons/IconSet01_00";
}

GameObject& AddRendered(GameObject& parent, const std::string& name, const std::string& sprite, int order) {
    return SceneBuilding::AddSprite(GameObject::Create(name, &parent), sprite, SortingLayers::LEVEL, order);
}

}  // namespace

void LevelScenes::AddTileTemplate(GameObject& tiles, const std::string& className) {
    GameObject& tile = GameObject::Create(className, &tiles);
    tile.AddComponent<Engine::SortingGroup>().sortingLayerName = SortingLayers::LEVEL;
    // Both floor classes share the floor face and leave the view's state sprites unset, but
    // Floor2Tile still gets a star icon.
    const bool floor = className == "FloorTile" || className == "Floor2Tile";
    // The face has order 0 and the icon order 1, which keeps the icon on top.
    AddRendered(tile, "tileSet_0", floor ? "Tiles/Floor" : "Tiles/TileAccessible", 0);
    if (const std::string icon = IconPictureFor(className); !icon.empty()) {
        GameObject& iconObject = AddRendered(tile, "icons01_0", icon, 1);
        // The icon sits on the face, which lies up and left of the tile's side.
        iconObject.GetTransform().SetLocalPosition({-2, 2, 0});
    }
    tile.AddComponent<Engine::Animator>().SetController(TileAnimatorController());
    auto& view = tile.AddComponent<Game::View::Tiles::TileView>();
    if (!floor) {
        view.blockedTileSprite = "Tiles/TileBlocked";
        view.selectedTileSprite = "Tiles/TileSelected";
        view.activatedTileSprite = "Tiles/TileActivated";
        view.activatedBlockedTileSprite = "Tiles/TileActivatedBlocked";
    }
}

void LevelScenes::BuildGameAssets(Engine::Scene& scene) {
    GameObject& manager = GameObject::Create("GameAssetsManager", scene);
    GameObject& tiles = GameObject::Create("Tiles", &manager);
    // Template names come straight from the factory's list, so a class added there gets its
    // template with no change here.
    for (const auto& className : Game::Model::Tiles::TileFactory::classNames()) AddTileTemplate(tiles, className);
    GameObject& tip = GameObject::Create(Game::View::LevelView::TILE_TIP_TEMPLATE, &manager);
    // The picture sits on a child so that the bob moves only the marker and leaves the tip's own
    // position free for placing it.
    SceneBuilding::AddSprite(GameObject::Create("Marker", &tip), "Level/TileTip", SortingLayers::LEVEL_ELEVATED, 0);
    auto bob = std::make_shared<Engine::AnimationClip>("Bob", 0.8f, true);
    // Starts and ends at height 0, rising 10 units halfway, so a repeat joins without a jump.
    bob->AddTrack("Marker", AnimatedProperty::LocalPositionY, AnimationCurve::Smooth({{0, 0}, {0.4f, 10}, {0.8f, 0}}));
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->AddLayer(Engine::AnimatorController::BaseLayer).AddState("Bob", bob);
    tip.AddComponent<Engine::Animator>().SetController(controller);
    // Added last, when the tile templates and the tip already exist below it.
    manager.AddComponent<Game::View::GameAssetsManager>();
}

void LevelScenes::BuildGameShared(Engine::Scene& scene) {
    GameObject& canvasObject = GameObject::Create("CanvasGameAndUi", scene);
    // Order -100 on the tiles' own layer puts the canvas beneath the tile faces at 0 and icons at
    // 1.
    SceneBuilding::AddCanvas(canvasObject, SortingLayers::LEVEL, -100);
    GameObject& backgrounds = SceneBuilding::AddStretchedUi(canvasObject, "Backgrounds");
    // The group's name is both the object's name and the end of its sprite path: "Map" shows
    // "Backgrounds/Map".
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
    controllers.AddComponent<Game::Controller::BombController>();
    controllers.AddComponent<Game::Controller::ReshuffleController>();
    // Left empty here; it is the "/Scripts/Controllers/Tiles" object that the tile-kind
    // controllers belong on.
    GameObject::Create("Tiles", &controllers);
    // Comes after the controllers have their components, since the HUD builder receives that
    // object along with the canvas.
    HudScenes::Build(canvasObject, controllers);
}

void LevelScenes::AddIcons(GameObject& iconsGroup) {
    for (int number = 0; number < Game::Model::Levels::Level::ICON_NUMBERS_COUNT; ++number) {
        char name[24];
        // Two digits with a leading zero: 0 gives "IconSet01_00", the same name the default tile
        // icon uses.
        std::snprintf(name, sizeof name, "IconSet01_%02d", number);
        // Makes a normal and a blocked object per number, such as "IconSet01_07" and
        // "IconSet01_07_blocked". The suffix is a std::string because a char array and a literal
        // cannot be joined with +.
        for (const std::string suffix : {"", "_blocked"}) {
            const std::string spriteName = name + suffix;
            SceneBuilding::AddSprite(GameObject::Create(spriteName, &iconsGroup), "Icons/" + spriteName, SortingLayers::LEVEL, 1);
        }
    }
}

}  // namespace Tavorin::Tessaro::Scenes
