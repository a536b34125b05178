/*
 * Compares the current safe area with the last one applied and, when they differ, logs it and
 * writes it to the panel's anchors. An unchanged area costs one comparison per frame.
 */
#include "Shared/View/SetCanvasBounds.h"

#include <iomanip>
#include <sstream>

#include "Engine/Rendering/RectLayout.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"
#include "Shared/View/Utils/GameObjectUtil.h"
#include "Shared/View/Utils/ScreenUtil.h"

using Tavorin::Tessaro::Shared::View::Utils::GameObjectUtil;
using Tavorin::Tessaro::Shared::View::Utils::ScreenUtil;

Engine::RectF SetCanvasBounds::GetSafeArea() const { return ScreenUtil::safeArea(); }

void SetCanvasBounds::ApplyWhenChanged() {
    const Engine::RectF area = GetSafeArea();
    if (area == lastSafeArea) return;
    // Remembered before it is applied, so a missing panel logs one error per change of the area
    // instead of one every frame.
    lastSafeArea = area;
    ApplySafeArea(area);
}

void SetCanvasBounds::ApplySafeArea(const Engine::RectF& area) {
    auto* target = panel.Get();
    if (!target) {
        Engine::Services::Log().Error("Panel is null: " + GameObjectUtil::GetPath(&GetGameObject()));
        return;
    }
    std::ostringstream text;
    text << std::fixed << std::setprecision(2);
    text << "(x:" << area.x << ", y:" << area.y << ", width:" << area.width << ", height:" << area.height << ")";
    Engine::Services::Log().Info("ApplySafeArea: " + text.str());
    // The area as fractions of the screen; offsets and size stay as the scene set them.
    const auto anchors = Engine::AnchorsForArea(
        area, {static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height())});
    // On a 1000 by 2000 screen, an area at y 100 with full width and height 1800 gives anchors
    // from (0, 0.05) to (1, 0.95).
    target->anchorMin = anchors.anchorMin;
    target->anchorMax = anchors.anchorMax;
}
