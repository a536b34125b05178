#pragma once
// The part of the screen that notches, rounded corners and system bars leave free.
#include "Engine/Rendering/ImageGeometry.h"

namespace Tavorin::Tessaro::Shared::View::Utils {

class ScreenUtil {
public:
    // In pixels (x, y, width, height), origin at the bottom left; the whole screen when the
    // platform reports no insets.
    static Engine::RectF safeArea();
};

}  // namespace Tavorin::Tessaro::Shared::View::Utils
