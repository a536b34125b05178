#pragma once
// A placeholder slot of the strip: always locked, it fills the strip up to three slots.
#include "Main/View/PlayPopupBase/PlayPowerUpView.h"

namespace Tavorin::Tessaro::Main::View::PlayPopupBase {

class PlayLockedPowerUpView final : public PlayPowerUpView {
protected:
    void InitializePowerUp() override { SetPowerUp(nullptr); }
};

}  // namespace Tavorin::Tessaro::Main::View::PlayPopupBase
