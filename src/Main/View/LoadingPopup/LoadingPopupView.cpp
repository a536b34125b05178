#include "Main/View/LoadingPopup/LoadingPopupView.h"

#include "Main/View/CurrenciesPanel/CurrenciesPanelView.h"

namespace Tavorin::Tessaro::Main::View::LoadingPopup {

LoadingPopupView::LoadingPopupView() { SetCurrencyViewTypesWithAddButton(nullptr); }

void LoadingPopupView::Open() {
    PopupView::Open();
    ++openings_;
    StopRoutine(autoClose_);
    // Hiding the popup ends the routine with it, so an earlier close drops the wait.
    if (autoCloseSeconds > 0) autoClose_ = StartRoutine(AutoCloseCo(autoCloseSeconds, openings_));
}

Engine::Routine LoadingPopupView::AutoCloseCo(float seconds, int opening) {
    co_await Engine::WaitForSecondsRealtime{seconds};
    // A later opening has its own wait.
    if (opening == openings_ && isOpen() && !isClosing()) Close();
}

}  // namespace Tavorin::Tessaro::Main::View::LoadingPopup
