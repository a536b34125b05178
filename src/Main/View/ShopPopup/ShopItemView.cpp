/*
 * Binds one scene object to the shop item of the same name, shows its price and lets the buy
 * button follow the item's availability. Waking resolves the button and the item, enabling writes
 * the price and starts the repeated availability check, and disabling ends that check. A press
 * goes either to the store, whose answer comes later, or to a direct purchase that ends in
 * PurchaseSuccess or may lead to the shop popup.
 */
#include "Main/View/ShopPopup/ShopItemView.h"

#include <stdexcept>
#include <string>

#include "Engine/Rendering/RectTransform.h"
#include "Engine/Tweens/Tween.h"
#include "Main/Model/Shop/IapCurrencyShopItem.h"
#include "Main/View/MainView.h"
#include "Main/View/StorePurchase.h"
#include "Main/View/PopupManager.h"
#include "Main/View/ShopPopup/ShopPopupView.h"
#include "Shared/Model/Log.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::ShopPopup {

namespace {
const Shared::Model::Log& log() { return Shared::Model::Log::Of<ShopItemView>(); }
constexpr const char* PERIODIC_UPDATE = "PeriodicUpdate";

using ::Tavorin::Tessaro::Shared::View::OptionalPart;
using ::Tavorin::Tessaro::Shared::View::RequirePart;

// Null also when the shop popup exists but is closed, so callers may treat any result as open.
ShopPopupView* OpenShopPopupView() {
    auto* manager = PopupManager::instance();
    auto* shop = manager ? dynamic_cast<ShopPopupView*>(manager->FindPopupView(typeid(ShopPopupView))) : nullptr;
    return shop && shop->isOpen() ? shop : nullptr;
}
}  // namespace

Engine::GameObject* ShopItemView::GetBuyButtonChild() { return OptionalPart(GetGameObject(), Parts::BUY_BUTTON); }

void ShopItemView::Awake() {
    buyButtonChild_ = GetBuyButtonChild();
    Engine::GameObject* button = buyButtonChild_.Get();
    // Waking cannot go on without the button, since the parts below are searched inside it.
    if (!button) throw std::runtime_error(GetGameObject().Path() + " has no BuyButton!");
    buyButtonButton_ = RequirePart<Engine::Button>(*this, *button, {});
    buyButtonValueText_ = OptionalPart<Engine::TextLabel>(*button, Parts::VALUE);
    buyButtonActiveValueText_ = OptionalPart<Engine::TextLabel>(*button, {Parts::ACTIVE, Parts::VALUE});
    buyButtonInactiveValueText_ = OptionalPart<Engine::TextLabel>(*button, {Parts::INACTIVE, Parts::VALUE});
    // The resting place is read before any slide moves the object, since FadeIn ends at it.
    if (auto* rect = GetGameObject().GetComponent<Engine::RectTransform>()) restX_ = rect->anchoredPosition.x;
    const std::string& name = GetGameObject().Name();
    shopItem_ = Model::Shop::ShopItem::FindByName(name);
    if (!shopItem_) {
        log().Error("ShopItem " + name + " not found - deactivated");
        GetGameObject().SetActive(false);
    }
}

void ShopItemView::Start() {
    if (auto* button = buyButtonButton_.Get()) buyClick_ = button->OnClick().Subscribe([this] { BuyButtonPressed(); });
}

void ShopItemView::OnEnable() {
    if (!shopItem_) return;
    ShowPrice();
    // At once, so an item without its store product is never pressable, then on a timer.
    PeriodicUpdate();
    InvokeRepeating(PERIODIC_UPDATE, [this] { PeriodicUpdate(); }, UPDATE_INTERVAL, UPDATE_INTERVAL);
}

void ShopItemView::OnDisable() { CancelInvoke(PERIODIC_UPDATE); }

void ShopItemView::ShowPrice() {
    const std::string price = shopItem_->formattedPrice();
    for (Engine::TextLabel* label :
         {buyButtonValueText_.Get(), buyButtonActiveValueText_.Get(), buyButtonInactiveValueText_.Get()})
        if (label) label->text = price;
}

void ShopItemView::PeriodicUpdate() {
    if (auto* button = buyButtonButton_.Get(); button && shopItem_) button->SetInteractable(shopItem_->available());
}

void ShopItemView::BuyButtonPressed() {
    if (!shopItem_) return;
    if (!shopItem_->available()) {
        // The button can lag behind the item between two timed checks, so a press on a stale one
        // only updates it.
        PeriodicUpdate();
        return;
    }
    // A store purchase runs behind the loading popup, which takes the presses until the store
    // answers, later, through the main view's purchase handlers.
    if (dynamic_cast<Model::Shop::IapCurrencyShopItem*>(shopItem_)) {
        StorePurchase::Start(*shopItem_);
        return;
    }
    if (shopItem_->Purchase()) {
        PurchaseSuccess();
        return;
    }
    // A failed purchase with a diamond price is taken as too few diamonds and leads to the shop;
    // without such a price the press ends here.
    if (shopItem_->diamondsPrice() <= 0) return;
    if (OpenShopPopupView()) {
        log().Error("Not enough diamonds when purchasing " + shopItem_->name() + " but shop popup is already open!");
        return;
    }
    if (auto* mainView = MainView::instance()) mainView->OpenShopPopup();
}

void ShopItemView::PurchaseSuccess() {
    // An item sold while the shop is not open leaves nothing to close.
    if (auto* shop = OpenShopPopupView()) shop->Close();
}

void ShopItemView::FadeIn() {
    Engine::GameObject& object = GetGameObject();
    // An object that is already active stays where it is and does not slide again.
    if (object.ActiveSelf()) return;
    object.SetActive(true);
    auto* rect = object.GetComponent<Engine::RectTransform>();
    if (!rect) return;
    rect->anchoredPosition.x = restX_ + FADE_IN_OFFSET;
    // The tween step holds this reference and asks it each time, so a step after the rectangle is
    // gone does nothing.
    Engine::Ref<Engine::RectTransform> slid(rect);
    Engine::Tween::Value(object, restX_ + FADE_IN_OFFSET, restX_, FADE_IN_DURATION, [slid](float x) {
        if (auto* r = slid.Get()) r->anchoredPosition.x = x;
    }).SetEase(Engine::Ease::OutQuad);
}

}  // namespace Tavorin::Tessaro::Main::View::ShopPopup
