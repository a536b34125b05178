/*
 * Picks the popup's wording from the failure reason at each opening and gives the OK button the
 * close button's handler.
 */
#include "Main/View/PurchaseFailedPopup/PurchaseFailedPopupView.h"

#include "Shared/Model/Localizations/L10n.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::PurchaseFailedPopup {

using ::Tavorin::Tessaro::Shared::Model::Localizations::L10n;
using ::Tavorin::Tessaro::Shared::View::RequirePart;

PurchaseFailedPopupView::PurchaseFailedPopupView() { SetVisibleCurrencyViewTypes(nullptr); }

void PurchaseFailedPopupView::Awake() {
    // The base step comes first: it adds the raycaster without which PopupView::Open throws.
    PopupView::Awake();
    titleText_ = RequirePart<Engine::TextLabel>(*this, Parts::TITLE);
    descriptionText_ = RequirePart<Engine::TextLabel>(*this, Parts::DESCRIPTION);
    okButton_ = RequirePart<Engine::Button>(*this, {Parts::BUTTONS, Parts::OK_BUTTON});
    if (auto* button = okButton_.Get()) okClick_ = button->OnClick().Subscribe([this] { ClosePressed(); });
}

void PurchaseFailedPopupView::Open() {
    PopupView::Open();
    // Read on each opening, so a reason set later does not change the texts. Only UserCancelled
    // gets the cancel wording; every other value, including the default Unknown, reads as a
    // failure.
    const bool cancelled = purchaseFailureReason == PurchaseFailureReason::UserCancelled;
    if (auto* label = titleText_.Get()) label->text = L10n::GetString(cancelled ? "Purchase cancelled" : "Purchase failed");
    if (auto* label = descriptionText_.Get())
        label->text = L10n::GetString(cancelled ? "You cancelled the purchase and you have not been billed."
                                                : "Something went wrong but you have not been billed. Please check "
                                                  "if you're online and try again.");
}

}  // namespace Tavorin::Tessaro::Main::View::PurchaseFailedPopup
