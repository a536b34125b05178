#include "Shared/View/ScrollRectSnap/HorizontalScrollRectSnap.h"

#include "Engine/Scene/GameObject.h"

namespace Tavorin::Tessaro::Shared::View::ScrollRectSnap {

bool HorizontalScrollRectSnap::ValidateScrollRect() const { return ScrollView().horizontal; }

float HorizontalScrollRectSnap::GetScrollRectVelocity() const { return ScrollView().Velocity().x; }

Engine::TweenHandle HorizontalScrollRectSnap::TweenToTargetPosition(Engine::Vector3 targetPosition, float duration) {
    auto* content = Content();
    if (!content) return {};
    // Through the scroll view, which moves a canvas content by its RectTransform. Real time,
    // as the scroll view itself: a list in a popup snaps while the game stands still.
    Engine::Ref<Engine::ScrollRect> scroll(&ScrollView());
    return Engine::Tween::Value(*content, ScrollView().ContentPosition().x, targetPosition.x, duration,
                                [scroll](float value) {
                                    if (auto* s = scroll.Get()) s->SetContentPosition({value, s->ContentPosition().y});
                                })
        .SetEase(Engine::Ease::InOutCubic)
        .SetRealTime();
}

}  // namespace Tavorin::Tessaro::Shared::View::ScrollRectSnap
