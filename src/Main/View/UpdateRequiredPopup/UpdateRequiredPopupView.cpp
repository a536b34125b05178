/*
 * Shows a translated request to update and passes the button's press on to the main view, which
 * opens the store. Awake finds the button and the label, and Open writes the text.
 */
#include "Main/View/UpdateRequiredPopup/UpdateRequiredPopupView.h"

#include "Engine/Scene/GameObject.h"
#include "Main/View/MainView.h"
#include "Shared/Model/Localizations/L10n.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::UpdateRequiredPopup {

void UpdateRequiredPopupView::Awake() {
    PopupView::Awake();
    SetVisibleCurrencyViewTypes(nullptr);
    okButton_ = ::Tavorin::Tessaro::Shared::View::RequirePart<Engine::Button>(*this, {Parts::PANEL, Parts::OK_BUTTON});
    description_ =
        ::Tavorin::Tessaro::Shared::View::RequirePart<Engine::TextLabel>(*this, {Parts::PANEL, Parts::DESCRIPTION});
    if (auto* button = okButton_.Get()) okClick_ = button->OnClick().Subscribe([this] { OkButtonPressed(); });
}

void UpdateRequiredPopupView::Open() {
    // A popup shown for the first time wakes inside the base's Open and finds its label then.
    PopupView::Open();
    // The text is looked up at each opening rather than once in Awake; without a label the popup
    // still opens.
    if (auto* label = description_.Get()) label->text = Shared::Model::Localizations::L10n::GetString(DESCRIPTION);
}

void UpdateRequiredPopupView::OkButtonPressed() {
    // With no main view the press does nothing.
    if (auto* mainView = MainView::instance()) mainView->OpenStoreURL();
}

}  // namespace Tavorin::Tessaro::Main::View::UpdateRequiredPopup
