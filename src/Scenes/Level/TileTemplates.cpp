/*
 * Builds one template object per tile class, the controllers that drive the tiles, and the
 * particle effects that both refer to by name. A class name is matched to a builder, which creates
 * the root with its face, icon and animator, adds the extra child sprites and then attaches the
 * view with its state sprites. All tile templates share a single animator controller, so a clip
 * for one kind's children sits beside those of the other kinds. Views and controllers hold effect
 * names as plain strings, which have to match the names registered at the end.
 */
#include "Scenes/Level/TileTemplates.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>

#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Rendering/SortingGroup.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Scene/ObjectTemplates.h"
#include "Game/Controller/ControllerSingletons.h"
#include "Game/Controller/Tiles/BreakerBombTileController.h"
#include "Game/Controller/Tiles/ExplodingBombKinds.h"
#include "Game/Controller/Tiles/FixerBombTileController.h"
#include "Game/Controller/Tiles/HammerBombTileController.h"
#include "Game/Controller/Tiles/IconTileController.h"
#include "Game/Controller/Tiles/InstantBombTileController.h"
#include "Game/Controller/Tiles/JokerBombTileController.h"
#include "Game/Controller/Tiles/KeyTileController.h"
#include "Game/Controller/Tiles/RainBombTileController.h"
#include "Game/Controller/Tiles/SwitchBombTileController.h"
#include "Game/Controller/Tiles/ViralSpawnTileController.h"
#include "Game/Model/Tiles/LockTile.h"
#include "Game/Model/Tiles/MultiBlockingTile.h"
#include "Game/Model/Tiles/TileFactory.h"
#include "Game/View/Tiles/BombTileView.h"
#include "Game/View/Tiles/BoosterTileView.h"
#include "Game/View/Tiles/GhostTileView.h"
#include "Game/View/Tiles/IceTileView.h"
#include "Game/View/Tiles/KeyTileView.h"
#include "Game/View/Tiles/LockTileView.h"
#include "Game/View/Tiles/MovesChangerTileView.h"
#include "Game/View/Tiles/Multi3TileView.h"
#include "Game/View/Tiles/MultiBlockingTileView.h"
#include "Game/View/Tiles/PreviewTileView.h"
#include "Game/View/Tiles/SingleTileView.h"
#include "Game/View/Tiles/StandardTileView.h"
#include "Game/View/Tiles/StarFloorTileView.h"
#include "Game/View/Tiles/ViralSpawnTileView.h"
#include "Scenes/Level/BreakerEffects.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/View/BaseView.h"
#include "Shared/View/SortingLayers.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Scenes {

using Engine::AnimatedProperty;
using Engine::AnimationCurve;
using Engine::GameObject;
using Shared::View::SortingLayers;
namespace TilesView = Game::View::Tiles;

