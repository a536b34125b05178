#pragma once
// Sells the cards a booster still lacks for its next level, 2 diamonds a card: the booster,
// its card with "x" and the number missing, and the price. Paid, the popup closes and the
// details popup plays the upgrade; too few diamonds lead to the shop. A press while a payment
// is under way is ignored, and the popup closes itself once its booster is at the top level.
#include <string>

#include "Engine/Core/Event.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Main/View/PopupView.h"

namespace Tavorin::Tessaro::Game::Model::Boosters {
class Booster;
}

namespace Tavorin::Tessaro::Main::View::BuyBoosterUpgradePopup {

class BuyBoosterUpgradePopupView final : public PopupView {
public:
    // BOOSTER holds the character; CARDS_CONTENT the card of each reel, the character's ICON on
    // it and the NOT_COMPLETED badge with the missing count in VALUE. The price is the pay
    // button's TEXT (the price offer layout's BUTTONS/PAY_BUTTON).
    struct Parts : PopupView::Parts {
        static constexpr const char* BOOSTER = "Booster";
        static constexpr const char* CARDS_CONTENT = "CardsContent";
        static constexpr const char* ICON = "Icon";
        static constexpr const char* NOT_COMPLETED = "NotCompleted";
        static constexpr const char* VALUE = "Value";
        static std::string BoosterCardReel(int reelIndex) { return "BoosterCardReel" + std::to_string(reelIndex + 1); }
    };
    static constexpr int REELS = 3;

    // Set by the opener.
    Game::Model::Boosters::Booster* booster = nullptr;

    BuyBoosterUpgradePopupView();

    void Open() override;
    void Close() override;

    void UpdateBooster();
    // Pays for the missing cards, once per opening.
    void BuyPressed();

    Engine::TextLabel* buttonContentValueText() const { return buttonContentValueText_.Get(); }
    Engine::GameObject* cardsContentNotCompletedChild() const { return cardsContentNotCompletedChild_.Get(); }
    Engine::TextLabel* cardsContentNotCompletedValueText() const { return cardsContentNotCompletedValueText_.Get(); }
    Engine::Button* buyButton() const { return buyButton_.Get(); }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::GameObject> boosterChild_;
    Engine::Ref<Engine::TextLabel> buttonContentValueText_;
    Engine::Ref<Engine::Button> buyButton_;
    Engine::Ref<Engine::GameObject> cardsContentChild_;
    Engine::Ref<Engine::GameObject> cardsContentIconChild_;
    Engine::Ref<Engine::GameObject> cardsContentNotCompletedChild_;
    Engine::Ref<Engine::TextLabel> cardsContentNotCompletedValueText_;
    Engine::Subscription buyClick_;
    Engine::Subscription boosterSaved_;
};

}  // namespace Tavorin::Tessaro::Main::View::BuyBoosterUpgradePopup
