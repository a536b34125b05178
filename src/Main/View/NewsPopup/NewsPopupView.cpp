/*
 * Shows the news and records it as dismissed when the player presses the next button. Awake finds
 * the parts and wires the button, Open sets the first page's visibility, and ButtonPressed stores
 * the news id before closing.
 */
#include "Main/View/NewsPopup/NewsPopupView.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"
#include "Map/Model/MapModel.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::NewsPopup {

using ::Tavorin::Tessaro::Shared::View::RequirePart;

void NewsPopupView::Awake() {
    PopupView::Awake();
    SetVisibleCurrencyViewTypes(nullptr);
    nextButton_ = RequirePart<Engine::Button>(*this, {Parts::BUTTONS, Parts::NEXT_BUTTON});
    news1_ = RequirePart(*this, {Parts::NEWS_CONTAINER, Parts::NEWS1});
    if (auto* button = nextButton_.Get()) nextClick_ = button->OnClick().Subscribe([this] { ButtonPressed(); });
}

void NewsPopupView::Open() {
    PopupView::Open();
    if (auto* page = news1_.Get()) page->SetActive(!(NEWS_ID == 7 && Engine::Services::App().Platform() == "Android"));
}

void NewsPopupView::ButtonPressed() {
    // A repeated press stops here when ActOnce refuses it, before anything is saved or closed.
    if (!ActOnce()) return;
    auto& map = Map::Model::MapModel::instance();
    map.SetLastNewsIdShown(NEWS_ID);
    map.Save();
    ClosePressed();
}

}  // namespace Tavorin::Tessaro::Main::View::NewsPopup
