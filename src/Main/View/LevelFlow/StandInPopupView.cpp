#include "Main/View/LevelFlow/StandInPopupView.h"

#include "Engine/Scene/GameObject.h"
#include "Main/View/PopupManager.h"

namespace Tavorin::Tessaro::Main::View::LevelFlow {

void StandInPopupView::Awake() {
    PopupView::Awake();
    if (auto* title = GetGameObject().Find("Panel/Title")) titleText_ = title->GetComponent<Engine::TextLabel>();
    if (auto* text = GetGameObject().Find("Panel/Reason")) reasonText_ = text->GetComponent<Engine::TextLabel>();
    if (auto* leave = GetGameObject().Find("Panel/LeaveButton")) leaveButton_ = leave->GetComponent<Engine::Button>();
    if (auto* button = leaveButton_.Get()) leaveClick_ = button->OnClick().Subscribe([this] { Leave(); });
}

void StandInPopupView::Open() {
    // A popup that has never been shown wakes inside the base's Open, and finds its labels then.
    PopupView::Open();
    if (auto* label = titleText_.Get()) label->text = title();
    if (auto* label = reasonText_.Get()) label->text = reason;
}

void StandInPopupView::ClosePressed() {
    if (closeLeaves_)
        Leave();
    else
        PopupView::ClosePressed();
}

void StandInPopupView::Leave() {
    if (isOpen() && !isClosing()) Close();
}

}  // namespace Tavorin::Tessaro::Main::View::LevelFlow
