/*
 * Builds the bomb-mode UI in code: named child objects with images and labels, then the view
 * components that sit on top of them. Build registers the beam-arrival effect, then hangs the
 * booster slot and the bottom panel under the safe area. Most child names come from constants of
 * the view classes, and the tray's clips address the tray by a path made of the same constants, so
 * names, parenting and clip paths have to change together. Sibling order matters too, because
 * later UI siblings draw over earlier ones and take the taps first.
 */
#include "Scenes/Level/BombPanelScenes.h"

#include <memory>
#include <string>

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Rendering/RectTransform.h"
#include "Engine/Rendering/SortingGroup.h"
#include "Engine/Scene/ObjectTemplates.h"
#include "Engine/UI/Button.h"
#include "Game/Controller/BoosterController.h"
#include "Game/View/Bombs/LevelBoosterContainerView.h"
#include "Game/View/Bombs/LevelBoosterView.h"
#include "Game/View/Bombs/LevelBottomPanelView.h"
#include "Game/View/Bombs/LevelPowerUpButtonView.h"
#include "Scenes/Level/TileTemplates.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/Model/EnumUtil.h"
#include "Shared/View/BaseView.h"
#include "Shared/View/SortingLayers.h"
#include "Shared/View/UI/SkewedImage.h"

namespace Tavorin::Tessaro::Scenes {

namespace {

using Engine::AnimatedProperty;
using Engine::AnimationCurve;
using Engine::GameObject;
using Engine::Vector2;
using Game::View::Bombs::LevelBottomPanelView;
using Shared::View::SortingLayers;

// The panel sits on the bottom edge; the slot above it on the left.
constexpr float kPanelY = 130;
constexpr float kSlotX = -170;
// With a slot 160 high centred here, its lower edge is at 320 - 80 = 240, just above the panel's
// upper edge at 130 + 100 = 230.
constexpr float kSlotY = 320;

// The size is a box to fit into, not the final shape: preserveAspect keeps the sprite's
// proportions inside it.
GameObject& Picture(GameObject& parent, const std::string& name, Vector2 position, Vector2 size,
                    const std::string& sprite) {
    GameObject& object = SceneBuilding::AddUi(parent, name, position, size);
    SceneBuilding::AddImage(object, sprite).preserveAspect = true;
    return object;
}

Engine::TextLabel& Label(GameObject& parent, const std::string& name, Vector2 position, Vector2 size, float fontSize) {
    return SceneBuilding::AddLabel(SceneBuilding::AddUi(parent, name, position, size), "", fontSize,
                                   SceneBuilding::Hex(0xFFFFFF), true);
}

// Equal minimum and maximum anchors keep the object at its own fixed size instead of stretching it
// with the parent, and make its position count from the middle of the parent's bottom edge. The
// object must already have a RectTransform, as one made by AddUi does here; the pointer is
// dereferenced unchecked.
void BottomAnchored(GameObject& object) {
    auto& rect = *object.GetComponent<Engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.5f, 0};
}

// "HammerPowerUpButton" and "JokerPowerUpButton": the round button, the owned count on a
// badge, or a "+" when none is owned.
void AddPowerUpButton(GameObject& content, const std::string& type, const std::string& picture, float x) {
    GameObject& object = SceneBuilding::AddUi(content, type + Game::View::Bombs::LevelPowerUpButtonView::NAME_SUFFIX,
                                              {x, 0}, {150, 150});
    object.AddComponent<Engine::Button>();
    using ButtonParts = Game::View::Bombs::LevelPowerUpButtonView::Parts;
    GameObject& button = SceneBuilding::AddStretchedUi(object, ButtonParts::BUTTON);
    SceneBuilding::AddImage(button, "Bombs/PowerUpButton");
    Picture(button, "Picture", {0, 4}, {100, 100}, picture);
    // The counter and the "+" below share the same corner at {50, -50}, so they are meant to be
    // shown one at a time.
    GameObject& counter = SceneBuilding::AddUi(button, ButtonParts::COUNTER_HOLDER, {50, -50}, {64, 52});
    SceneBuilding::AddImage(counter, "UI/Badge", Engine::Image::Type::Sliced);
    Label(counter, ButtonParts::COUNTER, {0, 0}, {64, 52}, 34);
    Picture(button, ButtonParts::ADD_HOLDER, {50, -50}, {56, 56}, "Bombs/Plus");
    object.AddComponent<Game::View::Bombs::LevelPowerUpButtonView>();
}

void AddRoundButton(GameObject& parent, const std::string& name, Vector2 position, float size,
                    const std::string& sprite) {
    GameObject& button = Picture(parent, name, position, {size, size}, sprite);
    button.AddComponent<Engine::Button>();
}

// The tray's clips: it rises in, and sinks away again; the end clip reports its end.
std::shared_ptr<Engine::AnimatorController> BombModeController() {
    // The tray starts 220 below its resting height, overshoots it by 8 at 0.3 s and settles at
    // 0.35 s, which is also the clip's length.
    auto start = std::make_shared<Engine::AnimationClip>(LevelBottomPanelView::START_STATE, 0.35f);
    using Parts = LevelBottomPanelView::Parts;
    // Track paths start at the object that carries the animator, here the panel's root, so this
    // must spell out the real parenting: content first, then the tray. Moving or renaming either
    // object without changing the path leaves the tracks without their target.
    const std::string trayPath = std::string(Parts::CONTENT) + "/" + Parts::BOMB_MODE;
    start->AddTrack(trayPath, AnimatedProperty::LocalPositionY,
                    AnimationCurve::Smooth({{0, -220}, {0.3f, 8}, {0.35f, 0}}));
    // Fires at the top of the overshoot, 0.05 s before the tray comes to rest.
    start->AddEvent(0.3f, "PlaceBoosterToFrontLayer");
    auto end = std::make_shared<Engine::AnimationClip>(LevelBottomPanelView::END_STATE, 0.4f);
    end->AddTrack(trayPath, AnimatedProperty::LocalPositionY, AnimationCurve::Smooth({{0, 0}, {0.4f, -220}}));
    // The event time equals the clip's length, so that it reports a tray that is fully down.
    // Change the two together, along with the last key of the track.
    end->AddEvent(0.4f, "BombModeEndAnimationClipFinished");
    auto controller = std::make_shared<Engine::AnimatorController>();
    auto& layer = controller->AddLayer(Engine::AnimatorController::BaseLayer);
    // Idle has no clip, so this state moves nothing; the tray's two clips are separate states
    // under the names the view class defines.
    layer.AddState("Idle", nullptr);
    layer.AddState(start->name, start);
    layer.AddState(end->name, end);
    return controller;
}

void BuildBombMode(GameObject& content) {
    using Parts = LevelBottomPanelView::Parts;
    GameObject& mode = SceneBuilding::AddUi(content, Parts::BOMB_MODE, {0, 40}, {540, 260});
    GameObject& panel = SceneBuilding::AddStretchedUi(mode, Parts::PANEL);
    Picture(panel, Parts::ACTIVE_BACKGROUND, {0, 10}, {300, 300}, "Bombs/HolderGlow");
    GameObject& pointer = SceneBuilding::AddUi(panel, Parts::BOMB_POINTER, {0, 40}, {70, 1});
    auto& pointerRect = *pointer.GetComponent<Engine::RectTransform>();
    // The pivot at the bottom middle keeps the pointer's foot in place when its height or rotation
    // changes. It is built only 1 high, so its length has to be set later.
    pointerRect.pivot = {0.5f, 0};
    pointer.AddComponent<Shared::View::UI::SkewedImage>().sprite = "Bombs/Pointer";
    Picture(panel, Parts::TARGET, {0, 300}, {120, 120}, "Bombs/TargetRing");
    // Wide enough to cover the power-up buttons, which sit idle under the tray.
    GameObject& back = SceneBuilding::AddUi(mode, "TrayBack", {0, -45}, {700, 170});
    // At 700 wide the back reaches from -350 to 350. The power-up buttons, 150 wide and centred at
    // 90 and 260, span 15 to 335, so both lie within it sideways. Slicing stretches the middle of
    // the sprite and leaves its corners undistorted.
    SceneBuilding::AddImage(back, "Bombs/TrayBack", Engine::Image::Type::Sliced);
    GameObject& holder = SceneBuilding::AddUi(mode, Parts::ANIMATED_BOOSTER_HOLDER, {-240, -35}, {120, 120});
    // The sorting group makes whatever is put into the holder sort as one unit on the panel's
    // layer, so its parts can't interleave with other things drawn there.
    holder.AddComponent<Engine::SortingGroup>().sortingLayerName = SortingLayers::GAME_PANEL;
    SceneBuilding::AddUi(mode, Parts::BOMB_HOLDER, {0, -15}, {100, 100});
    GameObject& textModule = SceneBuilding::AddUi(mode, Parts::TEXT_MODULE, {0, 90}, {360, 80});
    SceneBuilding::AddImage(SceneBuilding::AddStretchedUi(textModule, "Ribbon"), "Bombs/NameRibbon");
    Label(textModule, Parts::TEXT, {0, 4}, {300, 60}, 34);
    // The activate and cancel buttons share this parent, so both can be shown or hidden with one
    // switch.
    GameObject& normal = SceneBuilding::AddStretchedUi(mode, Parts::NORMAL_CONTENT);
    AddRoundButton(normal, Parts::ACTIVATE_BUTTON, {220, -45}, 120, "Bombs/ActivateButton");
    AddRoundButton(normal, Parts::CANCEL_BUTTON, {290, 60}, 70, "Bombs/CancelButton");
}

void BuildBottomPanel(GameObject& safeArea) {
    GameObject& root = SceneBuilding::AddUi(safeArea, "LevelBottomPanel", {0, kPanelY}, {540, 200});
    BottomAnchored(root);
    using Parts = LevelBottomPanelView::Parts;
    GameObject& content = SceneBuilding::AddStretchedUi(root, Parts::CONTENT);
    GameObject& cover = SceneBuilding::AddStretchedUi(content, Parts::LEVEL_COVER);
    // A black tint at 35% opacity. As the first child of the content it lies behind the buttons
    // and the tray built after it.
    SceneBuilding::AddImage(cover, "").color = {0, 0, 0, 0.35f};
    // 170 apart, so the two 150-wide buttons stand side by side with a gap once both show.
    AddPowerUpButton(content, "Hammer", "Pictures/Hammer", 90);
    AddPowerUpButton(content, "Joker", "Pictures/Joker", 260);
    // The tray comes after the power-up buttons, so while a bomb is aimed its activate button
    // lies over them and takes the taps there.
    BuildBombMode(content);
    AddRoundButton(content, Parts::FAKE_SOLVE_BUTTON, {-230, -60}, 60, "Bombs/ActivateButton");
    AddRoundButton(content, Parts::CUSTOM_DEBUG_BUTTON, {-160, -60}, 60, "Bombs/PowerUpButton");
    Label(content, Parts::FPS_TEXT, {-230, 60}, {100, 40}, 24);
    // The animator goes on the root beside the view, not on the content, because the clip paths
    // begin with the content's name.
    root.AddComponent<Engine::Animator>().SetController(BombModeController());
    root.AddComponent<LevelBottomPanelView>();
}

// The slot's template: frame, character holder, bomb, counter badge and the hidden beam.
void BuildBoosterContainer(GameObject& safeArea) {
    // The container has no size of its own: it is just the point the slot is centred on.
    GameObject& container = SceneBuilding::AddUi(safeArea, "LevelBoosterContainer", {kSlotX, kSlotY}, {0, 0});
    BottomAnchored(container);
    GameObject& slot = SceneBuilding::AddUi(container, "BoosterTemplate", {0, 0}, {160, 160});
    SceneBuilding::AddImage(SceneBuilding::AddStretchedUi(slot, Game::View::Bombs::LevelBoosterView::FRAME),
                            "Bombs/SlotFrame");
    GameObject& holder =
        SceneBuilding::AddUi(slot, Game::View::Bombs::LevelBoosterView::ANIMATED_BOOSTER_HOLDER, {0, 10}, {120, 120});
    holder.AddComponent<Engine::SortingGroup>().sortingLayerName = SortingLayers::GAME_PANEL;
    // The bomb and its count sit on the character's corners, drawn over it.
    const auto overCharacter = [](GameObject& object) {
        // The character's holder sorts on this same layer, so the order of 1 is what lifts these
        // parts in front of it. Sibling order alone would not decide it against a sorting group.
        SceneBuilding::AddCanvas(object, SortingLayers::GAME_PANEL, 1);
    };
    overCharacter(Picture(slot, Game::View::Bombs::LevelBoosterView::BOMB, {56, 56}, {64, 64}, "Pictures/Bomb"));
    GameObject& counter = SceneBuilding::AddUi(slot, Game::View::Bombs::LevelBoosterView::COUNTER, {56, -56}, {60, 50});
    overCharacter(counter);
    SceneBuilding::AddImage(counter, "UI/Badge", Engine::Image::Type::Sliced);
    Label(counter, "Text", {0, 0}, {60, 50}, 32);
    GameObject& beams = SceneBuilding::AddUi(slot, Game::View::Bombs::LevelBoosterView::BEAM_HOLDER, {0, 0}, {0, 0});
    SceneBuilding::AddSprite(GameObject::Create(Game::View::Bombs::LevelBoosterView::BEAM, &beams), "Bombs/Beam", SortingLayers::LEVEL_EFFECTS, 5);
    auto& view = slot.AddComponent<Game::View::Bombs::LevelBoosterView>();
    // Fills the table for each value of the enum, keyed by the value's name as text, so a new
    // booster gets its entry without a change here, provided TileTemplates knows a picture for
    // that name.
    for (const auto booster : Shared::Model::EnumUtil::GetValues<Game::Model::Boosters::BoosterName>()) {
        const std::string kind = Shared::Model::EnumUtil::Name(booster);
        view.bombSprites[kind] = TileTemplates::KindPictureOf(kind);
    }
    container.AddComponent<Game::View::Bombs::LevelBoosterContainerView>();
}

}  // namespace

