/*
 * Builds the level's HUD in code: the top panel with its three counter modes, the pause button,
 * the goal panel, the bomb panels, the start, win and reshuffle animations, and the booster
 * characters. Build registers the effect templates first, since the goal controller looks one of
 * them up at the end, then adds the panels under the safe area and the animations on a canvas of
 * their own above them. Clips reach their targets by child path, where an empty path means the
 * animated object itself, so renaming or reparenting a child also means changing its clips.
 * AddCharacters and CharacterSprites are separate entry points that share the same pictures.
 */
#include "Scenes/Level/HudScenes.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Rendering/SafeArea.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Scene/ObjectTemplates.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Game/Controller/GoalController.h"
#include "Game/Model/Boosters/BoosterName.h"
#include "Game/View/Hud/AnimationsView.h"
#include "Game/View/Hud/CharacterView.h"
#include "Game/View/Hud/GameStartBanner.h"
#include "Game/View/Hud/LevelFreePairsCounterView.h"
#include "Game/View/Hud/LevelGoalContainerView.h"
#include "Game/View/Hud/LevelGoalView.h"
#include "Game/View/Hud/LevelMovesCounterView.h"
#include "Game/View/Hud/LevelTimerView.h"
#include "Game/View/Hud/LevelPauseButtonView.h"
#include "Game/View/Hud/LevelTopPanelView.h"
#include "Game/View/Hud/PowerUpStartAnimationView.h"
#include "Game/View/Hud/WinPresentation.h"
#include "Main/View/PlayPopupBase/PlayMagicOrbsPowerUpView.h"
#include "Scenes/Level/BombPanelScenes.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/Model/EnumUtil.h"
#include "Shared/Model/Localizations/L10n.h"
#include "Shared/View/BaseView.h"
#include "Shared/View/SortingLayers.h"

