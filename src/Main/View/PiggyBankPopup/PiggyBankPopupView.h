#pragma once
// The piggy bank: the diamonds saved up from won levels, sold once enough are collected. It
// shows the bank as it is at the opening (loaded, or full from 100 diamonds) and lets the buy
// button be pressed from 40 diamonds on; the purchase runs behind the loading popup.
#include "Engine/Core/Event.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Main/Model/Shop/PiggyBankShopItem.h"
#include "Main/View/PopupView.h"
#include "Shared/Model/PiggyBank.h"

namespace Tavorin::Tessaro::Main::View::PiggyBankPopup {

class PiggyBankPopupView final : public PopupView {
public:
    using PiggyBankShopItem = ::Tavorin::Tessaro::Main::Model::Shop::PiggyBankShopItem;
    using PiggyBank = ::Tavorin::Tessaro::Shared::Model::PiggyBank;

    // The two pictures, the two descriptions, the bubble with the bank's VALUE and the buy
    // button whose ACTIVE and INACTIVE looks each carry the price in VALUE.
    struct Parts : PopupView::Parts {
        static constexpr const char* DESCRIPTION1 = "Description1";
        static constexpr const char* DESCRIPTION2 = "Description2";
        static constexpr const char* PIGGY_BANK_LOADED = "PiggyBankLoaded";
        static constexpr const char* PIGGY_BANK_FULL = "PiggyBankFull";
        static constexpr const char* BUY_BUTTON = "BuyButton";
        static constexpr const char* ACTIVE = "Active";
        static constexpr const char* INACTIVE = "Inactive";
        static constexpr const char* VALUE = "Value";
        static constexpr const char* VALUE_BUBBLE = "ValueBubble";
    };
    static constexpr const char* SHOP_ITEM_NAME = "PiggyBank";

    void Open() override;
    // The store purchase of the bank; nothing below 40 diamonds or while a purchase waits.
    void BuyPressed();

    PiggyBankShopItem* piggyBankShopItem() const { return piggyBankShopItem_; }
    Engine::TextLabel* description1Text() const { return description1Text_.Get(); }
    Engine::TextLabel* description2Text() const { return description2Text_.Get(); }
    Engine::GameObject* piggyBankLoadedChild() const { return loadedChild_.Get(); }
    Engine::GameObject* piggyBankFullChild() const { return fullChild_.Get(); }
    Engine::Button* buyButton() const { return buyButton_.Get(); }
    Engine::TextLabel* activeValueText() const { return activeValueText_.Get(); }
    Engine::TextLabel* inactiveValueText() const { return inactiveValueText_.Get(); }
    Engine::TextLabel* bubbleValueText() const { return bubbleValueText_.Get(); }

protected:
    void Awake() override;

private:
    PiggyBankShopItem* piggyBankShopItem_ = nullptr;
    Engine::Ref<Engine::TextLabel> description1Text_;
    Engine::Ref<Engine::TextLabel> description2Text_;
    Engine::Ref<Engine::GameObject> loadedChild_;
    Engine::Ref<Engine::GameObject> fullChild_;
    Engine::Ref<Engine::Button> buyButton_;
    Engine::Ref<Engine::GameObject> buyActiveChild_;
    Engine::Ref<Engine::GameObject> buyInactiveChild_;
    Engine::Ref<Engine::TextLabel> activeValueText_;
    Engine::Ref<Engine::TextLabel> inactiveValueText_;
    Engine::Ref<Engine::TextLabel> bubbleValueText_;
    Engine::Subscription buyClick_;
};

}  // namespace Tavorin::Tessaro::Main::View::PiggyBankPopup
