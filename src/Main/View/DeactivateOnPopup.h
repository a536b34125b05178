#pragma once
// A marker: objects that carry it are switched off while a popup backdrop is shown, so the
// scene behind the frozen screenshot does not draw meanwhile.
#include "Main/View/BackdropMarker.h"

namespace Tavorin::Tessaro::Main::View {

class DeactivateOnPopup final : public BackdropMarker<DeactivateOnPopup> {};

}  // namespace Tavorin::Tessaro::Main::View
