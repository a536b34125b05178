#pragma once
// Sells one pack of a power-up the player has run out of: its picture, how many a pack holds
// and its price in diamonds or coins. Buying closes the popup; a player who cannot pay is led
// on to the shop (diamonds) or to the missing coins (coins). Power-ups that can be earned by a
// video also offer that, free, while an ad is ready.
#include <map>

#include "Engine/Core/Event.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Main/View/PopupView.h"
#include "Shared/Model/PowerUps/PowerUp.h"

namespace Tavorin::Tessaro::Main::View::BuyPowerUpPopup {

class BuyPowerUpPopupView final : public PopupView {
public:
    using PowerUp = ::Tavorin::Tessaro::Shared::Model::PowerUps::PowerUp;
    // The pack on offer, where the price offer has its picture: one picture per power-up type in
    // PURCHASE_CONTENT/POWER_UPS, named after the type, and the pack's size in PURCHASE_CONTENT/VALUE.
    struct Parts : PopupView::Parts {
        static constexpr const char* PURCHASE_CONTENT = "PurchaseContent";
        static constexpr const char* POWER_UPS = "PowerUps";
        static constexpr const char* VALUE = "Value";
    };

    // Set by the opener before the popup opens.
    PowerUp::Type powerUpType = PowerUp::Type::Hammer;

    void Open() override;
    // Buys one pack, once per opening.
    void ButtonPressed();
    // Shows a video; watched to its end, it earns the power-up's video amount and closes the
    // popup. One video per opening; an unfinished one leaves the popup as it was.
    void ButtonFreePressed();
    // For the power-up tutorial: tops the coins up to the pack's coin price (reason Tutorial),
    // so the purchase it shows succeeds. A player who has enough is given nothing.
    void GiveEnoughCoins();

    PowerUp* powerUp() const { return powerUp_; }
    Engine::Button* buttonButton() const { return buttonButton_.Get(); }
    Engine::TextLabel* buttonTextText() const { return buttonTextText_.Get(); }
    Engine::TextLabel* purchaseContentValueText() const { return purchaseContentValueText_.Get(); }
    Engine::GameObject* powerUpChild(PowerUp::Type type) const;
    Engine::GameObject* buttonFreeChild() const { return buttonFreeChild_.Get(); }
    Engine::Button* buttonFreeButton() const { return buttonFreeButton_.Get(); }

    // How often the free button checks whether an ad is ready.
    static constexpr float VIDEO_CHECK_INTERVAL = 0.99f;

protected:
    // Throws "<Type> missing!" when the layout has no picture for a configured power-up.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateFreeButton();

    PowerUp* powerUp_ = nullptr;
    Engine::Ref<Engine::TextLabel> titleText_;
    Engine::Ref<Engine::TextLabel> descriptionText_;
    Engine::Ref<Engine::TextLabel> purchaseContentValueText_;
    std::map<PowerUp::Type, Engine::Ref<Engine::GameObject>> powerUpsChildren_;
    Engine::Ref<Engine::Button> buttonButton_;
    Engine::Ref<Engine::TextLabel> buttonTextText_;
    Engine::Ref<Engine::GameObject> diamondIcon_;
    Engine::Ref<Engine::GameObject> coinIcon_;
    Engine::Ref<Engine::GameObject> buttonFreeChild_;
    Engine::Ref<Engine::Button> buttonFreeButton_;
    Engine::Ref<Engine::TextLabel> buttonFreeActiveAmountText_;
    Engine::Subscription buttonClick_;
    Engine::Subscription buttonFreeClick_;
    // Set while a video asked for in this opening has not answered.
    bool videoPending_ = false;
    int openings_ = 0;
    // Where the layout puts the pay button beside the free one; alone, it sits in the middle.
    float payButtonX_ = 0;
};

}  // namespace Tavorin::Tessaro::Main::View::BuyPowerUpPopup
