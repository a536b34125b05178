#pragma once
// The title screen, as it stands until the start popup is built with its social buttons: the
// loading cover's logo and one Play button ("Play") that leads to the map.
#include "Engine/Core/Event.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Main/View/PopupView.h"

namespace Tavorin::Tessaro::Main::View::StartPopup {

class StartPopupView : public PopupView {
public:
    struct Parts : PopupView::Parts {
        static constexpr const char* PLAY = "Play";
    };
    StartPopupView() = default;
    StartPopupView(const StartPopupView& other) : PopupView(other) {}

    void OpenFinished() override;
    void PlayPressed();
    Engine::Button* playButton() const { return playButton_.Get(); }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Button> playButton_;
    Engine::Subscription playClick_;
};

}  // namespace Tavorin::Tessaro::Main::View::StartPopup
