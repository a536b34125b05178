/*
 * Looks up the popup's one button when it wakes and closes the popup on each click, with the
 * subscription kept in a member.
 */
#include "Main/View/ClaimFailedPopup/ClaimFailedPopupView.h"

#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::ClaimFailedPopup {

void ClaimFailedPopupView::Awake() {
    PopupView::Awake();
    button_ = ::Tavorin::Tessaro::Shared::View::RequirePart<Engine::Button>(*this, {Parts::BUTTONS, Parts::BUTTON});
    if (auto* button = button_.Get()) buttonClick_ = button->OnClick().Subscribe([this] { Close(); });
}

}  // namespace Tavorin::Tessaro::Main::View::ClaimFailedPopup
