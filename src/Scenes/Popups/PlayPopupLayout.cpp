/*
 * Creates the object tree of the level-start popup, with names taken largely from the view
 * classes' Parts constants. Build opens the popup, has FillPanel lay down the shared panel, and
 * then slips the competition's time in below the content holder. FillPanel in turn adds one hero
 * block per booster and calls AddPowerUpStrip, which makes the slots from one template.
 * Alternatives such as the mode pictures or the hero blocks are stacked on the same spot, and
 * several start hidden. Sibling order matters, since it decides what is drawn over what.
 */
#include "Scenes/Popups/PlayPopupLayout.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/UI/Button.h"
#include "Game/Model/Boosters/BoosterName.h"
#include "Main/View/PlayPopup/PlayPopupView.h"
#include "Main/View/PlayPopupBase/PlayBoosterView.h"
#include "Main/View/PlayPopupBase/PlayHammerPowerUpView.h"
#include "Main/View/PlayPopupBase/PlayHighlightPowerUpView.h"
#include "Main/View/PlayPopupBase/PlayLockedPowerUpView.h"
#include "Main/View/PlayPopupBase/PlayMagicOrbsPowerUpView.h"
#include "Main/View/PlayPopupBase/PlayMovesPowerUpView.h"
#include "Main/View/PlayPopupBase/PlayPowerUpsView.h"
#include "Main/View/PlayPopupBase/PlayTimePowerUpView.h"
#include "Scenes/Popups/Layouts/PopupLayouts.h"
#include "Scenes/Popups/Layouts/PowerUpPictures.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/Model/EnumUtil.h"
#include "Shared/Model/Localizations/L10n.h"
#include "Shared/View/UI/ButtonSound.h"

