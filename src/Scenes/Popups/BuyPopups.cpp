/*
 * Builds the five purchase popups below the popup manager: energy, coins, diamonds, no ads and
 * power-ups. Each part first fills a plain content record with texts and pictures, then hands
 * AddPopup a callback that lets a shared layout turn the record into objects. Four use the
 * price-offer layout; the diamonds popup has nothing to pay in it and uses the message layout.
 * What a layout lacks is added after its Fill by finding the new objects by name, so Fill has to
 * come first in each callback. The callbacks borrow the local records by reference and must
 * therefore run before the builder returns.
 */
#include "Scenes/Popups/BuyPopups.h"

#include "Main/View/BuyEnergyPopup/BuyEnergyPopupView.h"
#include "Main/View/BuyMissingCoinsPopup/BuyMissingCoinsPopupView.h"
#include "Main/View/BuyMissingDiamondsPopup/BuyMissingDiamondsPopupView.h"
#include "Main/View/BuyNoAdsPopup/BuyNoAdsPopupView.h"
#include "Main/View/BuyPowerUpPopup/BuyPowerUpPopupView.h"
#include "Scenes/Popups/Layouts/MessagePopupLayout.h"
#include "Scenes/Popups/Layouts/PopupLayouts.h"
#include "Scenes/Popups/Layouts/PowerUpPictures.h"
#include "Scenes/Popups/Layouts/PriceOfferPopupLayout.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/Model/EnumUtil.h"
#include "Shared/View/UI/ButtonSound.h"

