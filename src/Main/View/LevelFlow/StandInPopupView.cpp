/*
 * Fills and drives the plain popups of the level flow. Awake finds the two labels and the button,
 * and Open writes the texts on every opening, so a `reason` set beforehand shows up. Both ways out
 * meet in the virtual Leave.
 */
#include "Main/View/LevelFlow/StandInPopupView.h"

#include "Engine/Scene/GameObject.h"
#include "Main/View/PopupManager.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::LevelFlow {

void StandInPopupView::Awake() {
    PopupView::Awake();
    titleText_ = ::Tavorin::Tessaro::Shared::View::RequirePart<Engine::TextLabel>(*this, {Parts::PANEL, Parts::TITLE});
    reasonText_ =
        ::Tavorin::Tessaro::Shared::View::RequirePart<Engine::TextLabel>(*this, {Parts::PANEL, Parts::REASON});
    leaveButton_ =
        ::Tavorin::Tessaro::Shared::View::RequirePart<Engine::Button>(*this, {Parts::PANEL, Parts::LEAVE_BUTTON});
    // The click goes through the virtual Leave, so a derived popup's override runs.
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
    // A press while the popup is already closing does nothing.
    if (isOpen() && !isClosing()) Close();
}

}  // namespace Tavorin::Tessaro::Main::View::LevelFlow
