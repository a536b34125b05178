#pragma once
// Lets a scroll view come to rest on one of a list of content positions after a drag: at the
// end of a drag it aims where the fling would carry the content, picks the nearest position
// and glides there in 0.3 s, reporting the index through OnSelect. A drag cancels the glide.
// Subclasses decide the axis and the easing.
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Tweens/Tween.h"
#include "Engine/UI/EventHandlers.h"
#include "Engine/UI/ScrollRect.h"

namespace Tavorin::Tessaro::Shared::View::ScrollRectSnap {

class ScrollRectSnapBase : public Engine::Component, public Engine::IDragHandler, public Engine::IEndDragHandler {
public:
    static constexpr float SNAP_SECONDS = 0.3f;

    ScrollRectSnapBase() = default;
    ScrollRectSnapBase(const ScrollRectSnapBase& other);

    float velocityFactorOnDragEnd = 0.2f;
    Engine::Ref<Engine::GameObject> contentChild;
    std::vector<Engine::Vector3> scrollPositions;  // local positions of the content

    // Glides to a position; an index outside the list logs a warning and does nothing.
    Engine::TweenHandle TweenToScrollIndex(int index, float duration);
    void SetScrollIndex(int index);
    // The nearest position (the first of equally near ones); -1 when there are none.
    int FindClosestIndex(Engine::Vector3 start) const;
    Engine::Event<int>& OnSelect() { return onSelect_; }
    int TweenId() const { return tweenId; }

    void OnDrag(Engine::PointerEventData& data) override;
    void OnEndDrag(Engine::PointerEventData& data) override;

protected:
    void Awake() override;

    virtual bool ValidateScrollRect() const = 0;
    virtual float GetScrollRectVelocity() const = 0;
    virtual Engine::TweenHandle TweenToTargetPosition(Engine::Vector3 targetPosition, float duration) = 0;

    Engine::ScrollRect& ScrollView() const { return *scrollRect; }
    Engine::GameObject* Content() const { return contentChild.Get(); }

private:
    bool IsValidIndex(int index) const;
    void CancelTween();

    Engine::Ref<Engine::ScrollRect> scrollRect;
    int tweenId = -1;
    Engine::Event<int> onSelect_;
};

}  // namespace Tavorin::Tessaro::Shared::View::ScrollRectSnap
