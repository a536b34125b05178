#include "Shared/View/Utils/ScreenUtil.h"

#include <algorithm>

#include "Engine/Rendering/Screen.h"

namespace Tavorin::Tessaro::Shared::View::Utils {

Engine::RectF ScreenUtil::safeArea() {
    const Engine::ScreenInfo screen = Engine::Screen::Info();
    const float width = static_cast<float>(screen.width), height = static_cast<float>(screen.height);
    // Insets larger than the screen (a broken report) leave an empty area, never a negative one.
    const float left = std::clamp(screen.safeLeft, 0.0f, width);
    const float bottom = std::clamp(screen.safeBottom, 0.0f, height);
    const float right = std::clamp(screen.safeRight, 0.0f, width - left);
    const float top = std::clamp(screen.safeTop, 0.0f, height - bottom);
    return {left, bottom, width - left - right, height - bottom - top};
}

}  // namespace Tavorin::Tessaro::Shared::View::Utils
