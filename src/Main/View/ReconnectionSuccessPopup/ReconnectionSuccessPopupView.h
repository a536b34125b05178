#pragma once
// Tells the player that the progress of their existing cloud account is back on this device;
// closed by its close button or OK.
#include "Main/View/PopupView.h"

namespace Tavorin::Tessaro::Main::View::ReconnectionSuccessPopup {

class ReconnectionSuccessPopupView final : public PopupView {};

}  // namespace Tavorin::Tessaro::Main::View::ReconnectionSuccessPopup
