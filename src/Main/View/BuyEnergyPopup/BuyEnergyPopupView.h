#pragma once
// Sells energy when the player has too little to play: a refill for diamonds and a unit for a
// video. Opened for a map level (the level that was to be played) or from the energy counter
// (level 0). Opened for a level, it closes itself as soon as the energy is enough, from a
// recharge or a purchase, and the level starts; from the counter it stays until closed.
#include "Engine/Core/Event.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Main/Model/Shop/ShopItem.h"
#include "Main/View/PopupView.h"

namespace Tavorin::Tessaro::Main::View::BuyEnergyPopup {

class BuyEnergyPopupView final : public PopupView {
public:
    using ShopItem = ::Tavorin::Tessaro::Main::Model::Shop::ShopItem;
    // The price offer's parts, its two buttons in BUTTONS named after the items they sell, the
    // energy the player has in ENERGY_VALUE and the time until the next unit in RECHARGE_INFO.
    struct Parts : PopupView::Parts {
        static constexpr const char* REFILL_ENERGY = "RefillEnergy";
        static constexpr const char* VIDEO_ENERGY = "VideoEnergy";
        static constexpr const char* ENERGY_VALUE = "EnergyValue";
        static constexpr const char* RECHARGE_INFO = "RechargeInfo";
    };
    static constexpr const char* REFILL_ENERGY_ITEM = "RefillEnergy";
    static constexpr const char* VIDEO_ENERGY_ITEM = "VideoEnergy";
    // How often the labels, the buttons and the self-close look at the energy (real time).
    static constexpr float REFRESH_SECONDS = 0.99f;

    // Set by the opener: the map level that was to be played, 0 from the energy counter.
    int levelNumber = 0;

    // Diamonds only take an add button here: the energy is what this popup sells.
    BuyEnergyPopupView();

    void Open() override;
    // The player's close (close button, back key): the level waiting for energy starts when
    // there is enough now; over a finished level without it, the map comes back. Opened from
    // the counter, closing starts nothing and leaves a running level running. Closing every
    // popup (a level start, the map entry) closes this one without carrying on.
    void ClosePressed() override;
    // Refills the energy for diamonds, once per opening, and closes the popup as the player's
    // close does; too few diamonds lead to the shop.
    void RefillEnergyPressed();
    // Shows a video; watched to its end, it gives the energy (the shop item's own answer).
    void VideoEnergyPressed();

    int requiredEnergy() const { return requiredEnergy_; }
    ShopItem* refillEnergyShopItem() const { return refillEnergyShopItem_; }
    ShopItem* videoEnergyShopItem() const { return videoEnergyShopItem_; }
    Engine::TextLabel* energyValueText() const { return energyValueText_.Get(); }
    Engine::TextLabel* rechargeInfoText() const { return rechargeInfoText_.Get(); }
    Engine::Button* refillEnergyButton() const { return refillEnergyButton_.Get(); }
    Engine::Button* videoEnergyButton() const { return videoEnergyButton_.Get(); }

protected:
    void Awake() override;

private:
    Engine::Routine RefreshCo();
    void Refresh();
    void CarryOn() const;

    int requiredEnergy_ = 0;
    ShopItem* refillEnergyShopItem_ = nullptr;
    ShopItem* videoEnergyShopItem_ = nullptr;
    Engine::Ref<Engine::TextLabel> energyValueText_;
    Engine::Ref<Engine::TextLabel> rechargeInfoText_;
    Engine::Ref<Engine::TextLabel> refillEnergyPriceText_;
    Engine::Ref<Engine::Button> refillEnergyButton_;
    Engine::Ref<Engine::Button> videoEnergyButton_;
    Engine::Subscription refillClick_;
    Engine::Subscription videoClick_;
    Engine::RoutineHandle refresh_;
};

}  // namespace Tavorin::Tessaro::Main::View::BuyEnergyPopup
