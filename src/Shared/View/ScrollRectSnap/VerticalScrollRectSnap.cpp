#include "Shared/View/ScrollRectSnap/VerticalScrollRectSnap.h"

#include "Engine/Scene/GameObject.h"

namespace Tavorin::Tessaro::Shared::View::ScrollRectSnap {

bool VerticalScrollRectSnap::ValidateScrollRect() const { return ScrollView().vertical; }

float VerticalScrollRectSnap::GetScrollRectVelocity() const { return ScrollView().Velocity().y; }

Engine::TweenHandle VerticalScrollRectSnap::TweenToTargetPosition(Engine::Vector3 targetPosition, float duration) {
    auto* content = Content();
    if (!content) return {};
    // Through the scroll view, which moves a canvas content by its RectTransform. Real time,
    // as the scroll view itself: a list in a popup snaps while the game stands still.
    Engine::Ref<Engine::ScrollRect> scroll(&ScrollView());
    return Engine::Tween::Value(*content, ScrollView().ContentPosition().y, targetPosition.y, duration,
                                [scroll](float value) {
                                    if (auto* s = scroll.Get()) s->SetContentPosition({s->ContentPosition().x, value});
                                })
        .SetEase(Engine::Ease::OutCubic)
        .SetRealTime();
}

}  // namespace Tavorin::Tessaro::Shared::View::ScrollRectSnap
