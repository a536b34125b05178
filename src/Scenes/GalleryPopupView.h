#pragma once
// The sample popup of the popup gallery: a panel with a close button, nothing else.
#include "Main/View/PopupView.h"

namespace Tavorin::Tessaro::Scenes {

class GalleryPopupView final : public Main::View::PopupView {};

}  // namespace Tavorin::Tessaro::Scenes