void BombPanelScenes::Build(GameObject& safeArea) {
    // The beam's arrival on its tile: a burst that swells and fades.
    Engine::ObjectTemplates::Register(
        std::string(Shared::View::BaseView::ANIMATIONS_PATH) + Game::Controller::BoosterController::BEAM_ARRIVAL_EFFECT,
        [](GameObject& root) {
            SceneBuilding::AddSprite(GameObject::Create("Burst", &root), "Bombs/BeamBurst",
                                     SortingLayers::LEVEL_EFFECTS, 0);
            // Growth and fade both last the full 0.6 s, so the burst reaches its largest size,
            // 1.6, just as it becomes invisible. The track path "Burst" is the name of the child
            // made above.
            auto clip = std::make_shared<Engine::AnimationClip>("Pop", 0.6f);
            clip->AddTrack("Burst", AnimatedProperty::ScaleUniform, AnimationCurve::Smooth({{0, 0.4f}, {0.6f, 1.6f}}));
            clip->AddTrack("Burst", AnimatedProperty::Alpha, AnimationCurve::Linear({{0, 1}, {0.6f, 0}}));
            auto controller = std::make_shared<Engine::AnimatorController>();
            controller->AddLayer(Engine::AnimatorController::BaseLayer).AddState("Pop", clip);
            root.AddComponent<Engine::Animator>().SetController(controller);
        });
    BuildBoosterContainer(safeArea);
    BuildBottomPanel(safeArea);
}

}  // namespace Tavorin::Tessaro::Scenes
