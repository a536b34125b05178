#pragma once
// Asks, after a won level, whether the player enjoys the game ("Enjoy"); yes leads to a store
// rating ("Rate"), no to a feedback mail ("Feedback"). Each page has a "YesButton" and a
// "NoButton" in its "Buttons". The answer on the second page is stored once for good, and the player goes on to
// the map as the won popup's Continue would have taken them.
#include "Engine/Core/Event.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Main/View/PopupView.h"
#include "Shared/Model/RatingRequest.h"

namespace Tavorin::Tessaro::Main::View::RatingPopup {

class RatingPopupView final : public PopupView {
public:
    using State = ::Tavorin::Tessaro::Shared::Model::RatingRequest::State;

    // YES_BUTTON and NO_BUTTON in BUTTONS of each page; INFO inside RATE.
    struct Parts : PopupView::Parts {
        static constexpr const char* ENJOY = "Enjoy";
        static constexpr const char* RATE = "Rate";
        static constexpr const char* FEEDBACK = "Feedback";
        static constexpr const char* YES_BUTTON = "YesButton";
        static constexpr const char* NO_BUTTON = "NoButton";
        static constexpr const char* INFO = "Info";
    };
    static constexpr const char* RATE_INFO = "Great you like the game! How about a rating on Google Play, then?";
    static constexpr const char* FEEDBACK_SUBJECT = "Feedback for Orvandel";
    static constexpr const char* FEEDBACK_TEXT = "Here's my feedback:";

    RatingPopupView() = default;
    RatingPopupView(const RatingPopupView& other) : PopupView(other) {}

    void Open() override;
    void EnjoyPressed();
    void NoEnjoyButtonPressed();
    void RateButtonPressed();
    void NoRateButtonPressed();
    void FeedbackButtonPressed();
    void NoFeedbackButtonPressed();

    Engine::GameObject* enjoyPage() const { return enjoy_.Get(); }
    Engine::GameObject* ratePage() const { return rate_.Get(); }
    Engine::GameObject* feedbackPage() const { return feedback_.Get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    // Stores the answer, closes, and goes on to the map; once per opening.
    void Done(State state);
    void ShowPage(Engine::GameObject* page);
    Engine::Subscription Bind(Engine::GameObject* page, const char* button, void (RatingPopupView::*handler)());

    Engine::Ref<Engine::GameObject> enjoy_;
    Engine::Ref<Engine::GameObject> rate_;
    Engine::Ref<Engine::GameObject> feedback_;
    Engine::Subscription clicks_[6];
};

}  // namespace Tavorin::Tessaro::Main::View::RatingPopup