namespace Tavorin::Tessaro::Scenes {

using Engine::AnimatedProperty;
using Engine::AnimationCurve;
using Engine::GameObject;
using Engine::Vector2;
using Shared::Model::Localizations::L10n;
using Shared::View::SortingLayers;

namespace {

constexpr unsigned kWhite = 0xFFFFFF;
constexpr unsigned kInk = 0x4A2C12;
// The top panel hangs below the currencies strip; the goal panel below it.
constexpr float kTopPanelY = -230;
// Both offsets count down from the top edge. The top panel is 112 high, so it ends at -230 - 56 =
// -286; the goals are 140 high and begin at -370 + 70 = -300, which leaves a gap of 14.
constexpr float kGoalPanelY = -370;
// Held in one constant because RegisterTemplates registers the effect under this path and Build
// finds it by the same path.
const std::string kSolveEffect = std::string(Shared::View::BaseView::ANIMATIONS_PATH) + "GoalSolve";

// The sprite is fitted into the given box with its proportions kept, so it may fill less than the
// full size.
GameObject& Picture(GameObject& parent, const std::string& name, Vector2 position, Vector2 size,
                    const std::string& sprite) {
    GameObject& object = SceneBuilding::AddUi(parent, name, position, size);
    SceneBuilding::AddImage(object, sprite).preserveAspect = true;
    return object;
}

Engine::TextLabel& Label(GameObject& parent, const std::string& name, Vector2 position, Vector2 size,
                         const std::string& text, float fontSize, unsigned colour = kWhite) {
    return SceneBuilding::AddLabel(SceneBuilding::AddUi(parent, name, position, size), text, fontSize,
                                   SceneBuilding::Hex(colour), true);
}

// A sprite on its own object (no UI rectangle), so it can fly anywhere over the board.
GameObject& Sprite(GameObject& parent, const std::string& name, const std::string& sprite, const char* layer,
                   int order) {
    return SceneBuilding::AddSprite(GameObject::Create(name, &parent), sprite, layer, order);
}

// A banner that pops in, holds and fades: scale on `part`, alpha on the whole animation.
std::shared_ptr<Engine::AnimationClip> PopClip(const std::string& name, float length, const std::string& part) {
    // The length must be more than 0.45 s, or the key at length - 0.3 would no longer come after
    // the one at 0.15 and the keys would run out of order. The shortest in use is 1.2 s. With 2.4
    // s, for example, the banner is opaque from 0.15 to 2.1 s and gone at 2.4 s.
    auto clip = std::make_shared<Engine::AnimationClip>(name, length);
    clip->AddTrack(part, AnimatedProperty::ScaleUniform,
                   AnimationCurve::Smooth({{0, 0.3f}, {0.25f, 1.12f}, {0.4f, 1}, {length, 1}}));
    // The empty path fades the animated object as a whole, so parts outside the scaled one, such
    // as the piggy bank's value bubble, fade along with it.
    clip->AddTrack("", AnimatedProperty::Alpha,
                   AnimationCurve::Linear({{0, 0}, {0.15f, 1}, {length - 0.3f, 1}, {length, 0}}));
    return clip;
}

// Both tracks end on the value they start with, so the 0.8 s loop has no visible seam.
std::shared_ptr<Engine::AnimationClip> LoopPulse(const std::string& name, const std::string& part) {
    auto clip = std::make_shared<Engine::AnimationClip>(name, 0.8f, true);
    clip->AddTrack(part, AnimatedProperty::Alpha, AnimationCurve::Smooth({{0, 0.25f}, {0.4f, 1}, {0.8f, 0.25f}}));
    clip->AddTrack(part, AnimatedProperty::ScaleUniform, AnimationCurve::Smooth({{0, 1}, {0.4f, 1.08f}, {0.8f, 1}}));
    return clip;
}

// Gives the object a controller with this clip as its one state. Whether it repeats is up to the
// clip: LoopPulse makes a looping one, while the badges and effect templates pass clips that run
// once.
void AddLoop(GameObject& object, const std::shared_ptr<Engine::AnimationClip>& clip) {
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->AddLayer(Engine::AnimatorController::BaseLayer).AddState(clip->name, clip);
    object.AddComponent<Engine::Animator>().SetController(controller);
}

// --- top panel ----------------------------------------------------------------------------------

// A counter's plate; under it, when named, the pulse that warns of the last moves or seconds.
GameObject& AddModeView(GameObject& content, const char* name, const char* plate, const char* endInfo = nullptr) {
    GameObject& mode = SceneBuilding::AddStretchedUi(content, name);
    // The pulse is added before the plate and so lies behind it. At 400 by 170 against the panel's
    // 300 by 112, it shows as a rim of 50 on the left and right and 29 above and below. Its loop
    // sits on the pulse object itself, hence the empty part name.
    if (endInfo) AddLoop(Picture(mode, endInfo, {0, 0}, {400, 170}, "Hud/EndInfoPulse"), LoopPulse("Pulse", ""));
    SceneBuilding::AddImage(SceneBuilding::AddStretchedUi(mode, Game::View::Hud::LevelTopPanelModeView::Parts::PLATE),
                            plate, Engine::Image::Type::Sliced);
    return mode;
}

// A badge that rises from the counter and fades, for bonus moves or seconds.
void AddAddedBadge(GameObject& parent, const std::string& name, const std::string& sprite, const std::string& text) {
    GameObject& badge = Picture(parent, name, {120, -40}, {96, 96}, sprite);
    Label(badge, "Label", {0, 0}, {96, 96}, text, 40);
    // The badge swells to 1.2 at 0.25 s, settles at its normal size by 0.4 s, holds until 0.9 s
    // and then fades over the last 0.3 s. The label is a child of the badge, so it scales and
    // fades with it.
    auto clip = std::make_shared<Engine::AnimationClip>("Rise", 1.2f);
    clip->AddTrack("", AnimatedProperty::ScaleUniform, AnimationCurve::Smooth({{0, 0.2f}, {0.25f, 1.2f}, {0.4f, 1}}));
    clip->AddTrack("", AnimatedProperty::Alpha, AnimationCurve::Linear({{0, 1}, {0.9f, 1}, {1.2f, 0}}));
    AddLoop(badge, clip);
}

void BuildMovesMode(GameObject& content) {
    using Parts = Game::View::Hud::LevelMovesCounterView::Parts;
    GameObject& mode = AddModeView(content, "MovesMode", "UI/CounterPlate", Parts::MOVES_END_INFO);
    Picture(mode, "Icon", {-95, 0}, {84, 84}, "Pictures/BoosterMoves");
    Label(mode, Parts::TEXT_COUNTER, {35, 0}, {170, 100}, "", 64);
    // The graphic the win sequence shoots from the counter, one per move left.
    GameObject& shooting =
        Sprite(mode, Parts::MOVES_LEFT_SHOOTING, "Hud/MovesLeftShot", SortingLayers::LEVEL_ELEVATED, 5);
    // Starts inactive so that the graphic isn't seen on the counter during play.
    shooting.SetActive(false);
    GameObject& added = SceneBuilding::AddStretchedUi(mode, Parts::MOVE_ADDED);
    GameObject& animation = SceneBuilding::AddStretchedUi(added, Parts::ANIMATION);
    // The "+1" and "-1" badges are built at the same spot, so just one of them should be visible
    // at a time.
    AddAddedBadge(animation, Parts::ADD_TEXT, "Hud/AddedBadge", "+1");
    AddAddedBadge(animation, Parts::REMOVE_TEXT, "Hud/RemovedBadge", "-1");
    mode.AddComponent<Game::View::Hud::LevelMovesCounterView>();
}

void BuildTimeMode(GameObject& content) {
    using Parts = Game::View::Hud::LevelTimerView::Parts;
    GameObject& mode = AddModeView(content, "TimeMode", "UI/TimerPlate", Parts::TIMER_END_INFO);
    GameObject& clock = Picture(mode, Parts::CLOCK, {-95, 0}, {92, 92}, "Hud/ClockFace");
    auto& fill = SceneBuilding::AddImage(SceneBuilding::AddUi(clock, Parts::FILLED_CONTENT, {0, -3}, {70, 70}),
                                         "Hud/ClockFill", Engine::Image::Type::Filled);
    // The fill sweeps round the full circle from twelve o'clock. It begins at 0, an empty clock,
    // and fillAmount runs from 0 to 1.
    fill.fillMethod = Engine::FillMethod::Radial360;
    fill.fillOrigin = Engine::FillOrigin::Top;
    fill.fillAmount = 0;
    Label(mode, Parts::TEXT, {35, 0}, {190, 100}, "", 60);
    GameObject& added = SceneBuilding::AddStretchedUi(mode, Parts::TIME_ADDED);
    AddAddedBadge(added, Parts::ADD_TEXT, "Hud/AddedBadge", "+4");
    mode.AddComponent<Game::View::Hud::LevelTimerView>();
}

void BuildSolveMode(GameObject& content) {
    using Parts = Game::View::Hud::LevelFreePairsCounterView::Parts;
    GameObject& mode = AddModeView(content, "SolveMode", "UI/CounterPlate");
    Picture(mode, "Icon", {-95, 0}, {84, 84}, "Hud/GoalTiles");
    Label(mode, Parts::TEXT_COUNTER, {35, 0}, {170, 100}, "", 64);
    // The check sits exactly where the count does, so it is there to replace the number, not to
    // stand beside it.
    Picture(mode, Parts::CHECK_ICON, {35, 0}, {84, 84}, "Hud/Check");
    mode.AddComponent<Game::View::Hud::LevelFreePairsCounterView>();
}

void BuildTopPanel(GameObject& safeArea) {
    GameObject& panel = SceneBuilding::AddUi(safeArea, "LevelTopPanel", {0, kTopPanelY}, {300, 112});
    auto& rect = *panel.GetComponent<Engine::RectTransform>();
    // Anchoring to the middle of the top edge is what makes the negative y offset hang the panel
    // below that edge, at a fixed size.
    rect.anchorMin = rect.anchorMax = {0.5f, 1};
    GameObject& content = SceneBuilding::AddStretchedUi(panel, Game::View::Hud::LevelTopPanelView::CONTENT_CHILD);
    // The three modes are each stretched over the same content and so cover one another
    // completely; showing one means hiding the other two.
    BuildSolveMode(content);
    BuildTimeMode(content);
    BuildMovesMode(content);
    panel.AddComponent<Game::View::Hud::LevelTopPanelView>();
}

// The pause button in the top left corner, clear of the top panel in the middle.
void BuildPauseButton(GameObject& safeArea) {
    using Game::View::Hud::LevelPauseButtonView;
    GameObject& button = Picture(safeArea, LevelPauseButtonView::NAME, {90, -100}, {120, 120}, LevelPauseButtonView::PICTURE);
    auto& rect = *button.GetComponent<Engine::RectTransform>();
    // Anchored to the top left corner, the button, 120 wide and centred at {90, -100}, leaves a
    // margin of 30 to the left edge and 40 to the top edge.
    rect.anchorMin = rect.anchorMax = {0, 1};
    button.AddComponent<Engine::Button>();
    button.AddComponent<LevelPauseButtonView>();
}

// --- goal panel ---------------------------------------------------------------------------------

void BuildGoalPanel(GameObject& safeArea) {
    GameObject& container = SceneBuilding::AddUi(safeArea, "LevelGoalContainer", {0, kGoalPanelY}, {0, 0});
    auto& rect = *container.GetComponent<Engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.5f, 1};
    for (int i = 0; i < HudScenes::GOAL_VIEWS_COUNT; ++i) {
        // The goals are a fixed set of GOAL_VIEWS_COUNT objects, named "Goal0", "Goal1" and so on.
        // They are all built at the container's centre, on top of one another, so spreading out
        // the ones in use is left to a later layout step.
        GameObject& goal = SceneBuilding::AddUi(container, "Goal" + std::to_string(i), {0, 0}, {140, 140});
        SceneBuilding::AddImage(SceneBuilding::AddStretchedUi(goal, "Back"), "Hud/GoalPlate");
        using GoalParts = Game::View::Hud::LevelGoalView::Parts;
        Picture(goal, GoalParts::GOAL_ICON, {0, 6}, {96, 96}, "");
        // The count on its badge: both on one object, so hiding the count hides the badge too.
        GameObject& text = SceneBuilding::AddUi(goal, GoalParts::GOAL_TEXT, {34, -44}, {84, 52});
        SceneBuilding::AddImage(text, "UI/Badge", Engine::Image::Type::Sliced);
        SceneBuilding::AddLabel(text, "", 36, SceneBuilding::Hex(kWhite), true);
        // The check lies almost on top of the count's badge, {38, -40} against {34, -44}, so it
        // takes the place of the count once that is hidden.
        Picture(goal, GoalParts::CHECK_ICON, {38, -40}, {60, 60}, "Hud/Check");
        Picture(goal, GoalParts::GOAL_SOLVED, {0, 0}, {150, 150}, "Hud/GoalSolved");
        auto& view = goal.AddComponent<Game::View::Hud::LevelGoalView>();
        view.keyGoalSprite = "Pictures/Key";
        view.clearGoalSprites = {"Hud/GoalFloor0", "Hud/GoalFloor1"};
        view.tilesGoalSprite = "Hud/GoalTiles";
    }
    // Added after the loop, so the goals and their views are already in place under the container.
    container.AddComponent<Game::View::Hud::LevelGoalContainerView>();
}

// --- animations ---------------------------------------------------------------------------------

GameObject& AddAnimation(GameObject& parent, const char* name,
                         const std::vector<std::shared_ptr<Engine::AnimationClip>>& clips) {
    // Each animation is a child with its own animator, so one can be shown and played without
    // touching the rest. The clips' paths are relative to this child, and the caller adds the
    // parts they name afterwards.
    GameObject& animation = SceneBuilding::AddStretchedUi(parent, name);
    animation.AddComponent<Engine::Animator>().SetController(SceneBuilding::PlayToEnd(clips));
    return animation;
}

// A ribbon with a picture and a line of text in the middle of the screen.
GameObject& AddBanner(GameObject& parent, const std::string& name, const std::string& picture,
                      const std::string& text) {
    // The parts take their names from GameStartBanner::Parts, for the win banners as well. Callers
    // go on to find the body and ribbon by name to add to them or change their picture.
    GameObject& banner = SceneBuilding::AddStretchedUi(parent, name);
    using Parts = Game::View::Hud::GameStartBanner::Parts;
    GameObject& body = SceneBuilding::AddUi(banner, Parts::BODY, {0, 120}, {900, 420});
    SceneBuilding::AddImage(SceneBuilding::AddUi(body, Parts::RIBBON, {0, 0}, {900, 300}), "Hud/Banner");
    Picture(body, Parts::PICTURE, {0, 150}, {220, 220}, picture);
    Label(body, Parts::DESCRIPTION, {0, -20}, {780, 120}, text, 52);
    return banner;
}

void BuildGameStartGoal(GameObject& animations) {
    // The scale part is empty, so the clip pops the whole animation, whichever of the three
    // banners below is showing.
    GameObject& start = AddAnimation(animations, "GameStartGoal", {PopClip("Play", 2.33f, "")});
    struct Mode {
        const char* name;
        const char* picture;
    };
    for (const Mode mode :
         {Mode{"Solve", "Hud/GoalTiles"}, Mode{"Time", "Hud/ClockFace"}, Mode{"Moves", "Pictures/BoosterMoves"}}) {
        // The name is compared through std::string because two const char pointers would compare
        // addresses, not text. The "Solve" banner gets its fixed sentence here; the "Time" and
        // "Moves" banners start with a blank description.
        GameObject& banner = AddBanner(start, mode.name, mode.picture,
                                       mode.name == std::string("Solve") ? L10n::GetString("Solve all tiles!") : "");
        using Parts = Game::View::Hud::GameStartBanner::Parts;
        // AddBanner has just made the body, so the lookup can be dereferenced directly. Under the
        // body, the strip about the first go moves with the banner.
        GameObject& body = *banner.FindChild(Parts::BODY);
        GameObject& firstGo = SceneBuilding::AddUi(body, Parts::FIRST_GO_INFO, {0, -190}, {560, 90});
        SceneBuilding::AddImage(firstGo, "UI/Badge", Engine::Image::Type::Sliced);
        Picture(firstGo, "Star", {-230, 0}, {70, 70}, "Pictures/Star");
        Label(firstGo, "Text", {30, 0}, {460, 80}, L10n::GetString("Solve on the first go for a bonus!"), 30);
    }
}

void BuildGameStartSound(GameObject& animations) {
    // The clip has no tracks. Its 2 s length just gives the sound an animation that starts and
    // ends like the visible ones.
    GameObject& sound =
        AddAnimation(animations, "GameStartSound", {std::make_shared<Engine::AnimationClip>("Play", 2.0f)});
    auto& source = sound.AddComponent<Engine::AudioSource>();
    source.clip = {"Audio/GameStart"};
    // Nothing here calls Play: the sound starts by itself when its object wakes.
    source.playOnAwake = true;
}

void BuildWin(GameObject& animations, const char* name, const char* text) {
    // The path works for both callers because the banner inside is named "Win" whatever the
    // animation itself is called, "Win" or "WinFirstGo".
    GameObject& win = AddAnimation(animations, name, {PopClip("Play", 2.4f, "Win/Body")});
    GameObject& banner = AddBanner(win, "Win", "Hud/WinStar", L10n::GetString(text));
    // Swaps the start banner's ribbon for the win one. The two literals must stay equal to
    // GameStartBanner::Parts::BODY and RIBBON, the names AddBanner uses, since the results of the
    // lookups are dereferenced unchecked.
    banner.FindChild("Body")->FindChild("Ribbon")->GetComponent<Engine::Image>()->sprite = "Hud/WinBanner";
}

void BuildPiggyBank(GameObject& animations) {
    // The two clips move the same parts in the same way and differ just in name, so a full and an
    // empty bank can be played as separate states.
    GameObject& piggy =
        AddAnimation(animations, "PiggyBank", {PopClip("PlayFull", 2.4f, "Pig"), PopClip("PlayEmpty", 2.4f, "Pig")});
    GameObject& pig = SceneBuilding::AddUi(piggy, "Pig", {0, 100}, {420, 420});
    Picture(pig, "Glow", {0, 0}, {420, 420}, "Hud/PiggyGlow");
    Picture(pig, "Picture", {0, 0}, {300, 300}, "Pictures/PiggyBank");
    using Parts = Game::View::Hud::WinPresentation::PiggyBankParts;
    // The bubble hangs beside "Pig", not under it, so it keeps its size while the pig pops in.
    GameObject& bubble = Picture(piggy, Parts::VALUE_BUBBLE, {170, 310}, {200, 150}, "Hud/ValueBubble");
    GameObject& empty = SceneBuilding::AddStretchedUi(bubble, Parts::EMPTY);
    Picture(empty, "Diamond", {-45, 8}, {60, 60}, "Pictures/Diamond");
    Label(empty, Parts::VALUE, {30, 8}, {100, 70}, "", 42, kInk);
}

void BuildEffect(GameObject& animations, const char* name, const char* picture, float length) {
    // The clip scales the child "Effect" and fades its parent, so the picture added below must
    // keep that name.
    GameObject& effect = AddAnimation(animations, name, {PopClip("Play", length, "Effect")});
    Picture(effect, "Effect", {0, 0}, {760, 760}, picture);
}

// The reshuffle: tile backs swirl round a "Shuffle!" banner over a turning glow while the board
// is frozen, and all fade as the new board comes in, well before the animations view hides it.
void BuildReshuffle(GameObject& animations) {
    constexpr float length = 1.5f;
    constexpr int cards = 8;
    // The pop clip supplies the banner's scale and the fade of the whole; the tracks added next
    // turn the other parts within the same clip, so everything runs on one clock.
    auto clip = PopClip("Play", length, "Banner");
    clip->AddTrack("Swirl", AnimatedProperty::RotationZ, AnimationCurve::Linear({{0, 0}, {length, -160}}));
    // The cards turn 460 degrees in the 1.5 s while the glow behind them turns 160 in the same
    // direction, so the ring visibly outruns it.
    clip->AddTrack("Cards", AnimatedProperty::RotationZ, AnimationCurve::Linear({{0, 60}, {length, -400}}));
    // The ring opens out until 0.4 s, holds, and begins to shrink at 1.1 s, shortly before the
    // overall fade sets in at 1.2 s.
    clip->AddTrack("Cards", AnimatedProperty::ScaleUniform,
                   AnimationCurve::Smooth({{0, 0.35f}, {0.4f, 1}, {length - 0.4f, 1}, {length, 0.6f}}));
    GameObject& reshuffle = AddAnimation(animations, "Reshuffle", {clip});
    Picture(reshuffle, "Swirl", {0, 0}, {760, 760}, "Hud/ReshuffleSwirl");
    GameObject& ring = SceneBuilding::AddUi(reshuffle, "Cards", {0, 0}, {0, 0});
    for (int i = 0; i < cards; ++i) {
        // Eight cards stand 45 degrees apart, counted from the right. Card 0 is at {330, 0}; card
        // 2, at 90 degrees, is at the top, {0, 330}.
        const float angle = 360.0f * static_cast<float>(i) / cards;
        const float radians = angle * 3.14159265f / 180;
        GameObject& card = Picture(ring, "Card" + std::to_string(i), {330 * std::cos(radians), 330 * std::sin(radians)},
                                   {110, 132}, "Hud/ShuffleTileBack");
        // Points each card's top edge away from the centre: the card at the top, at 90 degrees,
        // gets rotation 0 and stands upright, and the one on the right, at 0 degrees, gets -90.
        card.GetTransform().SetLocalRotation(angle - 90);
    }
    // Added last so that it draws over the glow and the cards.
    GameObject& banner = SceneBuilding::AddUi(reshuffle, "Banner", {0, 0}, {720, 240});
    SceneBuilding::AddImage(banner, "Hud/ShuffleBanner").preserveAspect = true;
    Label(banner, "Text", {0, 6}, {560, 130}, L10n::GetString("Shuffle!"), 76);
}

void BuildPowerUpStart(GameObject& animations) {
    using StartView = Game::View::Hud::PowerUpStartAnimationView;
    auto clip = PopClip("Play", 1.6f, StartView::CONTAINER_CHILD);
    // The last frame tells the power-up start routine that its picture has been shown.
    clip->AddEvent(1.6f, "AnimationFinished");
    GameObject& start = AddAnimation(animations, "PowerUpStart", {clip});
    GameObject& container = SceneBuilding::AddUi(start, StartView::CONTAINER_CHILD, {0, 120}, {360, 360});
    SceneBuilding::AddImage(SceneBuilding::AddStretchedUi(container, "Ring"), "Hud/PowerUpRing");
    struct PowerUp {
        const char* name;
        const char* picture;
    };
    // All four pictures are stacked at the centre of the ring, each named with the prefix plus the
    // power-up's name, so that one can be picked by name. The icons below are hung on these
    // children and need them to exist first.
    for (const PowerUp powerUp : {PowerUp{"Highlight", "Pictures/Highlight"}, PowerUp{"MagicOrbs", "Pictures/MagicOrb"},
                                  PowerUp{"Moves", "Pictures/BoosterMoves"}, PowerUp{"Time", "Pictures/ExtraTime"}})
        Picture(container, std::string(StartView::CHILD_PREFIX) + powerUp.name, {0, 0}, {220, 220}, powerUp.picture);
    // What the power-ups' starts send onto the board: the move, the three clocks and the orbs.
    using StartParts = StartView::Parts;
    Picture(*container.FindChild(std::string(StartView::CHILD_PREFIX) + "Moves"), StartParts::ICON, {0, -40},
            {110, 110}, "Pictures/BoosterMoves");
    // The icons are numbered from 1, and the x offset comes from i - 1: -110, 0 and 110 for the
    // three clocks.
    for (int i = 1; i <= 3; ++i)
        Picture(*container.FindChild(std::string(StartView::CHILD_PREFIX) + "Time"),
                StartParts::ICON + std::to_string(i), {-110.0f + 110.0f * static_cast<float>(i - 1), -110}, {90, 90},
                "Pictures/ExtraTime");
    // The same scheme for four orbs: x is -150, -50, 50 and 150, evenly placed about the middle.
    // Their names use the prefix from PlayMagicOrbsPowerUpView, so the numbering from 1 has to be
    // kept in step with it.
    for (int i = 1; i <= 4; ++i)
        Picture(*container.FindChild(std::string(StartView::CHILD_PREFIX) + "MagicOrbs"),
                Main::View::PlayPopupBase::PlayMagicOrbsPowerUpView::ACTIVATOR_PREFIX + std::to_string(i),
                {-150.0f + 100.0f * static_cast<float>(i - 1), -120}, {80, 80}, "Pictures/MagicOrb");
    start.AddComponent<Game::View::Hud::PowerUpStartAnimationView>();
}

void BuildAnimations(GameObject& hud) {
    GameObject& animations = SceneBuilding::AddStretchedUi(hud, "Animations");
    BuildGameStartGoal(animations);
    BuildGameStartSound(animations);
    BuildEffect(animations, "MaximumBoosterEffect", "Hud/MaxBoosterGlow", 1.2f);
    BuildPiggyBank(animations);
    BuildPowerUpStart(animations);
    BuildReshuffle(animations);
    BuildWin(animations, "Win", "Well done!");
    BuildWin(animations, "WinFirstGo", "Solved on the first go!");
    // Comes last, when the animations are all in place as its object's children.
    animations.AddComponent<Game::View::Hud::AnimationsView>();
}

// --- characters ---------------------------------------------------------------------------------

// The booster's picture: the power-up or bomb picture where there is one, else its own.
std::string BoosterPicture(Game::Model::Boosters::BoosterName booster) {
    using Game::Model::Boosters::BoosterName;
    // The numbered variants share the picture of their plain form, Horizontal2 with Horizontal and
    // Vertical2 with Vertical. A booster without a case gets a path built from its enum name, so
    // adding one to the enum calls for either a case here or a picture under that name.
    switch (booster) {
        case BoosterName::Hammer: return "Pictures/Hammer";
        case BoosterName::Joker: return "Pictures/Joker";
        case BoosterName::Magnet: return "Pictures/Magnet";
        case BoosterName::Time: return "Pictures/ExtraTime";
        case BoosterName::Horizontal:
        case BoosterName::Horizontal2: return "Pictures/BoosterHorizontal";
        case BoosterName::Vertical:
        case BoosterName::Vertical2: return "Pictures/BoosterVertical";
        default: return "Pictures/Booster" + Shared::Model::EnumUtil::Name(booster);
    }
}

// The base and badge paths are constants because AddCharacter draws them and CharacterSprites
// lists them; the two must agree.
constexpr const char* CHARACTER_BASE = "Hud/CharacterBase";
constexpr const char* CHARACTER_BADGE = "Hud/CharacterBadge";

void AddCharacter(GameObject& group, Game::Model::Boosters::BoosterName booster) {
    const std::string name = Shared::Model::EnumUtil::Name(booster);
    GameObject& character = GameObject::Create(name + "Character", &group);
    // All sprites hang under the body and the clip moves just the body, so the character's root
    // can be placed freely without the animation overwriting its position.
    GameObject& body = GameObject::Create("Body", &character);
    // Orders 1, 2 and 3 on the popups layer stack the character from back to front: base, picture,
    // then the badge, hat or crown.
    SceneBuilding::AddSprite(GameObject::Create("Base", &body), CHARACTER_BASE, SortingLayers::POPUPS, 1);
    SceneBuilding::AddSprite(GameObject::Create("Picture", &body), BoosterPicture(booster), SortingLayers::POPUPS, 2);
    // Parts by the booster's level: a badge at level 1, a hat at 2 and 3, a crown at 4 and 5.
    SceneBuilding::AddSprite(GameObject::Create("Badge_1", &body), CHARACTER_BADGE, SortingLayers::POPUPS, 3)
        .GetTransform()
        .SetLocalPosition({44, -44, 0});
    SceneBuilding::AddSprite(GameObject::Create("Hat_23", &body), "Hud/CharacterHat", SortingLayers::POPUPS, 3)
        .GetTransform()
        .SetLocalPosition({0, 72, 0});
    SceneBuilding::AddSprite(GameObject::Create("Crown_45", &body), "Hud/CharacterCrown", SortingLayers::POPUPS, 3)
        .GetTransform()
        .SetLocalPosition({0, 76, 0});
    // The clip name carries the booster's name, for example "HammerCharacter_Happy", so code that
    // plays it has to build the name the same way.
    auto happy = std::make_shared<Engine::AnimationClip>(name + "Character_Happy", 0.6f);
    // A hop of 26 that lands at 0.4 s, followed by a small bounce of 8. The scale track squashes
    // the body to 0.9 at take-off and stretches it to 1.06 at the top of the hop.
    happy->AddTrack("Body", AnimatedProperty::LocalPositionY,
                    AnimationCurve::Smooth({{0, 0}, {0.2f, 26}, {0.4f, 0}, {0.5f, 8}, {0.6f, 0}}));
    happy->AddTrack("Body", AnimatedProperty::ScaleY,
                    AnimationCurve::Smooth({{0, 1}, {0.1f, 0.9f}, {0.2f, 1.06f}, {0.6f, 1}}));
    // The controller goes back to idle after the happy clip, so it can be played again on the same
    // character.
    character.AddComponent<Engine::Animator>().SetController(SceneBuilding::PlayAndReturnToIdle({happy}));
    character.AddComponent<Game::View::Hud::CharacterView>();
}

}  // namespace

