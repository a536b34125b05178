#pragma once
// Asks the player to accept the privacy policy, from map level 3 on until they have accepted
// the current version: the first time with the text "Initial", after a changed policy with
// "Update" (both under "NewsContainer"). "SiteButton" opens the policy; "AcceptButton" accepts
// it and is the only way out: the popup has no close button, so neither the back key nor a
// tap beside it closes it.
#include "Engine/Core/Event.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Main/View/PopupView.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Main::View::ConsentPopup {

class ConsentPopupView final : public PopupView {
public:
    // INITIAL and UPDATE inside NEWS_CONTAINER; the buttons inside BUTTONS.
    struct Parts : PopupView::Parts {
        static constexpr const char* NEWS_CONTAINER = "NewsContainer";
        static constexpr const char* INITIAL = "Initial";
        static constexpr const char* UPDATE = "Update";
        static constexpr const char* SITE_BUTTON = "SiteButton";
        static constexpr const char* ACCEPT_BUTTON = "AcceptButton";
    };

    ConsentPopupView() = default;
    ConsentPopupView(const ConsentPopupView& other) : PopupView(other) {}

    void Open() override;
    void SiteButtonPressed();
    void AcceptButtonPressed();

    Engine::GameObject* initialText() const { return initial_.Get(); }
    Engine::GameObject* updateText() const { return update_.Get(); }
    Engine::Button* siteButton() const { return siteButton_.Get(); }
    Engine::Button* acceptButton() const { return acceptButton_.Get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    static const ::Tavorin::Tessaro::Shared::Model::Log& log();

    Engine::Ref<Engine::GameObject> initial_;
    Engine::Ref<Engine::GameObject> update_;
    Engine::Ref<Engine::Button> siteButton_;
    Engine::Ref<Engine::Button> acceptButton_;
    Engine::Subscription siteClick_;
    Engine::Subscription acceptClick_;
};

}  // namespace Tavorin::Tessaro::Main::View::ConsentPopup
