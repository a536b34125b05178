#pragma once
// Out of balloons for the level event: the time until they come back by themselves, and a
// button that fills them for 6 diamonds. The button takes presses only while no balloon is
// left, so a second press before the popup closes cannot pay again; with too few diamonds it
// opens the shop over the popup. The popup closes by itself once balloons are there.
#include "Engine/Core/Event.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Main/View/PopupView.h"

namespace Tavorin::Tessaro::Main::View::LevelEventBuyEnergyPopup {

class LevelEventBuyEnergyPopupView final : public PopupView {
public:
    // GET_ENERGY with RECHARGE_INFO (a label) and BUTTON.
    struct Parts : PopupView::Parts {
        static constexpr const char* GET_ENERGY = "GetEnergy";
        static constexpr const char* RECHARGE_INFO = "RechargeInfo";
        static constexpr const char* BUTTON = "Button";
    };
    static constexpr int PRICE = 6;
    static constexpr float UPDATE_INTERVAL = 0.99f;

    // The level the player tried to start, set by the opener; the popup does not depend on it.
    int level = 0;

    LevelEventBuyEnergyPopupView();

    void Open() override;
    void ButtonPressed();
    void PeriodicUpdate();

    Engine::Button* button() const { return button_.Get(); }
    Engine::TextLabel* rechargeInfoText() const { return rechargeInfo_.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateButton();

    Engine::Ref<Engine::TextLabel> rechargeInfo_;
    Engine::Ref<Engine::Button> button_;
    Engine::Subscription buttonClick_;
    Engine::Subscription energyChanged_;
};

}  // namespace Tavorin::Tessaro::Main::View::LevelEventBuyEnergyPopup