// Lists the base, the booster's picture and the badge, which are the sprites that make up a level
// 1 character; the hat and crown of the higher levels are not in the list.
std::vector<std::string> HudScenes::CharacterSprites(Game::Model::Boosters::BoosterName booster) {
    return {CHARACTER_BASE, BoosterPicture(booster), CHARACTER_BADGE};
}

// Must run before Build looks up the goal-solve effect. The effects are registered under the
// shared animations path plus their own name.
void HudScenes::RegisterTemplates() {
    Engine::ObjectTemplates::Register(
        std::string(Shared::View::BaseView::ANIMATIONS_PATH) + "FloorTileExplosion", [](GameObject& root) {
            SceneBuilding::AddSprite(GameObject::Create("Burst", &root), "Hud/FloorTileExplosion",
                                     SortingLayers::LEVEL_EFFECTS, 0);
            auto clip = std::make_shared<Engine::AnimationClip>("Pop", 0.5f);
            clip->AddTrack("Burst", AnimatedProperty::ScaleUniform, AnimationCurve::Smooth({{0, 0.5f}, {0.5f, 1.5f}}));
            clip->AddTrack("Burst", AnimatedProperty::Alpha, AnimationCurve::Linear({{0, 1}, {0.5f, 0}}));
            AddLoop(root, clip);
        });
    Engine::ObjectTemplates::Register(kSolveEffect, [](GameObject& root) {
        SceneBuilding::AddSprite(GameObject::Create("Rays", &root), "Hud/GoalSolveEffect", SortingLayers::LEVEL_EFFECTS,
                                 0);
        // The rays overshoot to 1.2 at 0.3 s and shrink back to 1 while turning 60 degrees in all;
        // they stay opaque until 0.5 s and are gone at 0.8 s.
        auto clip = std::make_shared<Engine::AnimationClip>("Shine", 0.8f);
        clip->AddTrack("Rays", AnimatedProperty::ScaleUniform,
                       AnimationCurve::Smooth({{0, 0.4f}, {0.3f, 1.2f}, {0.8f, 1}}));
        clip->AddTrack("Rays", AnimatedProperty::RotationZ, AnimationCurve::Linear({{0, 0}, {0.8f, 60}}));
        clip->AddTrack("Rays", AnimatedProperty::Alpha, AnimationCurve::Linear({{0, 1}, {0.5f, 1}, {0.8f, 0}}));
        AddLoop(root, clip);
    });
    // A coin won for a move left, with its amount: a UI part of its own, sorting with the effects.
    Engine::ObjectTemplates::Register(
        std::string(Shared::View::BaseView::ANIMATIONS_PATH) + "FreeCoin", [](GameObject& root) {
            // The root gets its own RectTransform because the coin and label under it are UI parts
            // laid out by rectangle, and the lines below dereference that component.
            root.AddComponent<Engine::RectTransform>().sizeDelta = {160, 160};
            SceneBuilding::AddCanvas(root, SortingLayers::LEVEL_EFFECTS, 0);
            root.GetComponent<Engine::RectTransform>()->anchorMin =
                root.GetComponent<Engine::RectTransform>()->anchorMax = {0.5f, 0.5f};
            Picture(root, "Coin", {0, 10}, {110, 110}, "Pictures/Coin");
            Label(root, "Amount", {0, -60}, {160, 60}, "", 44);
            auto clip = std::make_shared<Engine::AnimationClip>("Rise", 1.4f);
            clip->AddTrack("", AnimatedProperty::ScaleUniform,
                           AnimationCurve::Smooth({{0, 0.3f}, {0.2f, 1.15f}, {0.35f, 1}}));
            clip->AddTrack("", AnimatedProperty::Alpha, AnimationCurve::Linear({{0, 1}, {1.0f, 1}, {1.4f, 0}}));
            AddLoop(root, clip);
        });
}

