#pragma once
// The news of this version, queued on the first map entry of a run for a player who has not
// dismissed it yet. Its pages lie under "NewsContainer"; "NextButton" stores the news as seen
// and closes the popup. News 7 leaves out its first page ("News1", playing on the desktop) on
// Android, where it does not apply.
#include "Engine/Core/Event.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Main/View/PopupView.h"

namespace Tavorin::Tessaro::Main::View::NewsPopup {

class NewsPopupView final : public PopupView {
public:
    // NEWS1 inside NEWS_CONTAINER.
    struct Parts : PopupView::Parts {
        static constexpr const char* NEXT_BUTTON = "NextButton";
        static constexpr const char* NEWS_CONTAINER = "NewsContainer";
        static constexpr const char* NEWS1 = "News1";
        static constexpr const char* NEWS2 = "News2";
    };
    // The number of the news this version shows; the map model keeps the last one dismissed.
    static constexpr int NEWS_ID = 7;

    NewsPopupView() = default;
    NewsPopupView(const NewsPopupView& other) : PopupView(other) {}

    void Open() override;
    void ButtonPressed();

    Engine::Button* nextButton() const { return nextButton_.Get(); }
    Engine::GameObject* news1() const { return news1_.Get(); }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Button> nextButton_;
    Engine::Ref<Engine::GameObject> news1_;
    Engine::Subscription nextClick_;
};

}  // namespace Tavorin::Tessaro::Main::View::NewsPopup
