#pragma once
// The level event's introduction: its own map of eight levels played with balloons, and how
// long it still runs. The first time it shows for an event it fills the balloons; closing it
// marks the intro as seen, which lets the map show the event's button. Its button goes on to
// the event's map.
#include "Main/View/Common/CountdownPopupView.h"

namespace Tavorin::Tessaro::Main::View::LevelEventIntroPopup {

class LevelEventIntroPopupView final : public Common::CountdownPopupView {
public:
    LevelEventIntroPopupView();

    void Open() override;
    void Close() override;
    // Closes, then opens the event's map unless it is open already.
    void ButtonPressed() override;

protected:
    Engine::DateTime CountdownEnd() const override;
    void CountdownReached() override { Close(); }
};

}  // namespace Tavorin::Tessaro::Main::View::LevelEventIntroPopup
