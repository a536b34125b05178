#pragma once
// The map's wheel button: shown once the free wheel is unlocked, with a counter while a free
// spin waits; its icon is the premium wheel's while only the premium wheel can be spun. A tap
// opens the wheel popup.
#include "Engine/Core/Event.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Main/Model/WheelsOfFortune/WheelOfFortune.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Main::View::WheelOfFortunePopup {

class WheelOfFortuneButtonView final : public ::Tavorin::Tessaro::Shared::View::BaseView {
public:
    using WheelOfFortune = Model::WheelsOfFortune::WheelOfFortune;

    // HOLDER carries the button, the two ICONs and the COUNTER.
    struct Parts {
        static constexpr const char* HOLDER = "Holder";
        static constexpr const char* COUNTER = "Counter";
        static constexpr const char* ICON = "Icon";
        static constexpr const char* ICON_PAY = "IconPay";
    };
    static constexpr float REFRESH_SECONDS = 0.99f;

    void ButtonPressed();
    void Refresh();

    Engine::GameObject* holderChild() const { return holderChild_.Get(); }
    Engine::GameObject* counterChild() const { return counterChild_.Get(); }
    Engine::GameObject* iconChild() const { return iconChild_.Get(); }
    Engine::GameObject* iconPayChild() const { return iconPayChild_.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Engine::Routine RefreshCo();

    Engine::Ref<Engine::GameObject> holderChild_;
    Engine::Ref<Engine::GameObject> counterChild_;
    Engine::Ref<Engine::GameObject> iconChild_;
    Engine::Ref<Engine::GameObject> iconPayChild_;
    Engine::Subscription click_;
    WheelOfFortune* freeWheelOfFortune_ = nullptr;
    WheelOfFortune* premiumWheelOfFortune_ = nullptr;
};

}  // namespace Tavorin::Tessaro::Main::View::WheelOfFortunePopup
