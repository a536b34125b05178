#pragma once
// Tells the player that their new cloud account keeps their progress from now on; closed by its
// close button or OK.
#include "Main/View/PopupView.h"

namespace Tavorin::Tessaro::Main::View::ConnectionSuccessPopup {

class ConnectionSuccessPopupView final : public PopupView {};

}  // namespace Tavorin::Tessaro::Main::View::ConnectionSuccessPopup
