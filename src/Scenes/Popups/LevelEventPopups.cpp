/*
 * Adds the level event's popups and the end of the competition to the popup manager, each under
 * its own name and with its own view type. Inside each popup a shared layout fills the content
 * first, and the code here then adds what that popup has beyond it. The order matters, because
 * button sounds and the progress bar are attached to children that the layout has to have made by
 * then. Only the starting look is set up: some labels are empty, the bar has a first width, and of
 * two pictures in the same place one begins hidden.
 */
#include "Scenes/Popups/LevelEventPopups.h"

#include <string>

#include "Engine/Rendering/RectMask.h"
#include "Engine/Rendering/RectTransform.h"
#include "Main/View/LevelEventBuyEnergyPopup/LevelEventBuyEnergyPopupView.h"
#include "Main/View/LevelEventEnergyInfoPopup/LevelEventEnergyInfoPopupView.h"
#include "Main/View/LevelEventIntroPopup/LevelEventIntroPopupView.h"
#include "Main/View/LevelEventOverPopup/LevelEventOverPopupView.h"
#include "Main/View/LevelEventPlayPopup/LevelEventPlayPopupView.h"
#include "Main/View/LevelEventWonPopup/LevelEventWonPopupView.h"
#include "Main/View/LevelEventWonPopup/OrbEventOverPopupView.h"
#include "Scenes/Popups/Layouts/MessagePopupLayout.h"
#include "Scenes/Popups/Layouts/PopupLayouts.h"
#include "Scenes/Popups/Layouts/TimerPlate.h"
#include "Scenes/Popups/PlayPopupLayout.h"
#include "Shared/View/UI/ButtonSound.h"

