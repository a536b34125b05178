#pragma once
// Covers the screen while the game waits for an answer it cannot go on without (the store's
// answer to a purchase, the server's to a claim). It takes no taps of its own and has no close
// button: whoever waits closes it, or it closes itself after `autoCloseSeconds` of real time,
// so a paused game does not hold it open. 0 keeps it until it is closed.
#include "Engine/Routines/Routine.h"
#include "Main/View/PopupView.h"

namespace Tavorin::Tessaro::Main::View::LoadingPopup {

class LoadingPopupView final : public PopupView {
public:
    static constexpr float DEFAULT_AUTO_CLOSE_SECONDS = 3;

    // Set by the opener before the popup opens.
    float autoCloseSeconds = DEFAULT_AUTO_CLOSE_SECONDS;

    // Default counters without add buttons: nothing else may be bought while it waits.
    LoadingPopupView();

    void Open() override;

private:
    Engine::Routine AutoCloseCo(float seconds, int opening);

    Engine::RoutineHandle autoClose_;
    int openings_ = 0;
};

}  // namespace Tavorin::Tessaro::Main::View::LoadingPopup
