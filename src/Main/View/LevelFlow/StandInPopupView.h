#pragma once
// The popups that end, interrupt or continue a level, as they stand until their own screens
// are built: a title, the reason the popup opened and one button that leaves ("LeaveButton").
// Each popup class keeps its real name, so the level screen opens it by class already now.
#include <string>

#include "Engine/Core/Event.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Ref.h"
#include "Main/View/PopupView.h"

namespace Tavorin::Tessaro::Main::View::LevelFlow {

class StandInPopupView : public PopupView {
public:
    // The TITLE, REASON and LEAVE_BUTTON in the PANEL.
    struct Parts : PopupView::Parts {
        static constexpr const char* REASON = "Reason";
        static constexpr const char* LEAVE_BUTTON = "LeaveButton";
    };
    // Set by the opener where the text changes from one opening to the next.
    std::string reason;

    virtual std::string title() const = 0;
    void Open() override;
    // What the leave button does; the base closes the popup.
    virtual void Leave();
    // The close button (and the back key): leaves where `closeLeaves` is set, else closes.
    void ClosePressed() override;

    Engine::TextLabel* titleText() const { return titleText_.Get(); }
    Engine::TextLabel* reasonText() const { return reasonText_.Get(); }
    Engine::Button* leaveButton() const { return leaveButton_.Get(); }

protected:
    StandInPopupView() = default;
    StandInPopupView(const StandInPopupView& other)
        : PopupView(other), reason(other.reason), closeLeaves_(other.closeLeaves_) {}
    // An end or offer popup that closing must not leave on a dead board: closing carries the
    // level on as the leave button does.
    explicit StandInPopupView(bool closeLeaves) : closeLeaves_(closeLeaves) {}
    void Awake() override;

private:
    bool closeLeaves_ = false;
    Engine::Ref<Engine::TextLabel> titleText_;
    Engine::Ref<Engine::TextLabel> reasonText_;
    Engine::Ref<Engine::Button> leaveButton_;
    Engine::Subscription leaveClick_;
};

}  // namespace Tavorin::Tessaro::Main::View::LevelFlow
