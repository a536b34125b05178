#pragma once
// A marker for a canvas: while a popup backdrop is shown the canvas on the same object is
// switched off, so it is neither laid out nor drawn behind the frozen screenshot, and back on
// as the backdrop goes. Unlike DeactivateOnPopup its objects stay active: their routines,
// timers and counters go on, only the picture of them waits.
#include "Main/View/BackdropMarker.h"

namespace Tavorin::Tessaro::Main::View {

class HideCanvasOnPopup final : public BackdropMarker<HideCanvasOnPopup> {};

}  // namespace Tavorin::Tessaro::Main::View
