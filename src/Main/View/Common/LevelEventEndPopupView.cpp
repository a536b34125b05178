/*
 * Wires the message's single button to a press handler that leads back to the map.
 */
#include "Main/View/Common/LevelEventEndPopupView.h"

#include "Main/View/MainView.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::Common {

void LevelEventEndPopupView::Awake() {
    PopupView::Awake();
    button_ = ::Tavorin::Tessaro::Shared::View::RequirePart<Engine::Button>(*this, {Parts::BUTTONS, Parts::BUTTON});
    if (auto* button = button_.Get()) buttonClick_ = button->OnClick().Subscribe([this] { ButtonPressed(); });
}

void LevelEventEndPopupView::ButtonPressed() {
    // A second press in the same opening stops here, so the map is not opened twice.
    if (!ActOnce()) return;
    if (closesFirst_) Close();
    if (auto* mainView = MainView::instance()) mainView->OpenMenuMap();
}

}  // namespace Tavorin::Tessaro::Main::View::Common
