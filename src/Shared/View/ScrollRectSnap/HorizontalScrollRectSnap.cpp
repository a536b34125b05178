#include "Shared/View/ScrollRectSnap/HorizontalScrollRectSnap.h"

#include "Engine/Scene/GameObject.h"

namespace Tavorin::Tessaro::Shared::View::ScrollRectSnap {

bool HorizontalScrollRectSnap::ValidateScrollRect() const { return ScrollView().horizontal; }

float HorizontalScrollRectSnap::GetScrollRectVelocity() const { return ScrollView().Velocity().x; }

Engine::TweenHandle HorizontalScrollRectSnap::TweenToTargetPosition(Engine::Vector3 targetPosition, float duration) {
    auto* content = Content();
    if (!content) return {};
    // Real time, as the scroll view itself: a list in a popup snaps while the game stands still.
    return Engine::Tween::MoveLocalX(*content, targetPosition.x, duration).SetEase(Engine::Ease::InOutCubic).SetRealTime();
}

}  // namespace Tavorin::Tessaro::Shared::View::ScrollRectSnap