void HudScenes::Build(GameObject& canvasGameAndUi, GameObject& controllers) {
    RegisterTemplates();
    GameObject& hud = SceneBuilding::AddStretchedUi(canvasGameAndUi, "Hud");
    SceneBuilding::AddCanvas(hud, SortingLayers::GAME_PANEL, 0);
    // The HUD's buttons (the bomb tray's, the power-ups') take taps; the board's tiles take
    // theirs through the level view.
    hud.AddComponent<Engine::GraphicRaycaster>();
    // The panels go under the safe area to stay clear of screen cut-outs. The effects are its
    // sibling, not its child, so they cover the whole HUD.
    GameObject& safeArea = SceneBuilding::AddStretchedUi(hud, "SafeArea");
    safeArea.AddComponent<Engine::SafeArea>();
    BuildTopPanel(safeArea);
    BuildPauseButton(safeArea);
    BuildGoalPanel(safeArea);
    BombPanelScenes::Build(safeArea);
    // The banners and effects draw over the board, the stars and the panels.
    GameObject& effects = SceneBuilding::AddStretchedUi(hud, "Effects");
    // The order of 100 puts the banners above the effect sprites on this same layer, which use low
    // orders such as 0 and 5.
    SceneBuilding::AddCanvas(effects, SortingLayers::LEVEL_EFFECTS, 100);
    BuildAnimations(effects);

    auto& goals = controllers.AddComponent<Game::Controller::GoalController>();
    goals.goalHudSounds = {{"Audio/GoalHud0"}, {"Audio/GoalHud1"}};
    // Relies on RegisterTemplates having run at the top of Build, since the effect is looked up by
    // the path it was registered under.
    goals.solveAnimation = Engine::ObjectTemplates::Find(kSolveEffect);
}

void HudScenes::AddCharacters(GameObject& animatedCharacters) {
    using Game::Model::Boosters::BoosterName;
    // None stands for no booster and gets no character; each other value of the enum gets one, so
    // a new booster is picked up without a change here.
    for (const BoosterName booster : Shared::Model::EnumUtil::GetValues<BoosterName>())
        if (booster != BoosterName::None) AddCharacter(animatedCharacters, booster);
}

}  // namespace Tavorin::Tessaro::Scenes
