#pragma once
// The hammer in the strip: chosen before the level, it is spent when the level starts and
// does nothing on the board then.
#include "Main/View/PlayPopupBase/PlayPowerUpView.h"

namespace Tavorin::Tessaro::Main::View::PlayPopupBase {

class PlayHammerPowerUpView final : public PlayPowerUpView {};

}  // namespace Tavorin::Tessaro::Main::View::PlayPopupBase
