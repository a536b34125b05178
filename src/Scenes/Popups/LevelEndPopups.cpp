/*
 * Builds the popups for the end of a level (won, lost, opened chest, gift) and registers two short
 * light effects. Build is the way in: it registers the effects, then creates the popups one after
 * another under the popup manager. A popup's parts are added as named children, and an Animator
 * then gets clips whose tracks find those children by path, an empty path meaning the object that
 * carries the Animator. So a child and its track must keep the same name, and the clip names must
 * match the states the views play.
 */
#include "Scenes/Popups/LevelEndPopups.h"

#include <memory>
#include <string>
#include <vector>

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Scene/ObjectTemplates.h"
#include "Engine/UI/Button.h"
#include "Main/View/Common/ChestsAvailableEndView.h"
#include "Main/View/LostPopup/LostPopupView.h"
#include "Main/View/OpenChestPopup/BoosterTreasureView.h"
#include "Main/View/OpenChestPopup/CurrencyTreasureView.h"
#include "Main/View/OpenChestPopup/ExtraMoveTreasureView.h"
#include "Main/View/OpenChestPopup/ExtraTimeTreasureView.h"
#include "Main/View/OpenChestPopup/OpenChestPopupView.h"
#include "Main/View/OpenGiftPopup/OpenGiftPopupView.h"
#include "Main/View/Shared/BoosterProgressBarView.h"
#include "Main/View/Shared/ChestProgressBarView.h"
#include "Main/View/Shared/EndRewardsView.h"
#include "Main/View/Shared/PopupChestsView.h"
#include "Main/View/WonPopup/WonPopupView.h"
#include "Scenes/Popups/Layouts/PopupLayouts.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/View/BaseView.h"
#include "Shared/View/SortingLayers.h"

