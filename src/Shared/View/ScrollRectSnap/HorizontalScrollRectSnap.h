#pragma once
// Snapping for a scroll view that scrolls horizontally: the content glides sideways, easing in and out.
#include "Shared/View/ScrollRectSnap/ScrollRectSnapBase.h"

namespace Tavorin::Tessaro::Shared::View::ScrollRectSnap {

class HorizontalScrollRectSnap : public ScrollRectSnapBase {
protected:
    bool ValidateScrollRect() const override;
    float GetScrollRectVelocity() const override;
    Engine::TweenHandle TweenToTargetPosition(Engine::Vector3 targetPosition, float duration) override;
};

}  // namespace Tavorin::Tessaro::Shared::View::ScrollRectSnap
