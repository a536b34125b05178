#include "Scenes/Popups/OfferPopups.h"

#include <string>

#include "Engine/UI/Button.h"
#include "Main/View/PiggyBankPopup/PiggyBankPopupView.h"
#include "Main/View/Special3OfferPopup/Special3OfferPopupView.h"
#include "Main/View/WeeklyEnergyOfferPopup/WeeklyEnergyOfferPopupView.h"
#include "Scenes/Popups/Layouts/PopupLayouts.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/View/UI/ButtonSound.h"

namespace Tavorin::Tessaro::Scenes {

using Engine::GameObject;

namespace {

constexpr float kPanelHeight = 1080;
constexpr unsigned kWhite = 0xFFFFFF;
// Amounts and prices on the parchment.
constexpr unsigned kGold = 0xE07A10;

// A white label of `size` in its own rectangle, for numbers and prices set by the view.
Engine::TextLabel& AddValue(GameObject& parent, const std::string& name, Engine::Vector2 position,
                            Engine::Vector2 size, float fontSize, unsigned colour = kWhite) {
    auto& label = SceneBuilding::AddLabel(SceneBuilding::AddUi(parent, name, position, size), "", fontSize,
                                          SceneBuilding::Hex(colour), true);
    label.wrap = false;
    return label;
}

// The panel with its ribbon title, the sale ribbon across its top-left corner and the close button.
void AddOfferFrame(GameObject& content, const std::string& titleKey) {
    PopupLayouts::AddPanel(content, {880, kPanelHeight});
    PopupLayouts::AddTitle(content, titleKey, kPanelHeight);
    PopupLayouts::AddPicture(content, "SaleRibbon", "UI/OfferRibbon", {-330, kPanelHeight / 2 - 110}, {220, 220});
    SceneBuilding::AddCloseButton(content, {400, kPanelHeight / 2 - 40});
}

// "Ends in:" over the countdown plate whose label the view fills.
void AddTimer(GameObject& content, float y) {
    using Parts = Main::View::Shared::OfferPopupBaseView::Parts;
    PopupLayouts::AddText(content, "EndsIn", "Ends in:", {0, y + 62}, {600, 50}, 34);
    GameObject& plate = SceneBuilding::AddUi(content, "TimerPlate", {0, y}, {420, 76});
    SceneBuilding::AddImage(plate, "UI/TimerPlate", Engine::Image::Type::Sliced).raycastTarget = false;
    AddValue(content, Parts::TIMER, {0, y}, {400, 70}, 38);
}

// The green buy button: labelled "Buy", or without a label key its "Value" takes the store
// price the view writes.
GameObject& AddBuyButton(GameObject& content, float y, const std::string& labelKey = {}) {
    using Parts = Main::View::Shared::OfferPopupBaseView::Parts;
    GameObject& button =
        PopupLayouts::AddButton(content, {Parts::BUY_BUTTON, labelKey, "UI/ButtonGreen"}, {0, y}, {380, 130});
    if (labelKey.empty()) button.FindChild(Parts::TEXT)->SetName(Parts::VALUE);
    button.AddComponent<Shared::View::UI::ButtonSound>();
    return button;
}

// The heap of diamonds in a gold frame over a burst of light, the pack's amount under it and
// the regular pack's price struck through beside the offer's.
void BuildSpecial3OfferPopup(GameObject& popupManager) {
    using View = Main::View::Special3OfferPopup::Special3OfferPopupView;
    using Parts = View::Parts;
    SceneBuilding::AddPopup<View>(popupManager, "Special3OfferPopup", [](GameObject& content) {
        AddOfferFrame(content, "Special offer");
        GameObject& box = SceneBuilding::AddUi(content, Parts::OFFER_BOX, {0, 150}, {720, 520});
        SceneBuilding::AddImage(box, "Shop/BundleFrame", Engine::Image::Type::Sliced).raycastTarget = false;
        PopupLayouts::AddPicture(box, "Rays", "UI/UnlockRays", {0, 70}, {420, 420});
        PopupLayouts::AddPicture(box, Parts::PICTURE, "Shop/DiamondPack5", {0, 70}, {300, 300});
        PopupLayouts::AddPicture(box, "DiamondIcon", "Pictures/Diamond", {-150, -120}, {80, 80});
        AddValue(box, Parts::VALUE, {40, -120}, {300, 90}, 64, kGold);
        AddValue(box, Parts::VALUE_PRICE_OLD, {-150, -210}, {240, 60}, 40, 0xB8A890);
        auto& strike = SceneBuilding::AddImage(SceneBuilding::AddUi(box, "Strike", {-150, -210}, {200, 6}), "");
        strike.color = SceneBuilding::Hex(0xD03A2A);
        strike.raycastTarget = false;
        AddValue(box, Parts::VALUE_PRICE, {150, -210}, {260, 64}, 48, kGold);
        AddTimer(content, -220);
        AddBuyButton(content, -400, "Buy");
        PopupLayouts::AddText(content, Parts::DESCRIPTION, "More diamonds for the same price", {0, -300}, {740, 50},
                              34);
    });
}

// Energy for hours and a pile of diamonds, and the countdown of the day the offer lasts.
void BuildWeeklyEnergyOfferPopup(GameObject& popupManager) {
    using View = Main::View::WeeklyEnergyOfferPopup::WeeklyEnergyOfferPopupView;
    using Parts = View::Parts;
    SceneBuilding::AddPopup<View>(popupManager, "WeeklyEnergyOfferPopup", [](GameObject& content) {
        AddOfferFrame(content, "Energy special");
        GameObject& box = SceneBuilding::AddUi(content, "OfferBox", {0, 150}, {720, 520});
        SceneBuilding::AddImage(box, "Shop/BundleFrame", Engine::Image::Type::Sliced).raycastTarget = false;
        PopupLayouts::AddPicture(box, "Rays", "UI/UnlockRays", {-140, 60}, {380, 380});
        PopupLayouts::AddPicture(box, "Energy", "Pictures/Energy", {-140, 60}, {240, 240});
        GameObject& hours = SceneBuilding::AddUi(box, "Hours", {-60, -30}, {130, 70});
        SceneBuilding::AddImage(hours, "UI/Badge", Engine::Image::Type::Sliced).raycastTarget = false;
        SceneBuilding::AddLabel(hours, "3h", 44, SceneBuilding::Hex(kWhite), true).wrap = false;
        PopupLayouts::AddPicture(box, "Diamonds", "Shop/DiamondPack3", {170, 60}, {220, 220});
        SceneBuilding::AddLabel(SceneBuilding::AddUi(box, "Amount", {170, -70}, {220, 70}), "200", 52,
                                SceneBuilding::Hex(kGold), true)
            .wrap = false;
        PopupLayouts::AddText(box, Parts::DESCRIPTION, "Diamonds and three hours of infinite energy", {0, -190},
                              {660, 90}, 34);
        AddTimer(content, -220);
        AddBuyButton(content, -400);
    });
}

// The piggy bank with its bubble of diamonds; full, it sits in a burst of light on a heap of
// them. The buy button has a green look while it can be pressed and a grey one below 40.
void BuildPiggyBankPopup(GameObject& popupManager) {
    using View = Main::View::PiggyBankPopup::PiggyBankPopupView;
    using Parts = View::Parts;
    SceneBuilding::AddPopup<View>(popupManager, "PiggyBankPopup", [](GameObject& content) {
        PopupLayouts::AddPanel(content, {880, kPanelHeight});
        PopupLayouts::AddTitle(content, "Piggy Bank", kPanelHeight);
        SceneBuilding::AddCloseButton(content, {400, kPanelHeight / 2 - 40});
        GameObject& loaded = SceneBuilding::AddUi(content, Parts::PIGGY_BANK_LOADED, {0, 230}, {340, 340});
        PopupLayouts::AddPicture(loaded, "Pig", "Pictures/PiggyBank", {0, 0}, {300, 300});
        PopupLayouts::AddPicture(loaded, "Coin", "Pictures/Diamond", {0, 150}, {70, 70});
        GameObject& full = SceneBuilding::AddUi(content, Parts::PIGGY_BANK_FULL, {0, 230}, {340, 340});
        PopupLayouts::AddPicture(full, "Rays", "UI/UnlockRays", {0, 0}, {460, 460});
        PopupLayouts::AddPicture(full, "Pig", "Pictures/PiggyBank", {0, 20}, {300, 300});
        PopupLayouts::AddPicture(full, "Diamonds", "Shop/DiamondPack4", {0, -110}, {260, 150});
        full.SetActive(false);
        GameObject& bubble = SceneBuilding::AddUi(content, Parts::VALUE_BUBBLE, {230, 370}, {190, 120});
        SceneBuilding::AddImage(bubble, "UI/SpeechBubble", Engine::Image::Type::Sliced).raycastTarget = false;
        PopupLayouts::AddPicture(bubble, "DiamondIcon", "Pictures/Diamond", {-50, 6}, {56, 56});
        SceneBuilding::AddLabel(SceneBuilding::AddUi(bubble, Parts::VALUE, {30, 6}, {110, 70}), "0", 44,
                                SceneBuilding::Hex(PopupLayouts::TEXT_COLOUR), true)
            .wrap = false;
        PopupLayouts::AddText(content, Parts::DESCRIPTION1, "", {0, -10}, {760, 70}, 46);
        PopupLayouts::AddText(content, Parts::DESCRIPTION2, "", {0, -140}, {740, 150}, 36);

        // The green button takes the presses; its inactive look lies over it in grey.
        GameObject& button = SceneBuilding::AddUi(content, Parts::BUY_BUTTON, {0, -360}, {380, 130});
        SceneBuilding::AddImage(button, "UI/ButtonGreen", Engine::Image::Type::Sliced);
        button.AddComponent<Engine::Button>();
        button.AddComponent<Shared::View::UI::ButtonSound>();
        AddValue(SceneBuilding::AddStretchedUi(button, Parts::ACTIVE), Parts::VALUE, {0, 4}, {340, 100}, 44);
        GameObject& inactive = SceneBuilding::AddStretchedUi(button, Parts::INACTIVE);
        SceneBuilding::AddImage(inactive, "UI/ButtonGrey", Engine::Image::Type::Sliced).raycastTarget = false;
        AddValue(inactive, Parts::VALUE, {0, 4}, {340, 100}, 44);
    });
}

}  // namespace

void OfferPopups::Build(GameObject& popupManager) {
    BuildSpecial3OfferPopup(popupManager);
    BuildWeeklyEnergyOfferPopup(popupManager);
    BuildPiggyBankPopup(popupManager);
}

}  // namespace Tavorin::Tessaro::Scenes
