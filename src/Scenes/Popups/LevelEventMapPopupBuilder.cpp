#include "Scenes/Popups/LevelEventMapPopupBuilder.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/UI/Button.h"
#include "Game/View/Hud/CharacterView.h"
#include "Main/View/LevelEventMapPopup/LevelEventMapButtonView.h"
#include "Main/View/LevelEventMapPopup/LevelEventMapPopupView.h"
#include "Main/View/LevelEventMapPopup/LevelEventMapStates.h"
#include "Scenes/Popups/Layouts/PopupLayouts.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/View/UI/ButtonSound.h"

namespace Tavorin::Tessaro::Scenes {

using Engine::AnimatedProperty;
using Engine::AnimationClip;
using Engine::AnimationCurve;
using Engine::GameObject;
using Engine::Vector2;
using MapView = Main::View::LevelEventMapPopup::LevelEventMapPopupView;
using ButtonView = Main::View::LevelEventMapPopup::LevelEventMapButtonView;
using States = Main::View::LevelEventMapPopup::LevelEventMapStates;

namespace {

constexpr float kPanelHeight = 1560;
// The path from the start (0) up to the finish (9), winding from side to side over the panel
// and kept below the title's ribbon. Each stop leaves room towards the middle for the fox.
constexpr std::array<Vector2, 10> kStops{{{-300, -650},
                                          {300, -515},
                                          {-320, -380},
                                          {290, -245},
                                          {-300, -110},
                                          {310, 25},
                                          {-290, 160},
                                          {300, 295},
                                          {-310, 430},
                                          {300, 560}}};
// The two gift boxes on the way, up the side before levels 4 and 7; the last gift waits at the finish.
constexpr Vector2 kGift1{330, -110};
constexpr Vector2 kGift2{-300, 295};
// The fox stands beside a stop, towards the middle, so it never hides a level's number; at
// the finish a little lower, so its balloons stay clear of the title.
constexpr float kFoxBeside = 175;
constexpr Vector2 kFoxAtFinish{-200, -80};
constexpr const char* kFoxPath = "MapLevels/Character";

Vector2 Stop(int n) { return kStops[static_cast<std::size_t>(n)]; }
Vector2 GiftBefore(int n) { return n == 4 ? kGift1 : n == 7 ? kGift2 : Stop(9); }
Vector2 Beside(Vector2 at) { return {at.x + (at.x < 0 ? kFoxBeside : -kFoxBeside), at.y}; }
Vector2 FoxAtStop(int n) { return n == 9 ? Vector2{Stop(9).x + kFoxAtFinish.x, Stop(9).y + kFoxAtFinish.y} : Beside(Stop(n)); }
// Where the fox opens the gift before level n (9: the finish's).
Vector2 FoxAtGift(int n) { return n == 9 ? FoxAtStop(9) : Beside(GiftBefore(n)); }

// The fox going straight from `start` to `end`.
std::shared_ptr<AnimationClip> Walk(const std::string& name, Vector2 start, Vector2 end, float seconds) {
    auto clip = std::make_shared<AnimationClip>(name, seconds);
    clip->AddTrack(kFoxPath, AnimatedProperty::LocalPositionX, AnimationCurve::Smooth({{0, start.x}, {seconds, end.x}}));
    clip->AddTrack(kFoxPath, AnimatedProperty::LocalPositionY, AnimationCurve::Smooth({{0, start.y}, {seconds, end.y}}));
    return clip;
}

std::shared_ptr<Engine::AnimatorController> MapAnimations() {
    std::vector<std::shared_ptr<AnimationClip>> clips;
    // The intro: the start lights up and the fox appears on it.
    auto intro = Walk(States::INTRO, FoxAtStop(0), FoxAtStop(0), 1.2f);
    intro->AddTrack("MapLevels/IntroEffects", AnimatedProperty::ScaleUniform,
                    AnimationCurve::Smooth({{0, 0}, {0.6f, 1.3f}, {1.2f, 1}}));
    intro->AddTrack("MapLevels/IntroEffects", AnimatedProperty::Alpha, AnimationCurve::Linear({{0, 0}, {0.4f, 1}, {1.2f, 1}}));
    intro->AddTrack(kFoxPath, AnimatedProperty::ScaleUniform, AnimationCurve::Smooth({{0, 0}, {0.8f, 1.1f}, {1.2f, 1}}));
    clips.push_back(intro);
    for (int n = 1; n <= 9; ++n) clips.push_back(Walk(States::Walk(n), FoxAtStop(n - 1), FoxAtStop(n), 0.8f));
    for (const int n : {4, 7, 9}) {
        clips.push_back(Walk(States::ToGift(n), FoxAtStop(n - 1), FoxAtGift(n), 0.7f));
        if (n < 9) clips.push_back(Walk(States::FromGift(n), FoxAtGift(n), FoxAtStop(n), 0.7f));
    }
    for (int n = 2; n <= 9; ++n) clips.push_back(Walk(States::Back(n), FoxAtStop(n), FoxAtStop(0), 1.0f));
    auto finish = Walk(States::FINISH, FoxAtStop(9), FoxAtStop(9), 1.0f);
    finish->AddTrack("MapLevels/Finish", AnimatedProperty::ScaleUniform,
                     AnimationCurve::Smooth({{0, 1}, {0.5f, 1.35f}, {1.0f, 1}}));
    clips.push_back(finish);
    // Each state holds its last frame: the fox stays where its walk ended.
    auto controller = std::make_shared<Engine::AnimatorController>();
    auto& layer = controller->AddLayer(Engine::AnimatorController::BaseLayer);
    layer.AddState("Idle", nullptr);
    for (const auto& clip : clips) layer.AddState(clip->name, clip);
    return controller;
}

std::shared_ptr<Engine::AnimatorController> FoxAnimations() {
    // A squash, a stretch up and back: the layout places the rig, so the hop is in its scale.
    auto jump = std::make_shared<AnimationClip>(States::FOX_JUMP, 0.4f);
    jump->AddTrack("", AnimatedProperty::ScaleY,
                   AnimationCurve::Smooth({{0, 1}, {0.06f, 0.84f}, {0.2f, 1.14f}, {0.4f, 1}}));
    jump->AddTrack("", AnimatedProperty::ScaleX, AnimationCurve::Smooth({{0, 1}, {0.06f, 1.1f}, {0.2f, 0.94f}, {0.4f, 1}}));
    auto controller = std::make_shared<Engine::AnimatorController>();
    auto& layer = controller->AddLayer(Engine::AnimatorController::BaseLayer);
    layer.AddState("Idle", nullptr);
    Engine::AnimatorTransition back;
    back.to = "Idle";
    back.hasExitTime = true;
    layer.AddState(jump->name, jump).AddTransition(back);
    return controller;
}

// Stepping stones from one stop to the next.
void AddPath(GameObject& path, Vector2 from, Vector2 to, int dots) {
    for (int i = 1; i < dots; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(dots);
        GameObject& dot = SceneBuilding::AddUi(path, "Dot", {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t},
                                               {48, 38});
        SceneBuilding::AddImage(dot, "LevelEvent/Stone", Engine::Image::Type::Simple).raycastTarget = false;
    }
}

void AddLevelButton(GameObject& levels, int n) {
    using Parts = ButtonView::Parts;
    GameObject& level = SceneBuilding::AddUi(levels, Parts::NAME_PREFIX + std::to_string(n), Stop(n), {150, 150});
    GameObject& look = SceneBuilding::AddStretchedUi(level, Parts::LEVEL_BUTTON);
    GameObject& locked = SceneBuilding::AddStretchedUi(look, Parts::LOCKED);
    SceneBuilding::AddImage(locked, "UI/ButtonBlue", Engine::Image::Type::Sliced).color = SceneBuilding::Hex(0xA8A8B8);
    PopupLayouts::AddPicture(locked, "Lock", "Pictures/Lock", {0, -38}, {56, 56});
    GameObject& solved = SceneBuilding::AddStretchedUi(look, Parts::SOLVED);
    SceneBuilding::AddImage(solved, "UI/ButtonGreen", Engine::Image::Type::Sliced);
    PopupLayouts::AddPicture(solved, "Check", "Hud/Check", {0, 0}, {96, 96});
    GameObject& current = SceneBuilding::AddStretchedUi(look, Parts::CURRENT);
    SceneBuilding::AddImage(current, "UI/ButtonOrange", Engine::Image::Type::Sliced);
    current.AddComponent<Engine::Button>();
    current.AddComponent<Shared::View::UI::ButtonSound>();
    GameObject& number = SceneBuilding::AddUi(level, Parts::LEVEL_NUMBER, {0, 8}, {120, 90});
    SceneBuilding::AddLabel(number, std::to_string(n), 64, SceneBuilding::Hex(0xFFFFFF), true).wrap = false;
    level.AddComponent<ButtonView>();
}

// The fox, with a balloon for each unit of level-event energy: the parts' endings say at which
// counts they show (see CharacterView). The walks move the plain "Character"; the fox, a UI
// part below it, is placed where it stands by the map popup.
void AddFox(GameObject& levels) {
    using Parts = MapView::Parts;
    GameObject& character = GameObject::Create(Parts::CHARACTER, &levels);
    const Vector2 at = FoxAtStop(1);
    character.GetTransform().SetLocalPosition({at.x, at.y, 0});
    // The rectangle is the fox's body; its balloons rise above it.
    GameObject& fox = SceneBuilding::AddUi(character, Parts::FOX, at, {150, 150});
    GameObject& rig = SceneBuilding::AddStretchedUi(fox, Parts::FOX_RIG);
    const std::array<std::pair<const char*, Vector2>, 3> balloons{
        {{"BalloonLeft_123", {-70, 110}}, {"BalloonMiddle_23", {0, 140}}, {"BalloonRight_3", {70, 110}}}};
    for (const auto& [name, at] : balloons) PopupLayouts::AddPicture(rig, name, "Pictures/Balloon", at, {80, 80});
    PopupLayouts::AddPicture(rig, "Body", "Pictures/BoosterFox", {0, 0}, {150, 150});
    rig.AddComponent<Engine::Animator>().SetController(FoxAnimations());
    fox.AddComponent<Game::View::Hud::CharacterView>();
}

}  // namespace

void LevelEventMapPopupBuilder::Build(GameObject& popupManager) {
    using Parts = MapView::Parts;
    SceneBuilding::AddPopup<MapView>(popupManager, "LevelEventMapPopup", [](GameObject& content) {
        PopupLayouts::AddPanel(content, {960, kPanelHeight});
        PopupLayouts::AddTitle(content, "Level Event", kPanelHeight);
        GameObject& levels = SceneBuilding::AddStretchedUi(content, Parts::MAP_LEVELS);
        // The meadow fills the panel below the title's ribbon, behind everything on the map.
        PopupLayouts::AddPicture(levels, "Meadow", "LevelEvent/Meadow", {0, -45}, {900, 1410})
            .GetComponent<Engine::Image>()
            ->preserveAspect = false;
        GameObject& path = SceneBuilding::AddStretchedUi(levels, "Path");
        for (int n = 1; n <= 9; ++n) {
            const bool giftOnTheWay = n == 4 || n == 7;
            if (giftOnTheWay) {
                AddPath(path, Stop(n - 1), GiftBefore(n), 4);
                AddPath(path, GiftBefore(n), Stop(n), 4);
            } else {
                AddPath(path, Stop(n - 1), Stop(n), 6);
            }
        }
        PopupLayouts::AddPicture(levels, "Start", "LevelEvent/StartFlag", Stop(0), {130, 130});
        PopupLayouts::AddPicture(levels, "Finish", "Pictures/Gift", Stop(9), {170, 170});
        PopupLayouts::AddPicture(levels, Parts::GIFT1, "Pictures/Gift", kGift1, {120, 120});
        PopupLayouts::AddPicture(levels, Parts::GIFT2, "Pictures/Gift", kGift2, {120, 120});
        for (int n = 1; n <= 8; ++n) AddLevelButton(levels, n);
        GameObject& effects = SceneBuilding::AddUi(levels, Parts::INTRO_EFFECTS, Stop(0), {300, 300});
        for (int i = 0; i < 6; ++i) {
            const float angle = static_cast<float>(i) * 1.0472f;
            PopupLayouts::AddPicture(effects, "Spark", "Pictures/Star", {110 * std::cos(angle), 110 * std::sin(angle)},
                                     {60, 60});
        }
        effects.SetActive(false);
        AddFox(levels);

        GameObject& info = SceneBuilding::AddUi(content, Parts::INFO, {-390, kPanelHeight / 2 - 40}, {110, 110});
        SceneBuilding::AddImage(info, "UI/ButtonBlue", Engine::Image::Type::Sliced);
        info.AddComponent<Engine::Button>();
        info.AddComponent<Shared::View::UI::ButtonSound>();
        SceneBuilding::AddLabel(SceneBuilding::AddStretchedUi(info, "Text"), "i", 64, SceneBuilding::Hex(0xFFFFFF), true);
        SceneBuilding::AddCloseButton(content, {410, kPanelHeight / 2 - 40});
        content.AddComponent<Engine::Animator>().SetController(MapAnimations());
    });
}

}  // namespace Tavorin::Tessaro::Scenes
