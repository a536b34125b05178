/*
 * Polls the piggy bank every frame and switches the button between hidden, empty look and full
 * look. Awake finds the parts and the shop item once; Update combines that item with the bank's
 * live amount, touching child objects and text only on a change.
 */
#include "Map/View/PiggyBankButtonView.h"

#include "Engine/Scene/GameObject.h"
#include "Main/Model/Shop/ShopItem.h"
#include "Main/View/MainView.h"
#include "Shared/Model/Log.h"
#include "Shared/Model/PiggyBank.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Map::View {

void PiggyBankButtonView::Awake() {
    MapFeatureButtonView::Awake();
    if (auto* holder = holderChild()) {
        emptyChild_ = ::Tavorin::Tessaro::Shared::View::RequirePart(*this, *holder, Parts::EMPTY);
        fullChild_ = ::Tavorin::Tessaro::Shared::View::RequirePart(*this, *holder, Parts::FULL);
    }
    if (auto* empty = emptyChild_.Get())
        emptyValueText_ = ::Tavorin::Tessaro::Shared::View::RequirePart<Engine::TextLabel>(*this, *empty, Parts::VALUE);
    // A broken shop table leaves the button hidden, never the map without its buttons.
    try {
        // If the lookup throws, the pointer stays null and Update keeps the holder hidden.
        piggyBankShopItem_ = Main::Model::Shop::ShopItem::FindByName(SHOP_ITEM_NAME);
    } catch (const std::exception& e) {
        Shared::Model::Log::For<PiggyBankButtonView>().Error(std::string("No piggy-bank item: ") + e.what());
    }
}

void PiggyBankButtonView::Update() {
    const auto& piggyBank = Shared::Model::PiggyBank::instance();
    const bool shown = piggyBankShopItem_ && piggyBankShopItem_->available() && piggyBank.diamondsAmount() > 0;
    ShowHolder(shown);
    if (!shown) return;
    const bool full = piggyBank.isFull();
    // The two looks are exclusive: full turns one on and the other off, and the ActiveSelf checks
    // skip calls that would change nothing.
    if (auto* child = fullChild_.Get(); child && child->ActiveSelf() != full) child->SetActive(full);
    if (auto* child = emptyChild_.Get(); child && child->ActiveSelf() == full) child->SetActive(!full);
    // The text changes only with the amount: the check runs every frame.
    if (!full && piggyBank.diamondsAmount() != shownAmount_) {
        shownAmount_ = piggyBank.diamondsAmount();
        if (auto* value = emptyValueText_.Get()) value->text = std::to_string(shownAmount_);
    }
}

void PiggyBankButtonView::ButtonPressed() {
    Shared::Model::Log::For<PiggyBankButtonView>().Debug("PiggyBankButtonView ButtonPressed");
    if (auto* mainView = Main::View::MainView::instance()) mainView->OpenPopupNamed("PiggyBankPopupView");
}

}  // namespace Tavorin::Tessaro::Map::View