namespace Tavorin::Tessaro::Scenes {

using Engine::GameObject;

namespace {

// Call it after the layout has filled the content: both lookups are dereferenced at once, so the
// holder `buttons` and the `button` in it must exist by then.
void AddButtonSound(GameObject& content, const char* buttons, const char* button) {
    content.FindChild(buttons)->FindChild(button)->AddComponent<Shared::View::UI::ButtonSound>();
}

void AddIntro(GameObject& popupManager) {
    using Main::View::LevelEventIntroPopup::LevelEventIntroPopupView;
    using Parts = LevelEventIntroPopupView::Parts;
    MessagePopupLayout::Content intro;
    intro.titleKey = "Level Event";
    intro.picture = "Pictures/Balloon";
    intro.descriptionKey = "Play the eight levels of the event's map with balloons. Gifts wait on the way!";
    // AddButtonSound below finds the button by this same name, so the two have to change together.
    intro.buttons = {{Parts::BUTTON, "Play"}};
    // The callback holds `intro` by reference, so it has to run before this function returns.
    SceneBuilding::AddPopup<LevelEventIntroPopupView>(popupManager, "LevelEventIntroPopup", [&](GameObject& content) {
        MessagePopupLayout::Fill(content, intro);
        TimerPlate::Add(content, Parts::TIMER);
        AddButtonSound(content, Parts::BUTTONS, Parts::BUTTON);
    });
}

// The event's progress under the level name: a bar 1000 wide at full length (drawn at 0.6),
// filling from its left end, and the three gifts where the bar stands after levels 3, 6, 8.
void AddProgressBar(GameObject& holder) {
    using Parts = Main::View::LevelEventPlayPopup::LevelEventPlayPopupView::Parts;
    // Sizes and positions inside the bar are in its own units, before the scale. At 0.6 the length
    // of 1000 takes up 600 on the popup, and a gift of 120 takes up 72.
    constexpr float kLength = 1000, kHeight = 60;
    // 16 more than the mask in both directions leaves a border of 8 on every side of the fill.
    GameObject& progress = SceneBuilding::AddUi(holder, Parts::PROGRESS_BAR, {70, 410}, {kLength + 16, kHeight + 16});
    progress.GetTransform().SetLocalScale({0.6f, 0.6f, 1});
    SceneBuilding::AddImage(progress, "UI/ProgressBarBack", Engine::Image::Type::Sliced).raycastTarget = false;
    // The mask clips the fill to the inside of the bar, whatever width the fill is given.
    GameObject& mask = SceneBuilding::AddUi(progress, Parts::MASK, {0, 0}, {kLength, kHeight});
    mask.AddComponent<Engine::RectMask>();
    GameObject& bar = SceneBuilding::AddUi(mask, Parts::BAR, {0, 0}, {100, kHeight});
    auto* rect = bar.GetComponent<Engine::RectTransform>();
    // Anchor and pivot both lie at the middle of the left edge, so a new width moves only the
    // right end. With a centred pivot the fill would grow to both sides.
    rect->anchorMin = rect->anchorMax = {0, 0.5f};
    rect->pivot = {0, 0.5f};
    SceneBuilding::AddImage(bar, "UI/ProgressBarFill", Engine::Image::Type::Sliced).raycastTarget = false;
    // Added after the mask and outside it, so the frame lies over the fill and is not clipped.
    SceneBuilding::AddImage(SceneBuilding::AddUi(progress, "Edge", {0, 0}, {kLength + 16, kHeight + 16}),
                            "UI/ProgressBarEdge", Engine::Image::Type::Sliced)
        .raycastTarget = false;
    // The bar's width for the levels the gifts come after: 437, 775 and 1000.
    const float giftAt[] = {437, 775, 1000};
    for (int i = 0; i < 3; ++i) {
        // The widths count from the bar's left end but children are placed from its centre, so
        // half the length comes off: 437 gives -63, 775 gives 275 and 1000 gives 500, the right
        // end. The names count from 1.
        GameObject& gift = SceneBuilding::AddUi(progress, Parts::GIFT_PREFIX + std::to_string(i + 1),
                                                {giftAt[i] - kLength / 2, 0}, {120, 120});
        PopupLayouts::AddPicture(gift, Parts::AVAILABLE, "Pictures/Gift", {0, 0}, {120, 120});
        // The claimed look lies exactly over the available one, faded to 0.45. Its check is a
        // child, so hiding `claimed` below hides both and the gift starts as available.
        GameObject& claimed = PopupLayouts::AddPicture(gift, Parts::CLAIMED, "Pictures/Gift", {0, 0}, {120, 120});
        claimed.GetComponent<Engine::Image>()->color = SceneBuilding::Hex(0xFFFFFF, 0.45f);
        PopupLayouts::AddPicture(claimed, "Check", "Hud/Check", {30, -30}, {70, 70});
        claimed.SetActive(false);
    }
}

void AddPlayPopup(GameObject& popupManager) {
    using Main::View::LevelEventPlayPopup::LevelEventPlayPopupView;
    SceneBuilding::AddPopup<LevelEventPlayPopupView>(popupManager, "LevelEventPlayPopup", [](GameObject& content) {
        // Has to come first: it makes the content holder that the next line looks up and
        // dereferences.
        PlayPopupLayout::FillPanel(content);
        AddProgressBar(*content.FindChild(LevelEventPlayPopupView::Parts::CONTENT_HOLDER));
    });
}

void AddBuyEnergy(GameObject& popupManager) {
    using Main::View::LevelEventBuyEnergyPopup::LevelEventBuyEnergyPopupView;
    using Parts = LevelEventBuyEnergyPopupView::Parts;
    // No buttons are listed for the layout; the refill button is built below, in one holder with
    // the recharge text.
    MessagePopupLayout::Content message;
    message.titleKey = "Out of balloons";
    message.picture = "Pictures/BalloonEmpty";
    message.descriptionKey = "Your balloons come back all at once, or fill them up now.";
    SceneBuilding::AddPopup<LevelEventBuyEnergyPopupView>(popupManager, "LevelEventBuyEnergyPopup", [&](GameObject& content) {
        MessagePopupLayout::Fill(content, message);
        GameObject& getEnergy = SceneBuilding::AddUi(content, Parts::GET_ENERGY, {0, -300}, {800, 220});
        auto& info = SceneBuilding::AddLabel(SceneBuilding::AddUi(getEnergy, Parts::RECHARGE_INFO, {0, 70}, {760, 60}),
                                             "", 38, SceneBuilding::Hex(PopupLayouts::TEXT_COLOUR), true);
        info.wrap = false;
        GameObject& button =
            PopupLayouts::AddButton(getEnergy, {Parts::BUTTON, "Refill", "UI/ButtonGreen"}, {0, -40}, {420, 130});
        button.AddComponent<Shared::View::UI::ButtonSound>();
        // The price beside the label: a diamond and 6.
        GameObject& price = SceneBuilding::AddUi(button, "Price", {150, 0}, {110, 80});
        PopupLayouts::AddPicture(price, "Diamond", "Pictures/Diamond", {-25, 0}, {60, 60});
        // The number is taken from the view's own PRICE, so a change there shows here too.
        SceneBuilding::AddLabel(SceneBuilding::AddUi(price, "Value", {30, 0}, {60, 70}),
                                std::to_string(LevelEventBuyEnergyPopupView::PRICE), 44, SceneBuilding::Hex(0xFFFFFF),
                                true)
            .wrap = false;
        // Moves the label 40 to the left to make room for the price. The price's rectangle reaches
        // from 95 to 205, just inside the button's right edge at 210.
        if (auto* text = button.FindChild(Parts::TEXT)) text->GetComponent<Engine::RectTransform>()->anchoredPosition = {-40, 0};
    });
}

void AddEnergyInfo(GameObject& popupManager) {
    using Main::View::LevelEventEnergyInfoPopup::LevelEventEnergyInfoPopupView;
    using Parts = LevelEventEnergyInfoPopupView::Parts;
    MessagePopupLayout::Content message;
    message.titleKey = "Balloons";
    message.descriptionKey =
        "Each level of the event takes a balloon and a won level gives it back. Spent balloons all come back six hours after the last one.";
    SceneBuilding::AddPopup<LevelEventEnergyInfoPopupView>(popupManager, "LevelEventEnergyInfoPopup", [&](GameObject& content) {
        MessagePopupLayout::Fill(content, message);
        GameObject& info = SceneBuilding::AddUi(content, Parts::ENERGY_INFO, {0, 150}, {600, 220});
        for (int i = 1; i <= LevelEventEnergyInfoPopupView::SLOT_COUNT; ++i) {
            // Slots stand 190 apart: -190, 0 and 190 for the first three. The row is centred for
            // three slots only, so another SLOT_COUNT needs a new starting position.
            GameObject& slot = SceneBuilding::AddUi(info, Parts::ENERGY_PREFIX + std::to_string(i),
                                                    {-190.0f + 190.0f * static_cast<float>(i - 1), 0}, {170, 200});
            PopupLayouts::AddPicture(slot, Parts::FULL, "Pictures/Balloon", {0, 0}, {170, 170});
            // Both looks share one place, and with the empty one hidden each slot starts as a full
            // balloon.
            PopupLayouts::AddPicture(slot, Parts::EMPTY, "Pictures/BalloonEmpty", {0, 0}, {170, 170}).SetActive(false);
        }
    });
}

// T's Parts must have BUTTONS and BUTTON, and `message` must list a button named Parts::BUTTON, or
// the sound has nothing to attach to.
template <typename T>
void AddEnd(GameObject& popupManager, const std::string& name, MessagePopupLayout::Content message) {
    using Parts = typename T::Parts;
    SceneBuilding::AddPopup<T>(popupManager, name, [&](GameObject& content) {
        MessagePopupLayout::Fill(content, message);
        AddButtonSound(content, Parts::BUTTONS, Parts::BUTTON);
    });
}

}  // namespace

void LevelEventPopups::Build(GameObject& popupManager) {
    AddIntro(popupManager);
    AddPlayPopup(popupManager);
    AddBuyEnergy(popupManager);
    AddEnergyInfo(popupManager);
    using Main::View::LevelEventOverPopup::LevelEventOverPopupView;
    using Main::View::LevelEventWonPopup::LevelEventWonPopupView;
    // The braces fill Content by position: title, picture, description, buttons and a last flag,
    // which is false here and true for the two below. Reordering Content's members would break
    // these calls.
    AddEnd<LevelEventWonPopupView>(
        popupManager, "LevelEventWonPopup",
        {"Well done!", "Pictures/Trophy", "You played through the event's map and found every gift on the way!",
         {{LevelEventWonPopupView::Parts::BUTTON, "Continue"}}, false});
    AddEnd<LevelEventOverPopupView>(
        popupManager, "LevelEventOverPopup",
        {"Event over", "Pictures/BalloonEmpty", "The level event has ended. Look out for the next one!",
         {{LevelEventOverPopupView::Parts::BUTTON, "OK"}}, true});
    using Main::View::LevelEventWonPopup::OrbEventOverPopupView;
    AddEnd<OrbEventOverPopupView>(
        popupManager, "OrbEventOverPopup",
        {"Competition over", "Pictures/Trophy", "The competition has ended. Look out for the next one!",
         {{OrbEventOverPopupView::Parts::BUTTON, "OK"}}, true});
}

}  // namespace Tavorin::Tessaro::Scenes