namespace {

// A bomb kind's controller, found by its bomb tile's class name.
template <typename T>
T& AddBombKind(GameObject& tilesControllers) {
    // The reference is returned so that the caller can set the sounds and effect names of the
    // concrete type.
    T& controller = tilesControllers.AddComponent<T>();
    Game::Controller::ControllerSingletons::Join<T>();
    return controller;
}

// Sorting orders inside a tile: face, icon, overlays over the icon, badges on top.
constexpr int FACE_ORDER = 0, ICON_ORDER = 1, OVERLAY_ORDER = 2, BADGE_ORDER = 3;
// The icon sits on the face, which lies up and left of the tile's side.
constexpr Engine::Vector3 ICON_POSITION{-2, 2, 0};
// Badges sit in the face's upper right corner; markers in its lower left.
constexpr Engine::Vector3 BADGE_POSITION{28, 38, 0};
constexpr Engine::Vector3 MARKER_POSITION{-26, -34, 0};

// Tracks are added later through the returned pointer. The loop flag also decides, in
// TileAnimatorController, whether the clip gets a follow-up state.
std::shared_ptr<Engine::AnimationClip> Clip(const char* name, float length, bool loop = false) {
    return std::make_shared<Engine::AnimationClip>(name, length, loop);
}

// The floor tile's idling item, the path its clips move.
std::string FloorItemIdlePath() {
    using Parts = TilesView::StarFloorTileView::Parts;
    // AddFloorTile nests its objects in this same order, the idle picture inside the item. If the
    // nesting changes there, the path has to change here, or the idle clips lose their target.
    return Shared::View::PartPath({Parts::ITEM, Parts::FLOOR_TILE_IDLE}).text();
}

// The animator states every tile template shares. Clips of one kind drive children that
// only its template has; on other templates those tracks find nothing to move.
std::shared_ptr<const Engine::AnimatorController> TileAnimatorController() {
    // Built on the first call and kept for the whole run, so every tile template points to the
    // same controller. It is handed out as const because a change would reach all of them.
    static const auto controller = [] {
        std::vector<std::shared_ptr<Engine::AnimationClip>> settling;
        // Remembers the clip for the loop further down and returns it, so that a track can be
        // chained on in the same statement. A clip made without this helper has to be given its
        // state by hand.
        auto add = [&](std::shared_ptr<Engine::AnimationClip> clip) {
            settling.push_back(clip);
            return clip;
        };
        // The one-shot clips collected here end at scale 1 or rotation 0, so going on to "Idle"
        // causes no visible snap. The looping ones start and end on the same value for the same
        // reason.
        add(Clip("StandardTileSelect", 0.18f))
            ->AddTrack("", AnimatedProperty::ScaleUniform,
                       AnimationCurve::Smooth({{0, 1}, {0.08f, 1.08f}, {0.18f, 1}}));
        add(Clip("StandardTileSelectBlocked", 0.3f))
            ->AddTrack("", AnimatedProperty::RotationZ,
                       AnimationCurve::Smooth({{0, 0}, {0.06f, 6}, {0.14f, -6}, {0.22f, 3}, {0.3f, 0}}));
        add(Clip("StandardTileHint", 0.6f))
            ->AddTrack("", AnimatedProperty::ScaleUniform, AnimationCurve::Smooth({{0, 1}, {0.3f, 1.1f}, {0.6f, 1}}));
        add(Clip("StandardTileAffected", 0.5f, true))
            ->AddTrack("", AnimatedProperty::RotationZ,
                       AnimationCurve::Smooth({{0, 0}, {0.125f, 3}, {0.375f, -3}, {0.5f, 0}}));
        add(Clip("LockTileIdle", 2.4f, true))
            ->AddTrack(TilesView::LockTileView::Parts::PET_ICON, AnimatedProperty::LocalPositionY,
                       AnimationCurve::Smooth({{0, -4}, {1.2f, 2}, {2.4f, -4}}));
        add(Clip("LockTileOpen", 0.5f))
            ->AddTrack("", AnimatedProperty::ScaleUniform, AnimationCurve::Smooth({{0, 1}, {0.2f, 1.12f}, {0.5f, 1}}));
        add(Clip("LockTileSolve", 0.4f))
            ->AddTrack("", AnimatedProperty::RotationZ,
                       AnimationCurve::Smooth({{0, 0}, {0.1f, -8}, {0.25f, 6}, {0.4f, 0}}));
        add(Clip("FloorTileIdle", 3, true))
            ->AddTrack(FloorItemIdlePath(), AnimatedProperty::ScaleUniform,
                       AnimationCurve::Smooth({{0, 1}, {1.5f, 1.08f}, {3, 1}}));
        add(Clip("FloorTileBirdIdle", 1.6f, true))
            ->AddTrack(FloorItemIdlePath(), AnimatedProperty::RotationZ,
                       AnimationCurve::Smooth({{0, -5}, {0.8f, 5}, {1.6f, -5}}));
        // Scales the item object, whereas the idle clips move the picture inside it. Appearing and
        // idling thus never write to the same object.
        add(Clip("FloorTileAppear", 0.6f))
            ->AddTrack(TilesView::StarFloorTileView::Parts::ITEM, AnimatedProperty::ScaleUniform,
                       AnimationCurve::Smooth({{0, 0.2f}, {0.4f, 1.15f}, {0.6f, 1}}));
        // Clips that end in their last pose: the solved tile and the emptied lock stay faded.
        auto solve = Clip("StandardTileSelectSolve", 0.2f);
        // This clip and the next two are made without the helper, so they stay out of the settling
        // list and are not sent on to "Idle", which would end the faded pose.
        solve->AddTrack("", AnimatedProperty::Alpha, AnimationCurve::Linear({{0, 1}, {0.2f, 0}}));
        solve->AddTrack("", AnimatedProperty::ScaleUniform, AnimationCurve::Smooth({{0, 1}, {0.2f, 1.15f}}));
        auto empty = Clip("LockTileEmpty", 1.6f);
        empty->AddTrack(TilesView::LockTileView::Parts::SOLVED, AnimatedProperty::ScaleUniform,
                        AnimationCurve::Smooth({{0, 0.6f}, {0.3f, 1.2f}, {0.5f, 1}}));
        // The opacity holds at 1 until 1.2 and then falls to 0 at 1.6. The solved picture has
        // finished its pop at 0.5, so it stands still and fully visible for 0.7 before the fade.
        empty->AddTrack("", AnimatedProperty::Alpha, AnimationCurve::Linear({{0, 1}, {1.2f, 1}, {1.6f, 0}}));
        auto viralSolve = Clip("ViralSpawnTileSolve", 0.8f);
        // Swells to 1.3 at 0.25 and then shrinks to nothing at 0.8, while the tile makes a half
        // turn. The fade begins only at 0.5, so the swelling is seen at full opacity.
        viralSolve->AddTrack("", AnimatedProperty::ScaleUniform,
                             AnimationCurve::Smooth({{0, 1}, {0.25f, 1.3f}, {0.8f, 0}}));
        viralSolve->AddTrack("", AnimatedProperty::RotationZ, AnimationCurve::Linear({{0, 0}, {0.8f, 180}}));
        viralSolve->AddTrack("", AnimatedProperty::Alpha, AnimationCurve::Linear({{0, 1}, {0.5f, 1}, {0.8f, 0}}));

        auto result = std::make_shared<Engine::AnimatorController>();
        auto& layer = result->AddLayer(Engine::AnimatorController::BaseLayer);
        // States without a clip, there to be entered by name. "Idle" has to keep this exact name,
        // since the one-shot clips below are sent on to it.
        layer.AddState("Idle", nullptr);
        layer.AddState("End", nullptr);
        // Where a tile shown as hit by a bomb's aim returns to.
        layer.AddState("StandardTileIdle", nullptr);
        // A looping clip such as "StandardTileAffected" gets a plain state and runs until
        // something else is played. A one-shot such as "StandardTileSelect" is followed by "Idle".
        for (const auto& clip : settling) {
            if (clip->loop) {
                layer.AddState(clip->name, clip);
            } else {
                SceneBuilding::AddStateThen(layer, clip, "Idle");
            }
        }
        // None of these three loops, yet they get plain states, because a follow-up would take the
        // tile out of its last pose.
        for (const auto& clip : {solve, empty, viralSolve}) layer.AddState(clip->name, clip);
        return result;
    }();
    return controller;
}

// The moves changer's badge: a pop into the new sign.
std::shared_ptr<const Engine::AnimatorController> MovesModifierAnimatorController() {
    static const auto controller = [] {
        auto result = std::make_shared<Engine::AnimatorController>();
        auto& layer = result->AddLayer(Engine::AnimatorController::BaseLayer);
        layer.AddState("Idle", nullptr);
        // Both directions use the same motion under two names. The scale dips to 0.2 at 0.15,
        // overshoots to 1.3 at 0.3 and settles at 1, so the badge is smallest early in the turn.
        for (const char* name : {"MovesChangeToPlus", "MovesChangeToMinus"}) {
            auto clip = Clip(name, 0.45f);
            clip->AddTrack("", AnimatedProperty::ScaleUniform,
                           AnimationCurve::Smooth({{0, 1}, {0.15f, 0.2f}, {0.3f, 1.3f}, {0.45f, 1}}));
            // The full turn is done at 0.3 and then held at 360, which looks the same as 0, so the
            // badge stands upright when the clip ends.
            clip->AddTrack("", AnimatedProperty::RotationZ,
                           AnimationCurve::Smooth({{0, 0}, {0.3f, 360}, {0.45f, 360}}));
            layer.AddState(name, clip);
        }
        return result;
    }();
    return controller;
}

// The position is relative to the parent and defaults to its origin. The new child is returned so
// that callers can chain a scale or hang further sprites below it.
GameObject& AddRendered(GameObject& parent, const std::string& name, const std::string& sprite, int order,
                        Engine::Vector3 position = {}) {
    GameObject& object =
        SceneBuilding::AddSprite(GameObject::Create(name, &parent), sprite, SortingLayers::LEVEL, order);
    object.GetTransform().SetLocalPosition(position);
    return object;
}

// One face sprite per display state; empty ones are filled by the view as it wakes.
struct Faces {
    // These are filled by position in braces, so the order of the fields is part of every caller:
    // accessible, blocked, selected, activated, activated and blocked. AddView copies the last
    // four into the view; the accessible sprite is what the face child starts with, and is given
    // to NewTile instead.
    std::string accessible, blocked, selected, activated, activatedBlocked;
};

// The same five names that FaceSet("Tile") would give, kept as a constant to serve as the default
// of IconTile.
const Faces kPlainFaces{"Tiles/TileAccessible", "Tiles/TileBlocked", "Tiles/TileSelected", "Tiles/TileActivated",
                        "Tiles/TileActivatedBlocked"};

// The prefix "BombTile" gives "Tiles/BombTileAccessible" through "Tiles/BombTileActivatedBlocked",
// so a new prefix needs pictures for all five states.
Faces FaceSet(const std::string& prefix) {
    return {"Tiles/" + prefix + "Accessible", "Tiles/" + prefix + "Blocked", "Tiles/" + prefix + "Selected",
            "Tiles/" + prefix + "Activated", "Tiles/" + prefix + "ActivatedBlocked"};
}

// The tile's root: sorting group, its face and icon (each when given) and its animator.
GameObject& NewTile(GameObject& tiles, const std::string& className, const std::string& face, const std::string& icon) {
    // The object is named after the tile class, and that name is how a template is told from its
    // siblings under the group.
    GameObject& tile = GameObject::Create(className, &tiles);
    // The group makes the tile sort as a unit, so the small order numbers rank sprites inside one
    // tile and do not mix with those of its neighbours.
    tile.AddComponent<Engine::SortingGroup>().sortingLayerName = SortingLayers::LEVEL;
    // An empty name creates no child at all, rather than a child without a picture. Tiles that
    // bring their own face or icon objects rely on this.
    if (!face.empty()) AddRendered(tile, TilesView::TileView::Parts::TILE_SET, face, FACE_ORDER);
    if (!icon.empty()) AddRendered(tile, TilesView::TileView::Parts::ICON, icon, ICON_ORDER, ICON_POSITION);
    tile.AddComponent<Engine::Animator>().SetController(TileAnimatorController());
    return tile;
}

// Attaches the view and overwrites its four state sprites, including with empty names. A builder
// that wants a different value for one of them has to set it after this call, as AddFloorTile
// does. The solve animation is the bare name of an effect from RegisterEffects.
template <typename View>
View& AddView(GameObject& tile, const Faces& faces, const std::string& solveAnimation = "TileSolveBurst") {
    auto& view = tile.AddComponent<View>();
    view.blockedTileSprite = faces.blocked;
    view.selectedTileSprite = faces.selected;
    view.activatedTileSprite = faces.activated;
    view.activatedBlockedTileSprite = faces.activatedBlocked;
    view.solveAnimation = solveAnimation;
    return view;
}

// Every icon tile starts with icon 00, whatever its class, so the template says nothing about the
// icon a tile finally shows. The view comes back typed, so that a builder can fill in the fields
// of its own kind.
template <typename View>
View& IconTile(GameObject& tiles, const std::string& className, const Faces& faces = kPlainFaces) {
    return AddView<View>(NewTile(tiles, className, faces.accessible, "Icons/IconSet01_00"), faces);
}

void AddKeyTile(GameObject& tiles) {
    auto& view = IconTile<TilesView::KeyTileView>(tiles, "KeyTile");
    // The key faces are additional fields; the selected and activated states still use the plain
    // faces that IconTile set.
    view.keyAccessibleTileSprite = "Tiles/KeyTileAccessible";
    view.keyBlockedTileSprite = "Tiles/KeyTileBlocked";
    view.keyDisappearAnimation = "KeyDisappear";
    GameObject& tile = view.GetGameObject();
    using Parts = TilesView::KeyTileView::Parts;
    AddRendered(tile, Parts::SQUIRREL_ICON, "Pictures/Squirrel", BADGE_ORDER, MARKER_POSITION)
        .GetTransform()
        .SetLocalScale({0.42f, 0.42f, 1});
    // The empty squirrel has exactly the place, size and order of the full one, so exchanging the
    // two doesn't shift the picture.
    AddRendered(tile, Parts::SQUIRREL_ICON_BACK, "Pictures/SquirrelEmpty", BADGE_ORDER, MARKER_POSITION)
        .GetTransform()
        .SetLocalScale({0.42f, 0.42f, 1});
    GameObject& key = AddRendered(tile, Parts::KEY_ICON, "Pictures/Key", BADGE_ORDER, BADGE_POSITION);
    key.GetTransform().SetLocalScale({0.4f, 0.4f, 1});
    key.SetActive(false);  // shown only on the clone that flies
}

void AddMovesChangerTile(GameObject& tiles) {
    auto& view = IconTile<TilesView::MovesChangerTileView>(tiles, "MovesChangerTile");
    // Each sign has its own accessible and blocked face, beside the plain faces already in the
    // view.
    view.plusTileSprite = "Tiles/PlusTileAccessible";
    view.plusBlockedTileSprite = "Tiles/PlusTileBlocked";
    view.minusTileSprite = "Tiles/MinusTileAccessible";
    view.minusBlockedTileSprite = "Tiles/MinusTileBlocked";
    GameObject& tile = view.GetGameObject();
    using Parts = TilesView::MovesChangerTileView::Parts;
    // The badge object has no sprite itself; it carries the position and the animator. The ring
    // below it stays at the local origin, because giving it the badge position again would put it
    // at (56, 76) instead of (28, 38).
    GameObject& badge = GameObject::Create(Parts::MOVES_MODIFIER, &tile);
    badge.GetTransform().SetLocalPosition(BADGE_POSITION);
    badge.AddComponent<Engine::Animator>().SetController(MovesModifierAnimatorController());
    AddRendered(badge, Parts::RING, "Tiles/BadgeRing", BADGE_ORDER);
    // Plus and minus share one spot and are drawn one order above the ring, so that whichever is
    // shown covers it.
    AddRendered(tile, Parts::PLUS, "Tiles/BadgePlus", BADGE_ORDER + 1, BADGE_POSITION);
    AddRendered(tile, Parts::MINUS, "Tiles/BadgeMinus", BADGE_ORDER + 1, BADGE_POSITION);
}

void AddIceTile(GameObject& tiles) {
    auto& view = IconTile<TilesView::IceTileView>(tiles, "IceTile");
    // A second effect beside the ordinary solve burst, which the view keeps from AddView's
    // default.
    view.iceTileSolveAnimation = "IceCrack";
    view.blockedLeftIceTileSprite = "Tiles/IceLeft";
    view.blockedRightIceTileSprite = "Tiles/IceRight";
    view.blockedOnBothSidesIceTileSprite = "Tiles/IceBoth";
    // The overlay starts with the picture for both sides; the view holds all three variants.
    AddRendered(view.GetGameObject(), TilesView::IceTileView::Parts::BLOCKED_ICON, "Tiles/IceBoth", OVERLAY_ORDER);
}

// Both multi tile classes get the sprite sets for two and for three times. The view type must
// offer both sets and name a blocked icon part, or this does not compile.
template <typename View>
void AddMultiTile(GameObject& tiles, const std::string& className) {
    auto& view = IconTile<View>(tiles, className);
    for (int times : {2, 3}) {
        const Faces faces = FaceSet("Multi" + std::to_string(times));
        auto& set = times == 2 ? view.blocked2Times : view.blocked3Times;
        // Filled by position, the crack picture first and then the five faces. The crack number is
        // one less than the count: 3 times takes "Tiles/Crack2" with the "Multi3" faces, and 2
        // times takes "Tiles/Crack1" with the "Multi2" faces.
        set = {"Tiles/Crack" + std::to_string(times - 1),
               faces.accessible,
               faces.blocked,
               faces.selected,
               faces.activated,
               faces.activatedBlocked};
    }
    AddRendered(view.GetGameObject(), View::Parts::BLOCKED_ICON, "", OVERLAY_ORDER);
}

// Creates one number picture for each count from 1 up, all on the same badge spot. A count of 3
// makes children ending in 1, 2 and 3; there is none for zero.
void AddCountStates(GameObject& tile, int count) {
    for (int i = 1; i <= count; ++i)
        AddRendered(tile, TilesView::LockTileView::Parts::REMAINING + std::to_string(i),
                    "Tiles/Count" + std::to_string(i), BADGE_ORDER, BADGE_POSITION);
}

void AddLockTile(GameObject& tiles) {
    GameObject& tile = NewTile(tiles, "LockTile", "Tiles/LockTileAccessible", "Pictures/Lock");
    using Parts = TilesView::LockTileView::Parts;
    AddRendered(tile, Parts::PET_ICON, "Pictures/Hamster", OVERLAY_ORDER, {-20, -28, 0})
        .GetTransform()
        .SetLocalScale({0.45f, 0.45f, 1});
    // The veil gets order 2 + 1 = 3, which puts it over the lock at 1 and the pet at 2.
    AddRendered(tile, Parts::BLOCKED, "Tiles/LockVeil", OVERLAY_ORDER + 1);
    AddRendered(tile, Parts::SOLVED, "Pictures/Unlocked", BADGE_ORDER, ICON_POSITION);
    // The number of children follows the model's limit, so raising that limit also calls for
    // another "Tiles/Count" picture.
    AddCountStates(tile, Game::Model::Tiles::LockTile::MAX_REMAINING);
    // The second entry is the blocked face. It repeats the accessible one, so the tile's face
    // doesn't change when it is blocked; the veil is a separate child.
    auto& view = AddView<TilesView::LockTileView>(tile, {"", "Tiles/LockTileAccessible", "", "", ""}, "LockSolve");
    (void)view;
}

void AddMultiBlockingTile(GameObject& tiles) {
    // Only state children: the stone's face per count, blocked and solved.
    using Parts = TilesView::MultiBlockingTileView::Parts;
    GameObject& tile = NewTile(tiles, "MultiBlockingTile", "", "");
    // Each remaining count is a complete child with face, number and stone, so switching one
    // object switches the whole look. The loop starts at 1, because nothing remaining is covered
    // by the solved child below.
    for (int i = 1; i <= Game::Model::Tiles::MultiBlockingTile::MAX_REMAINING; ++i) {
        GameObject& state =
            AddRendered(tile, Parts::REMAINING + std::to_string(i), "Tiles/StoneTileAccessible", FACE_ORDER);
        AddRendered(state, Parts::COUNT, "Tiles/Count" + std::to_string(i), BADGE_ORDER, BADGE_POSITION);
        // The state child sits at the tile's origin, so the usual icon and badge positions can be
        // used unchanged one level deeper.
        AddRendered(state, Parts::STONE, "Pictures/Rock", ICON_ORDER, ICON_POSITION)
            .GetTransform()
            .SetLocalScale({0.8f, 0.8f, 1});
    }
    GameObject& blocked = AddRendered(tile, Parts::BLOCKED, "Tiles/StoneTileBlocked", FACE_ORDER);
    AddRendered(blocked, Parts::STONE, "Pictures/RockEmpty", ICON_ORDER, ICON_POSITION)
        .GetTransform()
        .SetLocalScale({0.8f, 0.8f, 1});
    // The solved state is the bare face, without stone or number.
    AddRendered(tile, Parts::SOLVED, "Tiles/StoneTileAccessible", FACE_ORDER);
    AddView<TilesView::MultiBlockingTileView>(tile, {});
}

void AddSingleTile(GameObject& tiles) {
    GameObject& tile = NewTile(tiles, "SingleTile", "Tiles/SingleTileAccessible", "Pictures/MagicOrb");
    using Parts = TilesView::SingleTileView::Parts;
    AddRendered(tile, Parts::SPARCLE, "Tiles/Sparkle", OVERLAY_ORDER, {24, 30, 0});
    AddRendered(tile, Parts::COUNTER, "Tiles/Count1", BADGE_ORDER, BADGE_POSITION);
    // By position these are the blocked and the selected face. The selected one is borrowed from
    // the plain tiles, as this kind has no picture of its own for it.
    auto& view =
        AddView<TilesView::SingleTileView>(tile, {"", "Tiles/SingleTileBlocked", "Tiles/TileSelected", "", ""});
    view.blockedIconSprite = "Pictures/MagicOrbEmpty";
    // Has to match the name registered in RegisterEffects.
    view.switchBackAnimation = "SwitchBack";
}

// Star and bird tiles differ only in the item's picture. The tile gets no standard face or icon
// child; the background takes the face's order instead.
void AddFloorTile(GameObject& tiles, const std::string& className, const std::string& item) {
    using Parts = TilesView::StarFloorTileView::Parts;
    GameObject& tile = NewTile(tiles, className, "", "");
    AddRendered(tile, Parts::BACKGROUND, "Tiles/Floor", FACE_ORDER);
    // An object without a sprite that holds the idling picture and the sparkle, so that scaling it
    // for the appearance takes both along.
    GameObject& itemObject = GameObject::Create(Parts::ITEM, &tile);
    AddRendered(itemObject, Parts::FLOOR_TILE_IDLE, item, ICON_ORDER).GetTransform().SetLocalScale({0.7f, 0.7f, 1});
    AddRendered(itemObject, Parts::FLOOR_TILE_APPEAR, "Tiles/Sparkle", OVERLAY_ORDER);
    // The bubble has the highest order in this tile and therefore covers the item and its sparkle.
    AddRendered(tile, Parts::BUBBLE, "Tiles/Bubble", BADGE_ORDER);
    auto& view = AddView<TilesView::StarFloorTileView>(tile, {}, "FloorReveal");
    // Must come after AddView, which has just written an empty name into this field.
    view.activatedTileSprite = "Tiles/BubbleActivated";
}

void AddGhostTile(GameObject& tiles) {
    GameObject& tile = NewTile(tiles, "GhostTile", "Tiles/GhostFace", "");
    AddRendered(tile, TilesView::GhostTileView::Parts::ITEM, "Pictures/Fog", ICON_ORDER, ICON_POSITION)
        .GetTransform()
        .SetLocalScale({0.6f, 0.6f, 1});
    // Activated and activated while blocked use the same picture, so a ghost tile under a bomb's
    // aim looks alike in both cases.
    AddView<TilesView::GhostTileView>(tile, {"", "", "", "Tiles/TileActivated", "Tiles/TileActivated"});
}

void AddPreviewTile(GameObject& tiles) {
    // Only a face, with no icon or badge.
    GameObject& tile = NewTile(tiles, "PreviewTile", "Tiles/RainPreview", "");
    AddView<TilesView::PreviewTileView>(tile, {});
}

void AddViralSpawnTile(GameObject& tiles) {
    GameObject& tile = NewTile(tiles, "ViralSpawnTile", "Tiles/ViralTileAccessible", "");
    using Parts = TilesView::ViralSpawnTileView::Parts;
    AddRendered(tile, Parts::MARKS, "Tiles/ViralMarks", ICON_ORDER);
    // The eyes lie at x = -20 and x = 16, so their middle is at -2, the same shift to the left
    // that the face has in ICON_POSITION.
    AddRendered(tile, Parts::EYELID_LEFT, "Tiles/EyeOpen", OVERLAY_ORDER, {-20, 9, 0});
    AddRendered(tile, Parts::EYELID_RIGHT, "Tiles/EyeOpen", OVERLAY_ORDER, {16, 9, 0});
    auto& view = AddView<TilesView::ViralSpawnTileView>(tile, {"", "Tiles/ViralTileBlocked", "Tiles/ViralTileSelected",
                                                               "Tiles/TileActivated", "Tiles/TileActivatedBlocked"});
    // Lit while it shoots, until its next update.
    view.shootTileSprite = "Tiles/ViralTileActivated";
}

// The picture of a bomb or booster kind, from its class name without the suffix.
std::string KindPicture(const std::string& kind) {
    static const std::map<std::string, std::string> pictures = {
        {"Breaker", "Pictures/Breaker"},    {"Fixer", "Pictures/Fixer"},         {"Hammer", "Pictures/Hammer"},
        {"Horizontal", "Pictures/ArrowsH"}, {"Horizontal2", "Pictures/ArrowsH"}, {"Joker", "Pictures/Joker"},
        {"Magnet", "Pictures/Magnet"},      {"Moves", "Pictures/Footprints"},    {"Rain", "Pictures/Rain"},
        {"Switch", "Pictures/Switch"},      {"Time", "Pictures/ExtraTime"},      {"Vertical", "Pictures/ArrowsV"},
        {"Vertical2", "Pictures/ArrowsV"},
    };
    const auto it = pictures.find(kind);
    // A kind without an entry gets the general bomb picture instead of an error, so a forgotten
    // entry shows up only on screen.
    return it == pictures.end() ? "Pictures/Bomb" : it->second;
}

// A doubled kind shows its picture twice, side by side or stacked.
void AddKindPicture(GameObject& tile, const std::string& kind) {
    const std::string picture = KindPicture(kind);
    if (kind == "Horizontal2" || kind == "Vertical2") {
        // Two horizontal arrows are stacked and two vertical ones stand side by side, so the
        // copies never lie along their own direction.
        const bool horizontal = kind == "Horizontal2";
        for (int i = 0; i < 2; ++i) {
            // With the icon position (-2, 2), "Horizontal2" puts its pictures at y = -14 and y =
            // 18, both at x = -2. "Vertical2" puts them at x = -18 and x = 14, both at y = 2.
            const float offset = i == 0 ? -16.0f : 16.0f;
            const Engine::Vector3 position{ICON_POSITION.x + (horizontal ? 0 : offset),
                                           ICON_POSITION.y + (horizontal ? offset : 0), 0};
            AddRendered(tile, i == 0 ? "icons01_0" : "icons01_1", picture, ICON_ORDER, position)
                .GetTransform()
                .SetLocalScale({0.6f, 0.6f, 1});
        }
        return;
    }
    // A single picture is larger, 0.8 against 0.6, and takes the same child name as the first of a
    // pair.
    AddRendered(tile, "icons01_0", picture, ICON_ORDER, ICON_POSITION).GetTransform().SetLocalScale({0.8f, 0.8f, 1});
}

// The aiming pointer takes its bomb's colour, so the player reads the kind from the beam too.
Engine::Color PointerTint(const std::string& kind) {
    // Lists the same kinds as the table in KindPicture, so a new kind belongs in both. The four
    // directional kinds share one colour; a kind without an entry gets white.
    static const std::map<std::string, unsigned> tints{
        {"Horizontal", 0xFFB347}, {"Horizontal2", 0xFFB347}, {"Vertical", 0xFFB347}, {"Vertical2", 0xFFB347},
        {"Magnet", 0xFF6F91},     {"Breaker", 0xD9A066},     {"Fixer", 0x7FD1FF},    {"Switch", 0xC59BFF},
        {"Rain", 0x6FA8FF},       {"Moves", 0x8CE27A},       {"Time", 0x6FD3E0},     {"Hammer", 0xFFD45A},
        {"Joker", 0xFF8AD8}};
    const auto it = tints.find(kind);
    return SceneBuilding::Hex(it == tints.end() ? 0xFFFFFF : it->second);
}

void AddBombTile(GameObject& tiles, const std::string& className, const std::string& kind) {
    GameObject& tile = NewTile(tiles, className, "Tiles/BombTileAccessible", "");
    AddKindPicture(tile, kind);
    // The small bomb in the corner tells this tile from a booster tile of the same kind, which has
    // the same main picture but a sparkle there.
    AddRendered(tile, "Fuse", "Pictures/Bomb", BADGE_ORDER, BADGE_POSITION)
        .GetTransform()
        .SetLocalScale({0.3f, 0.3f, 1});
    // The bomb's final effect also replaces the default solve burst, so both fields name the same
    // effect.
    auto& view = AddView<TilesView::BombTileView>(tile, FaceSet("BombTile"), "BombFinalSolve");
    view.finalSolveAnimation = "BombFinalSolve";
    view.pointerTintColor = PointerTint(kind);
    view.throwSound = {"Audio/BombThrow"};
}

// Built like a bomb tile but without the pointer colour and throw sound, and it keeps the default
// solve burst.
void AddBoosterTile(GameObject& tiles, const std::string& className, const std::string& kind) {
    GameObject& tile = NewTile(tiles, className, "Tiles/BoosterTileAccessible", "");
    AddKindPicture(tile, kind);
    AddRendered(tile, "Glint", "Tiles/Sparkle", BADGE_ORDER, BADGE_POSITION);
    AddView<TilesView::BoosterTileView>(tile, FaceSet("BoosterTile"));
}

bool EndsWith(const std::string& text, const std::string& suffix) {
    // The length is tested first because the sizes are unsigned: for a text shorter than the
    // suffix, the subtraction would wrap around and compare would throw.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// One particle effect: a burst of sprites flying out, fading as they go.
void RegisterBurst(const std::string& name, const std::string& sprite, Engine::Color start, Engine::Color end,
                   int count, float speed, float size, float gravity = 0, float emissionRate = 0,
                   float duration = 0.3f) {
    // The effect is registered under the views' animation path plus its bare name, which is why
    // callers elsewhere give only the bare name. The function captures copies, so it can still run
    // after RegisterBurst has returned and the strings passed in are gone.
    Engine::ObjectTemplates::Register(std::string(Shared::View::BaseView::ANIMATIONS_PATH) + name,
                                      [=](GameObject& root) {
                                          auto& particles = root.AddComponent<Engine::ParticleSystem>();
                                          particles.sprite = sprite;
                                          auto& s = particles.Settings();
                                          s.duration = duration;
                                          s.lifetimeMin = 0.35f;
                                          s.lifetimeMax = 0.7f;
                                          // Particles leave at between half and full speed, so a
                                          // burst spreads out instead of forming a ring: 260 gives
                                          // 130 to 260. The size falls to three tenths over the
                                          // lifetime, from 22 to 6.6.
                                          s.speedMin = speed * 0.5f;
                                          s.speedMax = speed;
                                          s.sizeStart = size;
                                          s.sizeEnd = size * 0.3f;
                                          s.colorStart = start;
                                          s.colorEnd = end;
                                          s.gravity = gravity;
                                          s.emissionRate = emissionRate;
                                          // With a count of zero no burst is set, and the effect
                                          // lives on its emission rate alone.
                                          if (count > 0) s.bursts = {{0, count}};
                                          s.spawnRadius = 10;
                                          s.rotationSpeedMin = -180;
                                          s.rotationSpeedMax = 180;
                                          // A pure burst stays in world space once thrown out; an
                                          // effect with an emission rate is simulated relative to
                                          // its own object.
                                          s.worldSpace = emissionRate <= 0;
                                      });
}

}  // namespace

// Picks the builder by the exact class name and then falls back to the two suffixes, which cover
// all bomb and booster classes without naming them. A tile class that fits neither needs a line of
// its own here.
void TileTemplates::Add(GameObject& tiles, const std::string& className) {
    // IconTile returns the view, which is dropped here because Add returns nothing.
    if (className == "StandardTile") return void(IconTile<TilesView::StandardTileView>(tiles, className));
    if (className == "KeyTile") return AddKeyTile(tiles);
    if (className == "MovesChangerTile") return AddMovesChangerTile(tiles);
    if (className == "IceTile") return AddIceTile(tiles);
    if (className == "MultiTile") return AddMultiTile<TilesView::MultiTileView>(tiles, className);
    if (className == "Multi3Tile") return AddMultiTile<TilesView::Multi3TileView>(tiles, className);
    if (className == "LockTile") return AddLockTile(tiles);
    if (className == "MultiBlockingTile") return AddMultiBlockingTile(tiles);
    if (className == "SingleTile") return AddSingleTile(tiles);
    if (className == "FloorTile") return AddFloorTile(tiles, className, "Pictures/Star");
    if (className == "Floor2Tile") return AddFloorTile(tiles, className, "Pictures/Bird");
    if (className == "GhostTile") return AddGhostTile(tiles);
    if (className == "PreviewTile") return AddPreviewTile(tiles);
    if (className == "ViralSpawnTile") return AddViralSpawnTile(tiles);
    // The suffix has 8 letters, so "RainBombTile" leaves the kind "Rain", the key for picture and
    // colour. The booster suffix below has 11.
    if (EndsWith(className, "BombTile"))
        return AddBombTile(tiles, className, className.substr(0, className.size() - 8));
    if (EndsWith(className, "BoosterTile"))
        return AddBoosterTile(tiles, className, className.substr(0, className.size() - 11));
    // Since AddAll goes through every class, a new tile class without a template fails as soon as
    // the asset scene is built, not when the first such tile appears in a level.
    throw std::logic_error("No tile template for " + className);
}

void TileTemplates::AddAll(GameObject& tiles) {
    // Driven by the factory's own list, so templates and creatable classes can't drift apart.
    for (const auto& className : Game::Model::Tiles::TileFactory::classNames()) Add(tiles, className);
}

// Gives other code the file's private picture table, so a kind looks the same wherever it is
// drawn.
std::string TileTemplates::KindPictureOf(const std::string& kind) { return KindPicture(kind); }

void TileTemplates::AddTileControllers(GameObject& tilesControllers) {
    tilesControllers.AddComponent<Game::Controller::Tiles::IconTileController>().solveSound = {"Audio/Solve"};
    tilesControllers.AddComponent<Game::Controller::Tiles::KeyTileController>();
    tilesControllers.AddComponent<Game::Controller::Tiles::InstantBombTileController>();
    tilesControllers.AddComponent<Game::Controller::Tiles::HammerBombTileController>();
    tilesControllers.AddComponent<Game::Controller::Tiles::JokerBombTileController>();
    // The same joining that AddBombKind does, written out because these two were added by a plain
    // AddComponent.
    Game::Controller::ControllerSingletons::Join<Game::Controller::Tiles::HammerBombTileController>();
    Game::Controller::ControllerSingletons::Join<Game::Controller::Tiles::JokerBombTileController>();
    // One sound for the four directional bombs and the magnet.
    const Engine::AudioClip blast{"Audio/Blast"};
    AddBombKind<Game::Controller::Tiles::HorizontalBombTileController>(tilesControllers).blastSound = blast;
    AddBombKind<Game::Controller::Tiles::Horizontal2BombTileController>(tilesControllers).blastSound = blast;
    AddBombKind<Game::Controller::Tiles::VerticalBombTileController>(tilesControllers).blastSound = blast;
    AddBombKind<Game::Controller::Tiles::Vertical2BombTileController>(tilesControllers).blastSound = blast;
    AddBombKind<Game::Controller::Tiles::MagnetBombTileController>(tilesControllers).blastSound = blast;
    AddBombKind<Game::Controller::Tiles::FixerBombTileController>(tilesControllers);
    auto& switchBomb = AddBombKind<Game::Controller::Tiles::SwitchBombTileController>(tilesControllers);
    // This name, and the effect names set on the rain and viral controllers below, must equal
    // those in RegisterEffects.
    switchBomb.arrivalAnimation = "SwitchArrive";
    switchBomb.switchSound = {"Audio/Switch"};
    auto& rainBomb = AddBombKind<Game::Controller::Tiles::RainBombTileController>(tilesControllers);
    rainBomb.splashAnimation = "RainSplash";
    rainBomb.rainSound = {"Audio/Rain"};
    auto& breakerBomb = AddBombKind<Game::Controller::Tiles::BreakerBombTileController>(tilesControllers);
    // The breaker takes its names from constants in BreakerEffects, the class that also has its
    // own Register.
    breakerBomb.fireballAnimation = BreakerEffects::FIREBALL;
    breakerBomb.iceSolveAnimation = BreakerEffects::ICE_SOLVE;
    breakerBomb.fireballSound = {"Audio/Fireball"};
    auto& viral = tilesControllers.AddComponent<Game::Controller::Tiles::ViralSpawnTileController>();
    viral.viralInfectFlyAnimation = "ViralInfectFly";
    viral.viralInfectHitAnimation = "ViralInfectHit";
    viral.viralSpawnTileHitAnimation = "ViralSpawnTileHit";
    viral.viralSpawnResetAnimation = "ViralSpawnReset";
}

void TileTemplates::RegisterEffects() {
    // Each colour comes as a pair, opaque at the start and fully transparent at the end, so
    // particles fade away instead of vanishing at once.
    const Engine::Color gold{1, 0.86f, 0.35f, 1}, goldOut{1, 0.6f, 0.1f, 0};
    const Engine::Color stone{0.85f, 0.82f, 0.76f, 1}, stoneOut{0.5f, 0.46f, 0.4f, 0};
    const Engine::Color ice{0.85f, 0.95f, 1, 1}, iceOut{0.55f, 0.8f, 1, 0};
    const Engine::Color slime{0.55f, 1, 0.45f, 1}, slimeOut{0.2f, 0.7f, 0.2f, 0};
    const Engine::Color violet{0.85f, 0.6f, 1, 1}, violetOut{0.5f, 0.2f, 0.9f, 0};
    BreakerEffects::Register();
    // The numbers are count, top speed, size and then optional gravity, emission rate and
    // duration. Here 18 sparks fly at up to 260 with size 22 and no gravity.
    RegisterBurst("TileSolveBurst", "Particles/Spark", gold, goldOut, 18, 260, 22);
    RegisterBurst("LockSolve", "Particles/Spark", gold, goldOut, 24, 300, 26);
    // The negative gravity pulls the opposite way to that of the shards below.
    RegisterBurst("FloorReveal", "Pictures/Coin", gold, goldOut, 6, 160, 24, -200);
    RegisterBurst("Cracker1Explosion", "Effects/Shard", stone, stoneOut, 14, 260, 26, 500);
    RegisterBurst("Cracker2Explosion", "Effects/Shard", stone, stoneOut, 20, 300, 30, 500);
    RegisterBurst("IceCrack", "Effects/Shard", ice, iceOut, 16, 240, 26, 400);
    RegisterBurst("KeyDisappear", "Particles/Spark", gold, goldOut, 12, 140, 18, -60);
    RegisterBurst("SwitchBack", "Effects/Ring", violet, violetOut, 3, 30, 80);
    RegisterBurst("SwitchArrive", "Effects/SwitchSwirl", violet, violetOut, 4, 90, 46);
    RegisterBurst("RainSplash", "Effects/Droplet", {0.8f, 0.93f, 1, 1}, {0.35f, 0.65f, 1, 0}, 10, 220, 20, 600);
    RegisterBurst("BombFinalSolve", "Particles/Spark", {1, 0.7f, 0.3f, 1}, {0.9f, 0.2f, 0.05f, 0}, 40, 420, 30);
    // The one effect with no burst: it emits at a rate of 60 instead, which also makes it follow
    // its object as that moves.
    RegisterBurst("ViralInfectFly", "Effects/Goo", slime, slimeOut, 0, 20, 22, 0, 60, 0.3f);
    RegisterBurst("ViralInfectHit", "Effects/Goo", slime, slimeOut, 14, 200, 24);
    RegisterBurst("ViralSpawnTileHit", "Effects/Goo", slime, slimeOut, 18, 240, 26);
    RegisterBurst("ViralSpawnReset", "Effects/Ring", slime, slimeOut, 2, 20, 90);
}

}  // namespace Tavorin::Tessaro::Scenes