namespace Tavorin::Tessaro::Scenes {

using Engine::GameObject;

namespace {

// The pack on offer where the layout has its picture: one picture per power-up type, of which
// the popup shows the one it sells, and the pack's size below it.
void AddPurchaseContent(GameObject& content) {
    using Shared::Model::PowerUps::PowerUp;
    using Parts = Main::View::BuyPowerUpPopup::BuyPowerUpPopupView::Parts;
    // The power-up offer names no picture of its own, so the layout's picture gives way to the
    // stack below. The check keeps this working whether or not the layout made one.
    if (auto* picture = content.FindChild(Parts::PICTURE)) picture->SetActive(false);
    GameObject& purchase = SceneBuilding::AddUi(content, Parts::PURCHASE_CONTENT, {0, 240}, {300, 300});
    GameObject& pictures = SceneBuilding::AddUi(purchase, Parts::POWER_UPS, {0, 20}, {240, 240});
    // The six pictures share one position and size, so they cover each other unless the rest are
    // hidden. Each object is named after its enumerator, which ties the name to the enum:
    // PowerUp::Type::Hammer gives the name of Hammer. A new type needs an entry in this list to
    // get a picture here.
    for (const auto type : {PowerUp::Type::Hammer, PowerUp::Type::Highlight, PowerUp::Type::Joker,
                            PowerUp::Type::MagicOrbs, PowerUp::Type::Moves, PowerUp::Type::Time})
        PopupLayouts::AddPicture(pictures, Shared::Model::EnumUtil::Name(type), PowerUpPicture(type), {0, 0},
                                 {240, 240});
    // The badge is a sibling of the picture holder, not a child of one picture, so it stays the
    // same whichever type is shown. It takes no raycasts, as it is only decoration.
    GameObject& value = SceneBuilding::AddUi(purchase, Parts::VALUE, {90, -100}, {140, 70});
    SceneBuilding::AddImage(value, "UI/Badge", Engine::Image::Type::Sliced).raycastTarget = false;
    SceneBuilding::AddLabel(value, "x3", 44, SceneBuilding::Hex(0xFFFFFF), true).wrap = false;
}

// Reaches a grandchild by two names, such as the pay button inside the button holder. Neither
// lookup is checked for null, so both objects must exist: call it after the layout is filled and
// before the object is renamed.
GameObject& Child(GameObject& parent, const char* first, const char* second) {
    return *parent.FindChild(first)->FindChild(second);
}

// Gives each direct child of the button holder a sound, whatever its name is. That makes it work
// after buttons were renamed, but it has to run once all buttons are there, since later ones would
// stay silent. The holder itself must exist.
void AddButtonSounds(GameObject& content) {
    using Parts = Main::View::PopupParts;
    GameObject& buttons = *content.FindChild(Parts::BUTTONS);
    for (GameObject* button : buttons.Children()) button->AddComponent<Shared::View::UI::ButtonSound>();
}

// The price offer with its pay button selling the refill and its free button the video, each
// named after its item; the energy the player has on a badge at the picture and the time until
// the next unit where the warning would be.
void BuildBuyEnergyPopup(GameObject& popupManager) {
    using View = Main::View::BuyEnergyPopup::BuyEnergyPopupView;
    using Parts = View::Parts;
    PriceOfferPopupLayout::Content offer;
    offer.titleKey = "More energy";
    offer.picture = "Pictures/Energy";
    offer.descriptionKey = "Refill your energy now and play on without waiting for it to come back.";
    offer.priceText = "20";
    // The free button has to be requested here, because the callback below looks it up without a
    // check.
    offer.freeButton = true;
    SceneBuilding::AddPopup<View>(popupManager, "BuyEnergyPopup", [&](GameObject& content) {
        PriceOfferPopupLayout::Fill(content, offer);
        // From here on the two buttons answer to their item names, and a lookup by PAY_BUTTON or
        // FREE_BUTTON no longer finds them. Code that needs the layout's names belongs before
        // these two lines.
        Child(content, Parts::BUTTONS, Parts::PAY_BUTTON).SetName(Parts::REFILL_ENERGY);
        Child(content, Parts::BUTTONS, Parts::FREE_BUTTON).SetName(Parts::VIDEO_ENERGY);
        GameObject& value = SceneBuilding::AddUi(content, Parts::ENERGY_VALUE, {100, 140}, {120, 70});
        SceneBuilding::AddImage(value, "UI/Badge", Engine::Image::Type::Sliced).raycastTarget = false;
        SceneBuilding::AddLabel(value, "0", 44, SceneBuilding::Hex(0xFFFFFF), true).wrap = false;
        PopupLayouts::AddText(content, Parts::RECHARGE_INFO, "", {0, -140}, {740, 80}, 40);
        AddButtonSounds(content);
    });
}

// The price offer selling coins for diamonds: the diamond icon and the diamonds to pay sit
// together in the pay button's BUY_WITH_CURRENCY_CONTENT.
void BuildBuyMissingCoinsPopup(GameObject& popupManager) {
    using View = Main::View::BuyMissingCoinsPopup::BuyMissingCoinsPopupView;
    using Parts = View::Parts;
    PriceOfferPopupLayout::Content offer;
    offer.titleKey = "More coins";
    offer.picture = "Pictures/Coin";
    offer.priceText = "1";
    SceneBuilding::AddPopup<View>(popupManager, "BuyMissingCoinsPopup", [&](GameObject& content) {
        PriceOfferPopupLayout::Fill(content, offer);
        // The button itself stays in its holder and only its contents move, so AddButtonSounds
        // still reaches it at the end.
        GameObject& button = Child(content, Parts::BUTTONS, Parts::PAY_BUTTON);
        // The new parent stretches over the whole button, so offsets that were measured from the
        // button still fit inside it. Grouping the icon and amount lets them be shown or hidden as
        // one.
        GameObject& pay = SceneBuilding::AddStretchedUi(button, Parts::BUY_WITH_CURRENCY_CONTENT);
        button.FindChild(Parts::ICONS)->SetParent(&pay, false);
        // The reference is taken before the move and the rename, because a lookup of TEXT would
        // miss the object afterwards.
        GameObject& value = *button.FindChild(Parts::TEXT);
        value.SetParent(&pay, false);
        value.SetName(Parts::VALUE);
        AddButtonSounds(content);
    });
}

// A plain message whose one button carries the view's shop name. No price is set, as the popup
// only points to the shop.
void BuildBuyMissingDiamondsPopup(GameObject& popupManager) {
    using View = Main::View::BuyMissingDiamondsPopup::BuyMissingDiamondsPopupView;
    MessagePopupLayout::Content message;
    message.titleKey = "Not enough diamonds";
    message.picture = "Pictures/Diamond";
    message.descriptionKey = "Not enough diamonds? The shop has more.";
    message.buttons = {{View::Parts::GO_TO_SHOP_BUTTON, "Shop"}};
    SceneBuilding::AddPopup<View>(popupManager, "BuyMissingDiamondsPopup", [&](GameObject& content) {
        MessagePopupLayout::Fill(content, message);
        AddButtonSounds(content);
    });
}

// The price offer at the store's price, which the popup reads when it opens.
void BuildBuyNoAdsPopup(GameObject& popupManager) {
    using View = Main::View::BuyNoAdsPopup::BuyNoAdsPopupView;
    PriceOfferPopupLayout::Content offer;
    offer.titleKey = "No Ads";
    offer.picture = "Pictures/NoAds";
    offer.descriptionKey = "Play on without any ads between the levels, for good.";
    // The store price takes the place of the fixed priceText that the other offers set, so no
    // amount is given here.
    offer.price = PriceOfferPopupLayout::Price::Store;
    SceneBuilding::AddPopup<View>(popupManager, "BuyNoAdsPopup", [&](GameObject& content) {
        PriceOfferPopupLayout::Fill(content, offer);
        AddButtonSounds(content);
    });
}

}  // namespace

// The first four builders depend only on the manager, so their order decides just the order in
// which the popups are added. The power-up popup is put together in place, with its pack added on
// top of the layout.
void BuyPopups::Build(GameObject& popupManager) {
    BuildBuyEnergyPopup(popupManager);
    BuildBuyMissingCoinsPopup(popupManager);
    BuildBuyMissingDiamondsPopup(popupManager);
    BuildBuyNoAdsPopup(popupManager);
    using Main::View::BuyPowerUpPopup::BuyPowerUpPopupView;
    PriceOfferPopupLayout::Content offer;
    // The hammer's texts until the popup is opened for a power-up of its own.
    offer.titleKey = "PowerUp|Hammer";
    offer.descriptionKey = "PowerUp|Smash one tile of your choice";
    offer.priceText = "9";
    // Must stay on: the callback fetches the free button by name and uses it unchecked.
    offer.freeButton = true;
    SceneBuilding::AddPopup<BuyPowerUpPopupView>(popupManager, "BuyPowerUpPopup", [&](GameObject& content) {
        PriceOfferPopupLayout::Fill(content, offer);
        // Runs after Fill, so that the layout's picture, if there is one, can be found and hidden.
        AddPurchaseContent(content);
        using Parts = BuyPowerUpPopupView::Parts;
        // The buttons keep the layout's names in this popup, so both can be fetched directly by
        // them.
        GameObject& buttons = *content.FindChild(Parts::BUTTONS);
        buttons.FindChild(Parts::PAY_BUTTON)->AddComponent<Shared::View::UI::ButtonSound>();
        buttons.FindChild(Parts::FREE_BUTTON)->AddComponent<Shared::View::UI::ButtonSound>();
    });
}

}  // namespace Tavorin::Tessaro::Scenes
