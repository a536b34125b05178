#include "Main/View/UpdateRequiredPopup/UpdateRequiredPopupView.h"

#include "Engine/Scene/GameObject.h"
#include "Main/View/MainView.h"
#include "Shared/Model/Localizations/L10n.h"

namespace Tavorin::Tessaro::Main::View::UpdateRequiredPopup {

void UpdateRequiredPopupView::Awake() {
    PopupView::Awake();
    SetVisibleCurrencyViewTypes(nullptr);
    if (auto* ok = GetGameObject().Find("Panel/OkButton")) okButton_ = ok->GetComponent<Engine::Button>();
    if (auto* text = GetGameObject().Find("Panel/Description")) description_ = text->GetComponent<Engine::TextLabel>();
    if (auto* button = okButton_.Get()) okClick_ = button->OnClick().Subscribe([this] { OkButtonPressed(); });
}

void UpdateRequiredPopupView::Open() {
    // A popup shown for the first time wakes inside the base's Open and finds its label then.
    PopupView::Open();
    if (auto* label = description_.Get()) label->text = Shared::Model::Localizations::L10n::GetString(DESCRIPTION);
}

void UpdateRequiredPopupView::OkButtonPressed() {
    if (auto* mainView = MainView::instance()) mainView->OpenStoreURL();
}

}  // namespace Tavorin::Tessaro::Main::View::UpdateRequiredPopup