namespace Tavorin::Tessaro::Scenes {

namespace {

using Engine::AnimatedProperty;
using Engine::AnimationCurve;
using Engine::GameObject;
using Engine::Vector2;
using Shared::View::SortingLayers;

constexpr float kPanelHeight = 1180;
constexpr unsigned kWhite = 0xFFFFFF;
// Each name is both the name of a chest's child object and, except for "Wooden", the ending of its
// picture's name. A new material therefore needs a closed and an open picture with that ending.
const std::vector<std::string> kMaterials = {"Wooden", "Silver", "Gold", "Magical"};

using Clip = std::shared_ptr<Engine::AnimationClip>;

// Puts the label on a child object of its own, so it can be found by name and animated apart from
// its parent. The text stays on one line, so a long value runs past the given size instead of
// breaking.
Engine::TextLabel& Label(GameObject& parent, const std::string& name, Vector2 position, Vector2 size,
                         const std::string& text, float fontSize, unsigned colour = kWhite) {
    auto& label = SceneBuilding::AddLabel(SceneBuilding::AddUi(parent, name, position, size), text, fontSize,
                                          SceneBuilding::Hex(colour), true);
    label.wrap = false;
    return label;
}

// A chest per material (and "Locked") under "Chests", of which the view shows one.
void AddChestPictures(GameObject& parent, bool open, bool withLocked) {
    GameObject& chests = SceneBuilding::AddStretchedUi(parent, Main::View::Shared::PopupChestsView::Parts::CHESTS);
    for (const auto& material : kMaterials) {
        // The wooden chest uses the plain picture name: closed, "Wooden" gives "Pictures/Chest"
        // and "Silver" gives "Pictures/ChestSilver".
        const std::string suffix = material == "Wooden" ? "" : material;
        PopupLayouts::AddPicture(chests, material, std::string(open ? "Pictures/ChestOpen" : "Pictures/Chest") + suffix,
                                 {0, 0}, {260, 260});
    }
    if (withLocked)
        PopupLayouts::AddPicture(chests, Main::View::Shared::PopupChestsView::LOCKED, "Pictures/ChestLocked", {0, 0},
                                 {260, 260});
}

// The chest picture of the level-end popups, with the level's tiles that fly into it: they
// start spread around the chest and are drawn together into it as their holder shrinks. The
// holder rests at no size until a fly-in plays, so a locked chest below the first chest level
// stands alone (the popup's fade sets every picture's alpha, so alpha cannot hide them).
void AddPopupChests(GameObject& content, Vector2 position) {
    GameObject& holder = SceneBuilding::AddUi(content, "PopupChests", position, {300, 300});
    AddChestPictures(holder, false, true);
    GameObject& tiles = SceneBuilding::AddStretchedUi(holder, "FlyingTiles");
    tiles.GetTransform().SetLocalScale({0, 0, 1});
    // Offsets from the chest's middle, at the holder's full size. The first fly-in key scales them
    // by 1.3, so the tile at {-220, 160} starts out at {-286, 208} before the holder shrinks and
    // turns.
    const Vector2 spots[] = {{-220, 160}, {200, 190}, {-260, -60}, {240, -40}, {-60, 240}, {80, -200}};
    int index = 0;
    for (const Vector2 spot : spots)
        PopupLayouts::AddPicture(tiles, "Tile" + std::to_string(++index), "Tiles/TileAccessible", spot, {84, 104});
    // Makes one fly-in of the given length. Most keys are fractions of that length, so both
    // versions keep the same course: in the 2 second clip the tiles have shrunk by 1.6 and the
    // chest swells to its peak at 1.8; in the 1 second clip this happens at 0.8 and 0.9.
    const auto flyIn = [](const std::string& name, float length, float chestPop) {
        auto clip = std::make_shared<Engine::AnimationClip>(name, length);
        clip->AddTrack("FlyingTiles", AnimatedProperty::ScaleUniform,
                       AnimationCurve::Smooth({{0, 1.3f}, {length * 0.8f, 0.05f}, {length, 0.05f}}));
        // The fade-in ends at a fixed 0.2 seconds while the later keys scale with the length. A
        // clip shorter than about 0.27 seconds would put the key at 0.75 of the length before it
        // and break the time order.
        clip->AddTrack(
            "FlyingTiles", AnimatedProperty::Alpha,
            AnimationCurve::Linear({{0, 0}, {0.2f, 1}, {length * 0.75f, 1}, {length * 0.85f, 0}, {length, 0}}));
        // Turning the holder while it shrinks makes the tiles spiral in rather than run straight
        // to the chest.
        clip->AddTrack("FlyingTiles", AnimatedProperty::RotationZ, AnimationCurve::Linear({{0, 0}, {length, 120}}));
        // The chest holds still until the tiles have arrived at 0.8 of the length, then pops to
        // chestPop and comes back to 1, so it seems to react to them.
        clip->AddTrack("Chests", AnimatedProperty::ScaleUniform,
                       AnimationCurve::Smooth({{0, 1}, {length * 0.8f, 1}, {length * 0.9f, chestPop}, {length, 1}}));
        return clip;
    };
    // The clip for a full chest is half as long and pops harder, 1.3 against 1.12. The Animator
    // sits on this holder, so the paths "FlyingTiles" and "Chests" start from here and not from
    // the popup content.
    holder.AddComponent<Engine::Animator>().SetController(
        SceneBuilding::PlayToEnd({flyIn(Main::View::Common::LevelEndPopupViewBase::CHEST_TILES_FLY_IN, 2, 1.12f),
                                  flyIn(Main::View::Common::LevelEndPopupViewBase::CHEST_TILES_FLY_IN_FULL, 1, 1.3f)}));
    holder.AddComponent<Main::View::Shared::PopupChestsView>();
}

// The reward block: a title and a plate with a coin and the amount; the coins counter's rise
// flies from the coin.
void AddEndRewards(GameObject& content, Vector2 position) {
    GameObject& rewards = SceneBuilding::AddUi(content, "EndRewards", position, {700, 220});
    using RewardParts = Main::View::Shared::EndRewardsView::Parts;
    PopupLayouts::AddText(rewards, RewardParts::TITLE, "Your reward", {0, 70}, {640, 70}, 44);
    GameObject& holder = SceneBuilding::AddUi(rewards, RewardParts::REWARD_HOLDER, {0, -40}, {360, 130});
    SceneBuilding::AddImage(holder, "UI/CounterPlate", Engine::Image::Type::Sliced).raycastTarget = false;
    GameObject& coins = SceneBuilding::AddStretchedUi(holder, RewardParts::FREE_COINS_REWARD);
    // Kept by reference because the view below needs this object as the place the coins fly from.
    GameObject& coin = PopupLayouts::AddPicture(coins, "Coin", "Pictures/Coin", {-100, 0}, {100, 100});
    // Left empty: the amount is not known while the popup is being built.
    Label(coins, "Amount", {50, 0}, {200, 100}, "", 60);
    rewards.AddComponent<Main::View::Shared::EndRewardsView>().coinsSpawnTarget = &coin;
}

// Makes the two clips of the won and lost popups, to be played by an Animator on the popup
// content. The appear clip moves the whole content; the chest clip reaches only its direct child
// "PopupChests".
std::shared_ptr<Engine::AnimatorController> LevelEndClips() {
    auto appear = std::make_shared<Engine::AnimationClip>(LevelEndPopups::APPEAR_STATE, 0.5f);
    // Overshoots to 1.05 at 0.3 seconds and settles at 0.5. The fade is over by 0.2, so the
    // overshoot is seen at full strength.
    appear->AddTrack("", AnimatedProperty::ScaleUniform, AnimationCurve::Smooth({{0, 0.7f}, {0.3f, 1.05f}, {0.5f, 1}}));
    appear->AddTrack("", AnimatedProperty::Alpha, AnimationCurve::Linear({{0, 0}, {0.2f, 1}}));
    auto openChest = std::make_shared<Engine::AnimationClip>(LevelEndPopups::OPEN_CHEST_STATE, 0.6f);
    // Works on the whole chest holder, while the fly-in clips work on the children inside it, so
    // the two Animators never write to the same object. The scale ends at 1.1 and not at 1: the
    // chest stays a little larger after it has opened.
    openChest->AddTrack("PopupChests", AnimatedProperty::ScaleUniform,
                        AnimationCurve::Smooth({{0, 1}, {0.3f, 1.25f}, {0.6f, 1.1f}}));
    // The swings of 6, 6 and 4 degrees end at 0, so the chest is left upright.
    openChest->AddTrack("PopupChests", AnimatedProperty::RotationZ,
                        AnimationCurve::Smooth({{0, 0}, {0.15f, -6}, {0.3f, 6}, {0.45f, -4}, {0.6f, 0}}));
    return SceneBuilding::PlayToEnd({appear, openChest});
}

// What the won and lost popups share: the panel with the level on its ribbon, the reward, the
// chest with its title and bar, and the continue button.
// A loss looks apart from a win at a glance: a slate ribbon and a broken heart where the won
// popup shows its reward.
enum class EndLook { Won, Lost };

// T is the view class of the popup. The parts are the same for both looks, apart from the ribbon,
// the heart and the close button, so the views can share one base and one set of part names. The
// continue button's text comes in as a key because a win goes on and a loss tries again.
template <typename T>
T& AddLevelEndPopup(GameObject& popupManager, const std::string& popupName, const std::string& continueKey,
                    bool closeButton, EndLook look) {
    T& view = SceneBuilding::AddPopup<T>(popupManager, popupName, [&](GameObject& content) {
        PopupLayouts::AddPanel(content, {880, kPanelHeight});
        // Built with an empty title, since the level that belongs on the ribbon is not known yet.
        PopupLayouts::AddTitle(content, "", kPanelHeight, look == EndLook::Lost ? "UI/RibbonLost" : "UI/Ribbon");
        if (look == EndLook::Lost) PopupLayouts::AddPicture(content, "BrokenHeart", "UI/BrokenHeart", {0, 320}, {190, 170});
        // Added for a loss too, at nearly the same place as the heart, so a lost popup contains
        // both.
        AddEndRewards(content, {0, 330});
        using Parts = Main::View::Common::LevelEndPopupViewBase::Parts;
        PopupLayouts::AddText(content, Parts::CHEST_TITLE, "Fill the chest with tiles", {0, 150}, {760, 70}, 40);
        AddPopupChests(content, {0, -60});
        PopupLayouts::AddProgressBar<Main::View::Shared::ChestProgressBarView>(content, Parts::CHEST_PROGRESS_BAR,
                                                                               {0, -270}, 560);
        PopupLayouts::AddButton(content, {Parts::CONTINUE_BUTTON, continueKey}, {0, -450}, {440, 140});
        // 50 in from the top right corner of the 880 by 1180 panel: 440 - 50 = 390 and 590 - 50 =
        // 540. These are plain numbers, so a change of kPanelHeight has to be carried over here by
        // hand.
        if (closeButton) SceneBuilding::AddCloseButton(content, {390, 540});
        // Has to sit on the content itself: the empty path in the appear clip then means the whole
        // popup, and "PopupChests" is found right below it.
        content.AddComponent<Engine::Animator>().SetController(LevelEndClips());
        content.AddComponent<Main::View::Common::ChestsAvailableEndView>();
    });
    // The view is told the names of the very states LevelEndClips made; both sides take them from
    // the same constants so they cannot drift apart.
    view.appearAnimationClipName = LevelEndPopups::APPEAR_STATE;
    view.openChestAnimationClipName = LevelEndPopups::OPEN_CHEST_STATE;
    return view;
}

// --- chest popup --------------------------------------------------------------------------------

GameObject& AddTreasure(GameObject& row, const std::string& name) {
    // The frame shared by the four treasures. Each one starts in the middle of the row, so they
    // lie on top of each other until something moves or hides them.
    GameObject& treasure = SceneBuilding::AddUi(row, name, {0, 0}, {220, 320});
    SceneBuilding::AddImage(treasure, "UI/FrameThin", Engine::Image::Type::Sliced).raycastTarget = false;
    return treasure;
}

using TreasureParts = Main::View::OpenChestPopup::BoosterTreasureView::Parts;

void AddCurrencyTreasure(GameObject& row) {
    GameObject& treasure = AddTreasure(row, "CurrencyTreasure");
    Label(treasure, TreasureParts::TEXT_TITLE, {0, 120}, {200, 60}, "", 34, PopupLayouts::TEXT_COLOUR);
    // Coins and diamonds share one treasure, with both icons on the same spot, so only one of them
    // should be visible at a time.
    PopupLayouts::AddPicture(treasure, "CoinsIcon", "Pictures/Coin", {0, 10}, {130, 130});
    PopupLayouts::AddPicture(treasure, "DiamondsIcon", "Pictures/Diamond", {0, 10}, {130, 130});
    auto& value = Label(treasure, TreasureParts::TEXT_VALUE, {0, -110}, {200, 70}, "0", 52, PopupLayouts::TEXT_COLOUR);
    // A short beat for the count-up, from 1 to 1.15 and back within 0.15 seconds. It starts and
    // ends at 1, so it can be played again and again without the number growing.
    auto pulse =
        std::make_shared<Engine::AnimationClip>(Main::View::OpenChestPopup::CountUpHelper::COUNT_UP_STATE, 0.15f);
    pulse->AddTrack("", AnimatedProperty::ScaleUniform, AnimationCurve::Smooth({{0, 1}, {0.07f, 1.15f}, {0.15f, 1}}));
    // On the label's own object, so the number beats alone and the frame and icon stay still.
    value.GetGameObject().AddComponent<Engine::Animator>().SetController(SceneBuilding::PlayToEnd({pulse}));
    // The treasure is off while the view is added and given its sound, so the sound is already set
    // when the view is switched on with its object.
    treasure.SetActive(false);
    treasure.AddComponent<Main::View::OpenChestPopup::CurrencyTreasureView>().countUpSound = {
        PopupLayouts::COUNT_UP_SOUND};
    treasure.SetActive(true);
}

// Builds the booster card. The order of the parts matters, as later ones are drawn over earlier
// ones: the card reels come first, then the icon at their middle, and the unlock and upgrade marks
// last, over the bar and the frame.
void AddBoosterTreasure(GameObject& row) {
    GameObject& treasure = AddTreasure(row, "BoosterTreasure");
    // Reels count from 1, and the same number ends both the object's name and its picture's name,
    // so raising REELS_COUNT needs a further picture.
    for (int reel = 1; reel <= Main::View::OpenChestPopup::BoosterTreasureView::REELS_COUNT; ++reel)
        PopupLayouts::AddPicture(treasure, TreasureParts::BOOSTER_CARD_REEL + std::to_string(reel),
                                 "UI/BoosterCardReel" + std::to_string(reel), {0, 42}, {110, 146});
    Label(treasure, TreasureParts::TEXT_TITLE, {0, 132}, {210, 46}, "", 30, PopupLayouts::TEXT_COLOUR);
    // Only an empty holder; no picture is given to it here.
    SceneBuilding::AddUi(treasure, TreasureParts::ICON, {0, 42}, {100, 100});
    Label(treasure, TreasureParts::TEXT_VALUE, {0, -62}, {200, 44}, "", 38, PopupLayouts::TEXT_COLOUR);
    auto& bar = PopupLayouts::AddProgressBar<Main::View::Shared::BoosterProgressBarView>(
        treasure, TreasureParts::BOOSTER_PROGRESS_BAR, {0, -130}, 200);
    // The same state name as for the currency, but with a milder peak of 1.08, and it goes on the
    // bar: here the whole bar beats and not the number.
    auto pulse =
        std::make_shared<Engine::AnimationClip>(Main::View::OpenChestPopup::CountUpHelper::COUNT_UP_STATE, 0.15f);
    pulse->AddTrack("", AnimatedProperty::ScaleUniform, AnimationCurve::Smooth({{0, 1}, {0.07f, 1.08f}, {0.15f, 1}}));
    bar.GetGameObject().AddComponent<Engine::Animator>().SetController(SceneBuilding::PlayToEnd({pulse}));
    PopupLayouts::AddPicture(treasure, TreasureParts::UNLOCK_EVENT, "UI/UnlockEvent", {0, -110}, {120, 120});
    PopupLayouts::AddPicture(treasure, TreasureParts::UPGRADE_AVAILABLE, "UI/UpgradeAvailable", {85, 110}, {70, 70});
    treasure.AddComponent<Main::View::OpenChestPopup::BoosterTreasureView>();
}

// For treasures that are just an icon and a text; View decides how they behave. The text is made
// with AddText and not Label, so its wrapping is not switched off, and its box of 110 leaves room
// for more than one line at size 32.
template <typename View>
void AddExtraTreasure(GameObject& row, const std::string& name, const std::string& icon) {
    GameObject& treasure = AddTreasure(row, name);
    PopupLayouts::AddPicture(treasure, TreasureParts::ICON, icon, {0, 40}, {150, 150});
    PopupLayouts::AddText(treasure, TreasureParts::TEXT_VALUE, "", {0, -100}, {200, 110}, 32);
    treasure.AddComponent<View>();
}

// Builds the popup with the opened chest above, the row of treasures in the middle and the button
// below. The open clip is for the case where the chest popup stands alone.
void BuildOpenChestPopup(GameObject& popupManager) {
    SceneBuilding::AddPopup<Main::View::OpenChestPopup::OpenChestPopupView>(
        popupManager, "OpenChestPopup", [](GameObject& content) {
            using Parts = Main::View::OpenChestPopup::OpenChestPopupView::Parts;
            // Much larger than the 880 wide panels, as it serves as a backdrop. It is a child of
            // its own so that the clip can fade it without touching the chest or the treasures.
            GameObject& background = SceneBuilding::AddUi(content, Parts::BACKGROUND, {0, 0}, {1400, 2400});
            SceneBuilding::AddImage(background, "UI/ListBack", Engine::Image::Type::Sliced).raycastTarget = false;
            // The pictures hang directly under this object, with no "Chests" level between and no
            // locked chest, unlike those AddChestPictures makes.
            GameObject& chests = SceneBuilding::AddUi(content, Parts::POPUP_CHESTS_OPEN, {0, 330}, {340, 340});
            for (const auto& material : kMaterials)
                PopupLayouts::AddPicture(chests, material,
                                         "Pictures/ChestOpen" + std::string(material == "Wooden" ? "" : material),
                                         {0, 0}, {340, 340});
            GameObject& counter = SceneBuilding::AddUi(content, Parts::AMOUNT_COUNTER, {150, 470}, {110, 110});
            SceneBuilding::AddImage(counter, "UI/Badge").raycastTarget = false;
            Label(counter, "Text", {0, 2}, {100, 100}, "", 52);
            // Over a won or lost popup the chest popup is transparent and that popup's chest bar stays
            // in sight below: the row takes the place of its hidden chest, between its title and its bar.
            GameObject& row = SceneBuilding::AddUi(content, Parts::TREASURES, {0, -60}, {1000, 340});
            AddBoosterTreasure(row);
            AddCurrencyTreasure(row);
            AddExtraTreasure<Main::View::OpenChestPopup::ExtraMoveTreasureView>(row, "ExtraMoveTreasure",
                                                                                "Pictures/BoosterMoves");
            AddExtraTreasure<Main::View::OpenChestPopup::ExtraTimeTreasureView>(row, "ExtraTimeTreasure",
                                                                                "Pictures/ExtraTime");
            PopupLayouts::AddButton(content, {Parts::BUTTON, "Continue"}, {0, -520}, {440, 140});
            auto open = std::make_shared<Engine::AnimationClip>(
                Main::View::OpenChestPopup::OpenChestPopupView::OPEN_STAND_ALONE_STATE, 1.2f);
            // The chest grows from 0.2 past its size to 1.25, dips to 0.95 and rests at 1. The
            // rotation below has its keys at the same four times, so each swing falls together
            // with a bounce.
            open->AddTrack(Parts::POPUP_CHESTS_OPEN, AnimatedProperty::ScaleUniform,
                           AnimationCurve::Smooth({{0, 0.2f}, {0.5f, 1.25f}, {0.8f, 0.95f}, {1.2f, 1}}));
            open->AddTrack(Parts::POPUP_CHESTS_OPEN, AnimatedProperty::RotationZ,
                           AnimationCurve::Smooth({{0, -20}, {0.5f, 8}, {0.8f, -3}, {1.2f, 0}}));
            open->AddTrack(Parts::BACKGROUND, AnimatedProperty::Alpha, AnimationCurve::Linear({{0, 0}, {0.4f, 1}}));
            content.AddComponent<Engine::Animator>().SetController(SceneBuilding::PlayToEnd({open}));
        });
}

// --- gift popup ---------------------------------------------------------------------------------

using GiftParts = Main::View::OpenGiftPopup::OpenGiftPopupView::Parts;

// A present: its picture over a plate "Value" with the label "Value".
void AddPresent(GameObject& parent, const std::string& name, const std::string& sprite, Vector2 position, float size) {
    GameObject& present = SceneBuilding::AddUi(parent, name, position, {size, size + 60});
    PopupLayouts::AddPicture(present, "Picture", sprite, {0, 30}, {size, size});
    // The plate overlaps the foot of the picture by 12 whatever the size. For 200 the picture ends
    // at 30 - 100 = -70 and the plate starts at -90 + 32 = -58; for 120 these are -30 and -18.
    GameObject& plate = SceneBuilding::AddUi(present, GiftParts::VALUE, {0, -size / 2 + 10}, {size + 20, 64});
    SceneBuilding::AddImage(plate, "UI/Badge", Engine::Image::Type::Sliced).raycastTarget = false;
    // The label has the same name as its plate, so it must be looked up inside the plate; a search
    // from the present finds the plate first.
    Label(plate, GiftParts::VALUE, {0, 2}, {size + 10, 60}, "", 40);
}

void BuildOpenGiftPopup(GameObject& popupManager) {
    SceneBuilding::AddPopup<
        Main::View::OpenGiftPopup::OpenGiftPopupView>(popupManager, "OpenGiftPopup", [](GameObject& content) {
        // Keeps the names of the boxes so that the open clip below can give each of them its
        // tracks.
        std::vector<std::string> boxes;
        // The boxes lie on one spot and all start out active here, so the one that fits the gift
        // has to be picked before the popup is seen.
        for (int index = 1; index <= Main::View::OpenGiftPopup::OpenGiftPopupView::MAX_GIFT_INDEX; ++index) {
            boxes.push_back(GiftParts::GIFT_BOX + std::to_string(index));
            PopupLayouts::AddPicture(content, boxes.back(), "Pictures/GiftBox" + std::to_string(index), {0, 260},
                                     {460, 460});
        }
        AddPresent(content, GiftParts::PRESENT_DIAMONDS, "Pictures/Diamond", {0, 120}, 200);
        GameObject& presents = SceneBuilding::AddUi(content, GiftParts::PRESENTS, {0, -220}, {1000, 220});
        AddPresent(presents, GiftParts::PRESENT_ENERGY, "Pictures/Infinity", {-375, 0}, 120);
        const std::vector<std::pair<std::string, std::string>> powerUps = {
            {"Hammer", "Pictures/Hammer"},      {"Highlight", "Pictures/Highlight"}, {"Joker", "Pictures/Joker"},
            {"MagicOrbs", "Pictures/MagicOrb"}, {"Moves", "Pictures/BoosterMoves"},  {"Time", "Pictures/ExtraTime"}};
        float x = -225;
        // The first value completes the name of the child object, so it has to match what a lookup
        // by power-up asks for. With plates 140 wide, the step of 150 leaves 10 between
        // neighbours.
        for (const auto& [type, sprite] : powerUps) {
            AddPresent(presents, GiftParts::PRESENT_POWER_UP + type, sprite, {x, 0}, 120);
            x += 150;
        }
        PopupLayouts::AddText(content, GiftParts::CONTINUE_TEXT, "Tap to continue", {0, -480}, {800, 80}, 44).color =
            SceneBuilding::Hex(kWhite);
        // Over everything, so a tap anywhere closes the popup once the gift is delivered.
        GameObject& cover = SceneBuilding::AddUi(content, GiftParts::CLICK_COVER, {0, 0}, {1400, 2400});
        // This image keeps its raycastTarget, unlike the plates and badges: it is what lets the
        // button receive taps.
        SceneBuilding::AddImage(cover, "UI/Clear");
        cover.AddComponent<Engine::Button>();

        // The box shakes, bursts open and fades while the presents come out of it.
        auto open = std::make_shared<Engine::AnimationClip>(
            Main::View::OpenGiftPopup::OpenGiftPopupView::OPEN_GIFT_STATE, 1.8f);
        // Every box gets the same tracks, since which one will be shown is not known while the
        // clip is being made.
        for (const auto& box : boxes) {
            open->AddTrack(
                box, AnimatedProperty::RotationZ,
                AnimationCurve::Smooth({{0, 0}, {0.15f, -8}, {0.3f, 8}, {0.45f, -8}, {0.6f, 8}, {0.75f, 0}}));
            open->AddTrack(box, AnimatedProperty::ScaleUniform,
                           AnimationCurve::Smooth({{0, 1}, {0.75f, 1}, {1.0f, 1.3f}, {1.3f, 1.1f}}));
            // Fades to 0.25 and not to 0, so a faint box stays behind the presents.
            open->AddTrack(box, AnimatedProperty::Alpha, AnimationCurve::Linear({{0, 1}, {0.9f, 1}, {1.3f, 0.25f}}));
        }
        // The zero at 0.9 holds the diamonds hidden until the box starts to fade; they are out at
        // 1.3, just as the box is at its faintest.
        open->AddTrack(GiftParts::PRESENT_DIAMONDS, AnimatedProperty::ScaleUniform,
                       AnimationCurve::Smooth({{0, 0}, {0.9f, 0}, {1.3f, 1.2f}, {1.5f, 1}}));
        // Starts 0.2 seconds after the diamonds, so the row comes out second. Its last key is at
        // 1.8, the clip's length; a later key would need a longer clip.
        open->AddTrack(GiftParts::PRESENTS, AnimatedProperty::ScaleUniform,
                       AnimationCurve::Smooth({{0, 0}, {1.1f, 0}, {1.6f, 1.1f}, {1.8f, 1}}));
        content.AddComponent<Engine::Animator>().SetController(SceneBuilding::PlayToEnd({open}));
    });
}

}  // namespace

// Registers the effects by path, so it has to run before anything asks for one of these paths;
// Build calls it first for that reason. Both play by themselves as soon as they are built, so
// whoever creates one has no state to start.
void LevelEndPopups::RegisterTemplates() {
    using Shared::View::BaseView;
    // A burst of light over the chest as a treasure leaves it.
    Engine::ObjectTemplates::Register(
        std::string(BaseView::ANIMATIONS_PATH) + "OpenChestAnimation", [](GameObject& root) {
            root.AddComponent<Engine::RectTransform>().sizeDelta = {400, 400};
            // With a canvas of its own on the popup layer, the burst does not depend on being
            // placed inside a popup's tree.
            SceneBuilding::AddCanvas(root, SortingLayers::POPUPS, 0);
            PopupLayouts::AddPicture(root, "Rays", "Hud/GoalSolveEffect", {0, 0}, {400, 400});
            auto clip = std::make_shared<Engine::AnimationClip>("Burst", 0.9f);
            clip->AddTrack("Rays", AnimatedProperty::ScaleUniform,
                           AnimationCurve::Smooth({{0, 0.3f}, {0.4f, 1.2f}, {0.9f, 1.4f}}));
            clip->AddTrack("Rays", AnimatedProperty::RotationZ, AnimationCurve::Linear({{0, 0}, {0.9f, 45}}));
            // Full until 0.5 seconds, then gone exactly when the clip ends, while the rays still
            // grow and turn.
            clip->AddTrack("Rays", AnimatedProperty::Alpha, AnimationCurve::Linear({{0, 1}, {0.5f, 1}, {0.9f, 0}}));
            root.AddComponent<Engine::Animator>().SetController(SceneBuilding::PlayToEnd({clip}));
            root.GetComponent<Engine::Animator>()->Play("Burst");
        });
    // Where a flown booster lands on the map.
    Engine::ObjectTemplates::Register(std::string(BaseView::ANIMATIONS_PATH) + "SolveAnimation", [](GameObject& root) {
        // A sprite on the level effects layer, not a UI picture, so this effect needs no canvas
        // and no RectTransform.
        SceneBuilding::AddSprite(GameObject::Create("Rays", &root), "Hud/GoalSolveEffect", SortingLayers::LEVEL_EFFECTS,
                                 0);
        auto clip = std::make_shared<Engine::AnimationClip>("Shine", 0.8f);
        clip->AddTrack("Rays", AnimatedProperty::ScaleUniform,
                       AnimationCurve::Smooth({{0, 0.4f}, {0.3f, 1.2f}, {0.8f, 1}}));
        clip->AddTrack("Rays", AnimatedProperty::Alpha, AnimationCurve::Linear({{0, 1}, {0.5f, 1}, {0.8f, 0}}));
        root.AddComponent<Engine::Animator>().SetController(SceneBuilding::PlayToEnd({clip}));
        root.GetComponent<Engine::Animator>()->Play("Shine");
    });
}

// Only the lost popup gets a close button. The sounds are set on the returned views because
// AddLevelEndPopup knows T only as a type and sets just what both views have in common.
void LevelEndPopups::Build(GameObject& popupManager) {
    RegisterTemplates();
    auto& won = AddLevelEndPopup<Main::View::WonPopup::WonPopupView>(popupManager, "WonPopup", "Continue", false, EndLook::Won);
    won.wonSound = {"Audio/Won"};
    auto& lost = AddLevelEndPopup<Main::View::LostPopup::LostPopupView>(popupManager, "LostPopup", "Try Again", true, EndLook::Lost);
    lost.lostSound = {"Audio/Lost"};
    BuildOpenChestPopup(popupManager);
    BuildOpenGiftPopup(popupManager);
}

}  // namespace Tavorin::Tessaro::Scenes
