#pragma once
// Snapping for a scroll view that scrolls vertically: the content glides up and down, easing out.
#include "Shared/View/ScrollRectSnap/ScrollRectSnapBase.h"

namespace Tavorin::Tessaro::Shared::View::ScrollRectSnap {

class VerticalScrollRectSnap : public ScrollRectSnapBase {
protected:
    bool ValidateScrollRect() const override;
    float GetScrollRectVelocity() const override;
    Engine::TweenHandle TweenToTargetPosition(Engine::Vector3 targetPosition, float duration) override;
};

}  // namespace Tavorin::Tessaro::Shared::View::ScrollRectSnap
