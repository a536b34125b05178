#pragma once
// The offer of a level out of moves: 5 more moves for 10 diamonds, flying in as five icons.
#include "Engine/Scene/Ref.h"
#include "Main/View/Common/MissingGoalsEndPopupView.h"

namespace Tavorin::Tessaro::Main::View::OutOfMovesPopup {

class OutOfMovesPopupView final : public Common::MissingGoalsEndPopupView {
public:
    static constexpr int DIAMONDS_PRICE = 10;
    static constexpr int MOVES_COUNT = 5;
    // The move icon that flies to the counter: PAY_ANCHOR/MOVE_ICON/MOVE_ICON, on the pay button.
    struct Parts : MissingGoalsEndPopupView::Parts {
        static constexpr const char* PAY_ANCHOR = "ButtonPay";
        static constexpr const char* MOVE_ICON = "MoveIcon";
    };

    void BuyMoves();
    Engine::GameObject* moveIcon() const { return moveIcon_.Get(); }

protected:
    void Awake() override;
    void PayPressed() override { BuyMoves(); }

private:
    Engine::Ref<Engine::GameObject> moveIcon_;
};

}  // namespace Tavorin::Tessaro::Main::View::OutOfMovesPopup
