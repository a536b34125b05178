/*
 * Builds the object tree of a price offer popup from one Content value. Fill stacks the fixed
 * blocks on the panel from top to bottom, then lets AddPayButton and AddFreeButton fill the button
 * row. The warning and the currency icons are created in every case and only switched on or off,
 * while the free button and the close button are absent unless asked for, so a lookup of those two
 * can find nothing.
 */
#include "Scenes/Popups/Layouts/PriceOfferPopupLayout.h"

#include <string>

#include "Engine/Rendering/RectTransform.h"
#include "Engine/UI/Button.h"
#include "Main/View/PopupParts.h"
#include "Shared/Model/Localizations/L10n.h"

namespace Tavorin::Tessaro::Scenes {

using Engine::GameObject;
using Parts = Main::View::PopupParts;
using Shared::Model::Localizations::L10n;

namespace {

constexpr float kHeight = 1000;
constexpr Engine::Vector2 kButtonSize{360, 130};

}  // namespace

void PriceOfferPopupLayout::Fill(GameObject& popupContent, const Content& content) {
    PopupLayouts::AddPanel(popupContent, {880, kHeight});
    PopupLayouts::AddTitle(popupContent, content.titleKey, kHeight);
    PopupLayouts::AddPicture(popupContent, Parts::PICTURE, content.picture, {0, 240}, {240, 240});
    PopupLayouts::AddText(popupContent, Parts::DESCRIPTION, content.descriptionKey, {0, 30}, {740, 170}, 40);

    GameObject& warning = SceneBuilding::AddUi(popupContent, Parts::WARNING, {0, -125}, {740, 100});
    SceneBuilding::AddImage(warning, "UI/WarningPlate", Engine::Image::Type::Sliced).raycastTarget = false;
    PopupLayouts::AddText(warning, Parts::TEXT, content.warningKey, {0, 0}, {700, 90}, 34).color =
        SceneBuilding::Hex(0xFFFFFF);
    warning.SetActive(!content.warningKey.empty());

    GameObject& buttons = SceneBuilding::AddUi(popupContent, Parts::BUTTONS, {0, -330}, {800, 160});
    // Alone, the pay button sits in the middle. With the free button the centres go to -200 and
    // 200, so two buttons 360 wide leave a gap of 40 and span 760 of the row's 800.
    AddPayButton(buttons, content, content.freeButton ? -200.0f : 0.0f);
    if (content.freeButton) AddFreeButton(buttons, content, 200);
    // 40 in from the panel's right and top edges: 880 / 2 - 40 = 400 and 1000 / 2 - 40 = 460.
    if (content.closeButton) SceneBuilding::AddCloseButton(popupContent, {400, kHeight / 2 - 40});
}

void PriceOfferPopupLayout::AddPayButton(GameObject& buttons, const Content& content, float x) {
    GameObject& button =
        PopupLayouts::AddButton(buttons, {Parts::PAY_BUTTON, "", "UI/ButtonGreen"}, {x, 0}, kButtonSize);
    // The currency icon at the button's left and the amount beside it; a store price has no icon.
    GameObject& icons = SceneBuilding::AddUi(button, Parts::ICONS, {-110, 4}, {90, 90});
    // The icons lie on one spot, so at most one may be active at a time.
    PopupLayouts::AddPicture(icons, Parts::DIAMOND_ICON, "Pictures/Diamond", {0, 0}, {90, 90})
        .SetActive(content.price == Price::Diamonds);
    PopupLayouts::AddPicture(icons, Parts::COIN_ICON, "Pictures/Coin", {0, 0}, {90, 90})
        .SetActive(content.price == Price::Coins);
    PopupLayouts::AddPicture(icons, Parts::VIDEO_ICON, "UI/BadgeVideo", {0, 0}, {90, 90}).SetActive(false);
    auto& text = *button.FindChild(Parts::TEXT)->GetComponent<Engine::TextLabel>();
    text.text = content.priceText;
    // Moves the amount right to clear the icon; a store price keeps the place AddButton gave it.
    if (content.price != Price::Store)
        button.FindChild(Parts::TEXT)->GetComponent<Engine::RectTransform>()->anchoredPosition = {40, 4};
}

void PriceOfferPopupLayout::AddFreeButton(GameObject& buttons, const Content& content, float x) {
    GameObject& button =
        PopupLayouts::AddButton(buttons, {Parts::FREE_BUTTON, "Free", "UI/ButtonBlue"}, {x, 0}, kButtonSize);
    // The count of free uses under the video badge at the button's top right corner.
    GameObject& active = SceneBuilding::AddUi(button, Parts::FREE_ACTIVE, {150, 62}, {96, 96});
    PopupLayouts::AddPicture(active, Parts::FREE_BADGE, "UI/BadgeVideo", {0, 0}, {96, 96});
    GameObject& amountObject = SceneBuilding::AddUi(active, Parts::FREE_AMOUNT, {0, -48}, {96, 48});
    SceneBuilding::AddImage(amountObject, "UI/Badge", Engine::Image::Type::Sliced).raycastTarget = false;
    // The count is written once, here: a freeCount of 3 reads "x3".
    auto& amount = SceneBuilding::AddLabel(amountObject, "x" + std::to_string(content.freeCount), 30,
                                           SceneBuilding::Hex(0xFFFFFF), true);
    amount.wrap = false;
}

}  // namespace Tavorin::Tessaro::Scenes
