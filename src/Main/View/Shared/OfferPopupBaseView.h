#pragma once
// Base of the limited-offer popups: a timed bundle with a countdown. The popup re-reads its
// offer on every opening and, while open, looks at it every 0.99 s: once the offer has ended,
// been bought or lost its item, the popup closes itself; otherwise the timer shows the time left.
#include "Engine/Core/Event.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Ref.h"
#include "Main/View/PopupView.h"
#include "Shared/Model/LimitedOffers/LimitedOffer.h"

namespace Tavorin::Tessaro::Main::View::Shared {

class OfferPopupBaseView : public PopupView {
public:
    using LimitedOffer = ::Tavorin::Tessaro::Shared::Model::LimitedOffers::LimitedOffer;

    struct Parts : PopupView::Parts {
        static constexpr const char* TIMER = "Timer";
        static constexpr const char* BUY_BUTTON = "BuyButton";
        static constexpr const char* VALUE = "Value";
    };
    static constexpr float REFRESH_SECONDS = 0.99f;

    void Open() override;
    void Close() override;
    // Starts the store purchase of the offer's item behind the loading popup; nothing while the
    // offer is not available or a purchase waits for its answer.
    void BuyPressed();

    LimitedOffer* limitedOffer() const { return limitedOffer_; }
    Engine::TextLabel* timerText() const { return timerText_.Get(); }

protected:
    virtual LimitedOffer& GetLimitedOffer() = 0;
    // Called by the subclasses' wake steps, which know where their timer sits.
    void SetTimerText(Engine::TextLabel* label) { timerText_ = label; }

private:
    // The first look shows the time left; each later one closes the popup once the offer is
    // gone, so an opening never closes the popup in the middle of its own open step.
    Engine::Routine RefreshCo();
    void ShowTimeLeft();

    LimitedOffer* limitedOffer_ = nullptr;
    Engine::Ref<Engine::TextLabel> timerText_;
    Engine::RoutineHandle refresh_;
};

}  // namespace Tavorin::Tessaro::Main::View::Shared