namespace Tavorin::Tessaro::Scenes {

using Engine::GameObject;
using Shared::Model::Localizations::L10n;
namespace PlayPopupBase = Main::View::PlayPopupBase;
using SlotParts = PlayPopupBase::PlayPowerUpView::Parts;
using BoosterParts = PlayPopupBase::PlayBoosterView::Parts;
using StripParts = PlayPopupBase::PlayPowerUpsView::Parts;

namespace {

constexpr unsigned kInk = PopupLayouts::TEXT_COLOUR;
constexpr Engine::Vector2 kSlotSize{170, 170};

// Adds a child object with a label that stays on one line. The label is returned for further
// changes, and the text is used as given, so callers pass it through L10n themselves where it
// needs translating.
Engine::TextLabel& Text(GameObject& parent, const std::string& name, Engine::Vector2 position, Engine::Vector2 size,
                        const std::string& text, float fontSize, unsigned colour = kInk) {
    auto& label = SceneBuilding::AddLabel(SceneBuilding::AddUi(parent, name, position, size), text, fontSize,
                                          SceneBuilding::Hex(colour), true);
    label.wrap = false;
    return label;
}

// The select animations of a strip button: a short pulse each, ending in "End".
std::shared_ptr<Engine::AnimatorController> SelectAnimations() {
    using Engine::AnimatedProperty;
    using Engine::AnimationCurve;
    std::vector<std::shared_ptr<Engine::AnimationClip>> pulses;
    for (const char* name :
         {PlayPopupBase::PlayPowerUpView::SELECT_INACTIVE_STATE, PlayPopupBase::PlayPowerUpView::SELECT_ACTIVE_STATE}) {
        auto clip = std::make_shared<Engine::AnimationClip>(name, 0.3f);
        // The scale goes from 1 to 1.15 at 0.15 s and back to 1 at 0.3 s. The last key sits at the
        // clip's length, so the button ends at its normal size; change both together.
        clip->AddTrack("", AnimatedProperty::ScaleUniform, AnimationCurve::Smooth({{0, 1}, {0.15f, 1.15f}, {0.3f, 1}}));
        pulses.push_back(clip);
    }
    // A rename of the view's END_STATE stops the build here, so the view can't go on waiting for a
    // state name these animations don't use.
    static_assert(std::string_view(PlayPopupBase::PlayPowerUpView::END_STATE) == "End");
    return SceneBuilding::PlayToEnd(pulses);
}

// One slot of the strip: "PowerUp" (the button) with "Active", "Inactive" ("Value", "Add" with
// "FreeBadge") and "Locked"; a placeholder shows only its lock.
template <typename T>
void AddSlot(GameObject& slots, const std::string& name, const std::string& picture) {
    // Each slot is created at the origin of the row, so its final place isn't decided here.
    // Neither is its state: the active, inactive and locked layers are all left switched on.
    GameObject& slot = SceneBuilding::AddUi(slots, name, {0, 0}, kSlotSize);
    GameObject& powerUp = SceneBuilding::AddUi(slot, SlotParts::POWER_UP, {0, 0}, kSlotSize);
    SceneBuilding::AddImage(powerUp, "UI/Frame", Engine::Image::Type::Sliced);
    powerUp.AddComponent<Engine::Button>();
    powerUp.AddComponent<Shared::View::UI::ButtonSound>();
    // SelectAnimations runs anew for each slot, so no two buttons share a controller or its clips.
    powerUp.AddComponent<Engine::Animator>().SetController(SelectAnimations());
    // The "Locked" placeholders pass an empty name and so get no picture object at all; code that
    // looks for PICTURE must allow for that.
    if (!picture.empty()) PopupLayouts::AddPicture(powerUp, SlotParts::PICTURE, picture, {0, 0}, {120, 120});

    GameObject& active = SceneBuilding::AddUi(powerUp, SlotParts::ACTIVE, {0, 0}, kSlotSize);
    SceneBuilding::AddImage(active, "UI/FrameThin", Engine::Image::Type::Sliced).color = SceneBuilding::Hex(0x4CD964);
    // The layer covers the whole button, so its image is taken out of raycasts to leave the press
    // to the frame beneath.
    active.GetComponent<Engine::Image>()->raycastTarget = false;
    PopupLayouts::AddPicture(active, "Check", "Hud/Check", {56, -56}, {64, 64});

    GameObject& inactive = SceneBuilding::AddUi(powerUp, SlotParts::INACTIVE, {0, 0}, kSlotSize);
    // Two nested objects carry the name VALUE: the badge here and the label inside it. The badge,
    // the plus and the active tick all sit at {56, -56}, so only one of them should show at a
    // time.
    GameObject& value = SceneBuilding::AddUi(inactive, SlotParts::VALUE, {56, -56}, {70, 56});
    SceneBuilding::AddImage(value, "UI/Badge", Engine::Image::Type::Sliced).raycastTarget = false;
    Text(value, SlotParts::VALUE, {0, 0}, {70, 56}, "0", 34, 0xFFFFFF);
    GameObject& add = PopupLayouts::AddPicture(inactive, SlotParts::ADD, "UI/ButtonPlus", {56, -56}, {64, 64});
    PopupLayouts::AddPicture(add, SlotParts::FREE_BADGE, "UI/BadgeVideo", {-10, 50}, {56, 56});

    GameObject& locked = SceneBuilding::AddUi(powerUp, SlotParts::LOCKED, {0, 0}, kSlotSize);
    SceneBuilding::AddImage(locked, "UI/Frame", Engine::Image::Type::Sliced).color = SceneBuilding::Hex(0x9A8C7A, 0.8f);
    locked.GetComponent<Engine::Image>()->raycastTarget = false;
    PopupLayouts::AddPicture(locked, "Lock", "Pictures/Lock", {0, 0}, {90, 90});
    // The view goes on the slot, one level above the button that carries the Animator, and is
    // added after its parts exist.
    slot.AddComponent<T>();
}

// One booster's hero block: the character's place and its bomb, the new badge, the level,
// the debug level row and the select button.
void AddBoosterBlock(GameObject& boosters, Game::Model::Boosters::BoosterName booster) {
    // The block's name is the enum value's name plus the view's suffix, so renaming a booster in
    // the enum also renames its object.
    const std::string name = Shared::Model::EnumUtil::Name(booster);
    GameObject& block =
        SceneBuilding::AddUi(boosters, name + PlayPopupBase::PlayBoosterView::NAME_SUFFIX, {0, 0}, {700, 260});
    GameObject& container = SceneBuilding::AddUi(block, BoosterParts::CONTAINER, {-150, 0}, {240, 240});
    GameObject& character = SceneBuilding::AddUi(container, BoosterParts::BOOSTER, {0, 0}, {240, 240});
    // The scale also enlarges whatever is put below the character. The bomb is a sibling rather
    // than a child, so it keeps its size.
    character.GetTransform().SetLocalScale({1.4f, 1.4f, 1});
    PopupLayouts::AddPicture(container, BoosterParts::BOMB, "Pictures/Bomb", {-95, -85}, {80, 80});
    GameObject& info = SceneBuilding::AddUi(block, BoosterParts::INFO, {150, 0}, {300, 240});
    PopupLayouts::AddPicture(info, BoosterParts::NEW_BADGE, "UI/Badge", {100, 80}, {90, 50});
    GameObject& level = SceneBuilding::AddUi(info, BoosterParts::LEVEL, {0, 20}, {240, 80});
    SceneBuilding::AddImage(level, "UI/CounterPlate", Engine::Image::Type::Sliced).raycastTarget = false;
    auto& levelText = SceneBuilding::AddLabel(level, "1/5", 44, SceneBuilding::Hex(0xFFFFFF), true);
    levelText.wrap = false;
    GameObject& selector = SceneBuilding::AddUi(info, BoosterParts::LEVEL_SELECTOR, {0, -150}, {300, 60});
    // The level numbers run from 1 to 5, with centres at -120, -60, 0, 60 and 120. A button is 54
    // wide and the step is 60, which leaves a gap of 6.
    for (int i = 1; i <= 5; ++i) {
        GameObject& button = SceneBuilding::AddUi(selector, "Level" + std::to_string(i),
                                                  {-120.0f + 60.0f * static_cast<float>(i - 1), 0}, {54, 54});
        SceneBuilding::AddImage(button, "UI/ButtonBlue", Engine::Image::Type::Sliced);
        button.AddComponent<Engine::Button>();
        Text(button, "Text", {0, 0}, {54, 54}, std::to_string(i), 30, 0xFFFFFF);
    }
    // The row starts hidden even when the block itself is shown.
    selector.SetActive(false);
    GameObject& select = SceneBuilding::AddUi(info, BoosterParts::SELECT_BUTTON, {0, -70}, {240, 70});
    SceneBuilding::AddImage(select, "UI/ButtonBlue", Engine::Image::Type::Sliced);
    select.AddComponent<Engine::Button>();
    Text(select, "Text", {0, 2}, {220, 60}, L10n::GetString("Hero"), 34, 0xFFFFFF);
    // All blocks lie on the same spot, so they start hidden and must be shown one at a time.
    block.SetActive(false);
    block.AddComponent<PlayPopupBase::PlayBoosterView>();
}

}  // namespace

GameObject& PlayPopupLayout::AddPowerUpStrip(GameObject& parent, Engine::Vector2 position) {
    GameObject& strip = SceneBuilding::AddUi(parent, "PowerUps", position, {820, 300});
    SceneBuilding::AddImage(strip, "UI/ListBack", Engine::Image::Type::Sliced).raycastTarget = false;
    Text(strip, StripParts::CONTENT_ACTIVE, {0, 110}, {760, 60}, L10n::GetString("Choose a power-up"), 38);
    GameObject& locked = SceneBuilding::AddUi(strip, StripParts::CONTENT_LOCKED, {0, 110}, {760, 60});
    // The caption for the locked strip is a child of CONTENT_LOCKED, while CONTENT_ACTIVE is
    // itself the label. Both stand at the same place. The level 24 is part of the text's key, so
    // it doesn't follow a change of the unlock level.
    Text(locked, StripParts::TEXT, {0, 0}, {760, 60}, L10n::GetString("Power-ups unlock at level 24"), 38);
    GameObject& slots = SceneBuilding::AddUi(strip, StripParts::SLOTS, {0, -30}, {800, 180});
    using Type = Shared::Model::PowerUps::PowerUp::Type;
    AddSlot<PlayPopupBase::PlayHammerPowerUpView>(slots, "Hammer", PowerUpPicture(Type::Hammer));
    AddSlot<PlayPopupBase::PlayHighlightPowerUpView>(slots, "Highlight", PowerUpPicture(Type::Highlight));
    AddSlot<PlayPopupBase::PlayMagicOrbsPowerUpView>(slots, "MagicOrbs", PowerUpPicture(Type::MagicOrbs));
    AddSlot<PlayPopupBase::PlayMovesPowerUpView>(slots, "Moves", PowerUpPicture(Type::Moves));
    AddSlot<PlayPopupBase::PlayTimePowerUpView>(slots, "Time", PowerUpPicture(Type::Time));
    // The placeholders are numbered from 1, so the last one is "Locked" followed by SLOTS_COUNT
    // itself. They come on top of the five real slots.
    for (int i = 1; i <= PlayPopupBase::PlayPowerUpsView::SLOTS_COUNT; ++i)
        AddSlot<PlayPopupBase::PlayLockedPowerUpView>(slots, "Locked" + std::to_string(i), "");
    strip.AddComponent<PlayPopupBase::PlayPowerUpsView>();
    return strip;
}

void PlayPopupLayout::FillPanel(GameObject& content) {
    using Parts = PlayPopupBase::PlayPopupViewBase::Parts;
    const Engine::Vector2 panel{900, PANEL_HEIGHT};
    GameObject& background = SceneBuilding::AddUi(content, Parts::BACKGROUND, {0, 0}, panel);
    SceneBuilding::AddImage(background, "UI/Panel", Engine::Image::Type::Sliced);
    // Same size and place as the light background and created after it, so it covers that one once
    // it is switched on.
    GameObject& hard = SceneBuilding::AddUi(content, Parts::BACKGROUND_HARD, {0, 0}, panel);
    SceneBuilding::AddImage(hard, "UI/Panel", Engine::Image::Type::Sliced).color = SceneBuilding::Hex(0x9C7FC9);
    hard.SetActive(false);

    GameObject& mode = SceneBuilding::AddUi(content, Parts::MODE, {-310, 430}, {150, 150});
    // The object names are "Solve", "Time" and "Moves" with the view's suffix. The three pictures
    // overlap, and none is hidden here.
    PopupLayouts::AddPicture(mode, std::string("Solve") + Parts::MODE_SUFFIX, "Hud/GoalTiles", {0, 0}, {130, 130});
    PopupLayouts::AddPicture(mode, std::string("Time") + Parts::MODE_SUFFIX, "Hud/ClockFace", {0, 0}, {130, 130});
    PopupLayouts::AddPicture(mode, std::string("Moves") + Parts::MODE_SUFFIX, "Pictures/BoosterMoves", {0, 0},
                             {130, 130});

    GameObject& noBooster = SceneBuilding::AddUi(content, Parts::NO_BOOSTER, {0, 200}, {700, 260});
    Text(noBooster, "Text", {0, 0}, {700, 80}, L10n::GetString("No hero in this level"), 40);
    GameObject& heroes = SceneBuilding::AddUi(content, Parts::BOOSTER_CONTAINER, {0, 200}, {760, 330});
    auto& heroTitle = SceneBuilding::AddLabel(SceneBuilding::AddUi(heroes, Parts::TITLE, {0, 140}, {760, 60}), "",
                                              38, SceneBuilding::Hex(kInk), true);
    heroTitle.wrap = false;
    GameObject& boosters = SceneBuilding::AddUi(heroes, Parts::BOOSTERS, {0, -30}, {760, 260});
    using Game::Model::Boosters::BoosterName;
    // None gets no block; the "NoBooster" text above stands at the same height for that case. A
    // new enum value gets its block without a change here.
    for (const BoosterName booster : Shared::Model::EnumUtil::GetValues<BoosterName>())
        if (booster != BoosterName::None) AddBoosterBlock(boosters, booster);

    // Created last, so that the title, strip and buttons in it are drawn over the backgrounds and
    // heroes.
    GameObject& holder = SceneBuilding::AddStretchedUi(content, Parts::CONTENT_HOLDER);
    PopupLayouts::AddTitle(holder, "", PANEL_HEIGHT);
    Text(holder, Parts::LEVEL_NAME, {0, 500}, {600, 70}, "", 44);
    AddPowerUpStrip(holder, {0, -220});
    GameObject& play = PopupLayouts::AddButton(holder, {Parts::PLAY, "Play", "UI/ButtonGreen"}, {0, -520}, {420, 140});
    play.AddComponent<Shared::View::UI::ButtonSound>();
    // The cross is 40 in from both edges: 900 / 2 - 40 = 410 across, written out, and 1320 / 2 -
    // 40 = 620 up, computed.
    SceneBuilding::AddCloseButton(holder, {410, PANEL_HEIGHT / 2 - 40});
}

void PlayPopupLayout::Build(GameObject& popupManager) {
    SceneBuilding::AddPopup<Main::View::PlayPopup::PlayPopupView>(popupManager, "PlayPopup", [](GameObject& content) {
        using Parts = Main::View::PlayPopup::PlayPopupView::Parts;
        // This must run first, because the content holder it creates is looked up below and used
        // unchecked.
        FillPanel(content);
        // The competition's time, beside the mode, drawn below the content holder.
        GameObject& race = SceneBuilding::AddUi(content, Parts::RACE_INFO, {250, 430}, {260, 90});
        // A new child goes to the end, above the holder. Taking the holder's index moves it just
        // underneath: in a content that starts empty, the holder is at 5 and this object at 6, and
        // afterwards they have changed places.
        race.SetSiblingIndex(content.FindChild(Parts::CONTENT_HOLDER)->SiblingIndex());
        GameObject& orb = PopupLayouts::AddPicture(race, Parts::MAGIC_ORB, "Pictures/Trophy", {-90, 0}, {80, 80});
        // The timer hangs from the trophy picture, so its position is relative to that: -90 + 150
        // = 60 within the race object. Moving or hiding the picture takes the timer with it.
        GameObject& timer = SceneBuilding::AddUi(orb, Parts::TIMER, {150, 0}, {200, 70});
        SceneBuilding::AddImage(timer, "UI/TimerPlate", Engine::Image::Type::Sliced).raycastTarget = false;
        Text(timer, Parts::TEXT, {0, 0}, {190, 60}, "", 34, 0xFFFFFF);
        // Hidden at first, so a level without a competition shows nothing here.
        race.SetActive(false);
    });
}

}  // namespace Tavorin::Tessaro::Scenes
