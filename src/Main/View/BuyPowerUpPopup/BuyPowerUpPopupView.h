#pragma once
// Sells one pack of a power-up the player has run out of: its picture, how many a pack holds
// and its price in diamonds or coins. Buying closes the popup; a player who cannot pay is led
// on to the shop (diamonds) or to the missing coins (coins).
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

    // Set by the opener before the popup opens.
    PowerUp::Type powerUpType = PowerUp::Type::Hammer;

    void Open() override;
    // Buys one pack, once per opening.
    void ButtonPressed();

    PowerUp* powerUp() const { return powerUp_; }
    Engine::Button* buttonButton() const { return buttonButton_.Get(); }
    Engine::TextLabel* buttonTextText() const { return buttonTextText_.Get(); }
    Engine::TextLabel* purchaseContentValueText() const { return purchaseContentValueText_.Get(); }
    Engine::GameObject* powerUpChild(PowerUp::Type type) const;

protected:
    // Throws "<Type> missing!" when the layout has no picture for a configured power-up.
    void Awake() override;

private:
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
    Engine::Subscription buttonClick_;
};

}  // namespace Tavorin::Tessaro::Main::View::BuyPowerUpPopup
