#include "Shared/View/ScrollRectSnap/VerticalScrollRectSnap.h"

#include "Engine/Scene/GameObject.h"

namespace Tavorin::Tessaro::Shared::View::ScrollRectSnap {

bool VerticalScrollRectSnap::ValidateScrollRect() const { return ScrollView().vertical; }

float VerticalScrollRectSnap::GetScrollRectVelocity() const { return ScrollView().Velocity().y; }

Engine::TweenHandle VerticalScrollRectSnap::TweenToTargetPosition(Engine::Vector3 targetPosition, float duration) {
    auto* content = Content();
    if (!content) return {};
    // Real time, as the scroll view itself: a list in a popup snaps while the game stands still.
    return Engine::Tween::MoveLocalY(*content, targetPosition.y, duration).SetEase(Engine::Ease::OutCubic).SetRealTime();
}

}  // namespace Tavorin::Tessaro::Shared::View::ScrollRectSnap
