#include "Scenes/Popups/BuyPopups.h"

#include "Main/View/BuyPowerUpPopup/BuyPowerUpPopupView.h"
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
    if (auto* picture = content.FindChild(Parts::PICTURE)) picture->SetActive(false);
    GameObject& purchase = SceneBuilding::AddUi(content, Parts::PURCHASE_CONTENT, {0, 240}, {300, 300});
    GameObject& pictures = SceneBuilding::AddUi(purchase, Parts::POWER_UPS, {0, 20}, {240, 240});
    for (const auto type : {PowerUp::Type::Hammer, PowerUp::Type::Highlight, PowerUp::Type::Joker,
                            PowerUp::Type::MagicOrbs, PowerUp::Type::Moves, PowerUp::Type::Time})
        PopupLayouts::AddPicture(pictures, Shared::Model::EnumUtil::Name(type), PowerUpPicture(type), {0, 0},
                                 {240, 240});
    GameObject& value = SceneBuilding::AddUi(purchase, Parts::VALUE, {90, -100}, {140, 70});
    SceneBuilding::AddImage(value, "UI/Badge", Engine::Image::Type::Sliced).raycastTarget = false;
    SceneBuilding::AddLabel(value, "x3", 44, SceneBuilding::Hex(0xFFFFFF), true).wrap = false;
}

}  // namespace

void BuyPopups::Build(GameObject& popupManager) {
    using Main::View::BuyPowerUpPopup::BuyPowerUpPopupView;
    PriceOfferPopupLayout::Content offer;
    offer.titleKey = "Hammer";
    offer.descriptionKey = "Smash one tile of your choice";
    offer.priceText = "9";
    offer.freeButton = true;
    SceneBuilding::AddPopup<BuyPowerUpPopupView>(popupManager, "BuyPowerUpPopup", [&](GameObject& content) {
        PriceOfferPopupLayout::Fill(content, offer);
        AddPurchaseContent(content);
        using Parts = BuyPowerUpPopupView::Parts;
        GameObject& buttons = *content.FindChild(Parts::BUTTONS);
        buttons.FindChild(Parts::PAY_BUTTON)->AddComponent<Shared::View::UI::ButtonSound>();
        buttons.FindChild(Parts::FREE_BUTTON)->AddComponent<Shared::View::UI::ButtonSound>();
    });
}

}  // namespace Tavorin::Tessaro::Scenes
