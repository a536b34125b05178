#pragma once
// The button that sells the end of the ads: shown from map level 6 on until no-ads has been
// bought, then hidden for good. Hiding switches the object's children and the button off but
// leaves the object itself running, so the check goes on every frame.
#include "Engine/Core/Event.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Main/Model/Shop/NoAdsShopItem.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Main::View::Shared {

class NoAdsButtonView final : public ::Tavorin::Tessaro::Shared::View::BaseView {
public:
    // The last map level at which the button stays hidden.
    static constexpr int HIDDEN_UP_TO_LEVEL = 5;

    // Opens the no-ads purchase popup.
    void ButtonPressed();

    bool shown() const { return shown_; }
    Engine::Button* button() const { return button_.Get(); }

protected:
    void Awake() override;
    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh();
    void Show(bool shown);

    Engine::Ref<Engine::Button> button_;
    Engine::Subscription click_;
    Model::Shop::NoAdsShopItem* noAdsShopItem_ = nullptr;
    bool shown_ = true;
    bool applied_ = false;
};

}  // namespace Tavorin::Tessaro::Main::View::Shared
