#include "Main/View/Shared/NoAdsButtonView.h"

#include <exception>
#include <string>

#include "Engine/Rendering/Image.h"
#include "Engine/Scene/GameObject.h"
#include "Main/View/MainView.h"
#include "Map/Model/MapModel.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Main::View::Shared {

namespace {
const ::Tavorin::Tessaro::Shared::Model::Log& log() {
    return ::Tavorin::Tessaro::Shared::Model::Log::Of<NoAdsButtonView>();
}
}  // namespace

void NoAdsButtonView::Awake() {
    button_ = GetGameObject().GetComponent<Engine::Button>();
    if (!button_) log().Error(ToString() + ": no button on its object");
    if (auto* button = button_.Get()) click_ = button->OnClick().Subscribe([this] { ButtonPressed(); });
    // A broken catalogue leaves the button hidden, never the map without its buttons.
    try {
        noAdsShopItem_ = &Model::Shop::ShopItem::Find<Model::Shop::NoAdsShopItem>();
    } catch (const std::exception& e) {
        log().Error(std::string("No no-ads item: ") + e.what());
    }
}

void NoAdsButtonView::Refresh() {
    const bool bought = !noAdsShopItem_ || noAdsShopItem_->purchased();
    Show(!bought && ::Tavorin::Tessaro::Map::Model::MapModel::instance().currentLevelNumberUncapped() > HIDDEN_UP_TO_LEVEL);
}

void NoAdsButtonView::Show(bool shown) {
    // Switched only on a change: the check runs every frame.
    if (applied_ && shown == shown_) return;
    applied_ = true;
    shown_ = shown;
    for (Engine::GameObject* child : GetGameObject().Children()) child->SetActive(shown);
    if (auto* button = button_.Get()) button->SetInteractable(shown);
    // The see-through plate that takes the presses lets the map behind take them while hidden.
    if (auto* plate = GetGameObject().GetComponent<Engine::Image>()) plate->raycastTarget = shown;
}

void NoAdsButtonView::ButtonPressed() {
    log().Debug("NoAdsButtonView ButtonPressed");
    if (!shown_) return;
    if (auto* mainView = MainView::instance()) mainView->OpenBuyNoAdsPopup();
}

}  // namespace Tavorin::Tessaro::Main::View::Shared
