#pragma once
// Base of the offers that let a stopped level go on for diamonds (out of moves, out of free
// tiles, no solvable pair, time over). Paying continues the level; closing gives it up, after
// one warning when giving up would cost a golden pin, orbs or a balloon. Both act once per
// opening.
#include <functional>

#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Main/View/PopupView.h"
#include "Shared/Model/Currencies/Currency.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
}
namespace Tavorin::Tessaro::Game::View {
class LevelView;
}

namespace Tavorin::Tessaro::Main::View::Common {

class GiveUpInfoView;

class MissingGoalsEndPopupView : public PopupView {
public:
    using PayReason = ::Tavorin::Tessaro::Shared::Model::Currencies::Currency::PayReason;
    static constexpr int DEFAULT_DIAMONDS_PRICE = 10;

    MissingGoalsEndPopupView();
    MissingGoalsEndPopupView(const MissingGoalsEndPopupView& other);

    void Open() override;
    // Gives the level up (the close button and the back key).
    void ClosePressed() override;
    void TrackCancel();
    void TrackPurchase();

    GiveUpInfoView* giveUpInfoView() const;
    Engine::Button* payButton() const { return payButton_.Get(); }

protected:
    void Awake() override;
    // The pay button's press: pays `price` diamonds once `canContinue` allows it, then runs
    // `continueLevel`. Too few diamonds lead to the missing diamonds and the offer stays. A
    // continue that fails after the payment gives the diamonds back.
    void PayAndContinue(int price, PayReason reason, const std::function<bool(Game::View::LevelView&)>& canContinue,
                        const std::function<void(Game::View::LevelView&)>& continueLevel);
    // What the pay button does.
    virtual void PayPressed() = 0;

private:
    void ShowMissingDiamonds();

    Engine::Ref<GiveUpInfoView> giveUpInfoView_;
    Engine::Ref<Engine::Button> payButton_;
    Engine::Subscription payClick_;
};

}  // namespace Tavorin::Tessaro::Main::View::Common
