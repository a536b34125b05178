/*
 * Turns the end of a drag into a glide to a listed position: the aim point picks an index, the
 * subclass builds the tween, and its id is kept so that a later drag, jump or glide can cancel it.
 * Inertia is switched along with this, on while the player drags and off while a glide runs. Awake
 * must have found the scroll view before a subclass hook uses it.
 */
#include "Shared/View/ScrollRectSnap/ScrollRectSnapBase.h"

#include <sstream>
#include <stdexcept>

#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"

namespace Tavorin::Tessaro::Shared::View::ScrollRectSnap {

// Copies only the settings. The scroll view, the running tween and the listeners belong to the
// original; the copy finds its own scroll view in Awake.
ScrollRectSnapBase::ScrollRectSnapBase(const ScrollRectSnapBase& other)
    : Component(other),
      velocityFactorOnDragEnd(other.velocityFactorOnDragEnd),
      contentChild(other.contentChild),
      scrollPositions(other.scrollPositions) {}

void ScrollRectSnapBase::Awake() {
    scrollRect = Engine::Ref<Engine::ScrollRect>(GetGameObject().GetComponent<Engine::ScrollRect>());
    // The null test has to come first, since the subclasses' check dereferences the scroll view.
    if (!scrollRect || !ValidateScrollRect()) {
        std::ostringstream message;
        message << GetGameObject().Name() << " (" << TypeName() << "): its scroll view is invalid: ";
        if (auto* scroll = scrollRect.Get())
            message << scroll->GetGameObject().Path() << " scrolling" << (scroll->horizontal ? " horizontally" : "")
                    << (scroll->vertical ? " vertically" : "") << (!scroll->horizontal && !scroll->vertical ? " not at all" : "");
        else
            message << "none";
        throw std::runtime_error(message.str());
    }
}

bool ScrollRectSnapBase::IsValidIndex(int index) const {
    return index >= 0 && index < static_cast<int>(scrollPositions.size());
}

void ScrollRectSnapBase::CancelTween() {
    if (tweenId != -1) Engine::Tween::Cancel(tweenId);
    tweenId = -1;
}

int ScrollRectSnapBase::FindClosestIndex(Engine::Vector3 start) const {
    int closest = -1;
    float best = 0;
    for (int i = 0; i < static_cast<int>(scrollPositions.size()); ++i) {
        const float distance = (scrollPositions[static_cast<std::size_t>(i)] - start).Length();
        // The test for -1 lets the first position in whatever its distance, as best starts at 0
        // and nothing could be smaller.
        if (closest == -1 || distance < best) {
            closest = i;
            best = distance;
        }
    }
    return closest;
}

Engine::TweenHandle ScrollRectSnapBase::TweenToScrollIndex(int index, float duration) {
    if (!IsValidIndex(index)) {
        Engine::Services::Log().Warning(GetGameObject().Name() + ": no scroll position " + std::to_string(index) +
                                        " of " + std::to_string(scrollPositions.size()));
        return {};
    }
    // Leftover fling speed would otherwise move the content against the glide.
    if (auto* scroll = scrollRect.Get()) scroll->SetInertia(false);
    CancelTween();
    auto tween = TweenToTargetPosition(scrollPositions[static_cast<std::size_t>(index)], duration);
    tweenId = tween.Id();
    return tween;
}

// Jumps without a glide and without telling the OnSelect listeners. Only x and y of the position
// are used.
void ScrollRectSnapBase::SetScrollIndex(int index) {
    if (!IsValidIndex(index)) {
        Engine::Services::Log().Warning(GetGameObject().Name() + ": no scroll position " + std::to_string(index) +
                                        " of " + std::to_string(scrollPositions.size()));
        return;
    }
    CancelTween();
    const Engine::Vector3 target = scrollPositions[static_cast<std::size_t>(index)];
    if (auto* scroll = scrollRect.Get()) scroll->SetContentPosition({target.x, target.y});
}

void ScrollRectSnapBase::OnDrag(Engine::PointerEventData&) {
    // Gives back the inertia that the last glide switched off, so the fling has a velocity to aim
    // with.
    if (auto* scroll = scrollRect.Get()) scroll->SetInertia(true);
    CancelTween();
}

void ScrollRectSnapBase::OnEndDrag(Engine::PointerEventData&) {
    auto* content = contentChild.Get();
    auto* scroll = scrollRect.Get();
    if (!content || !scroll) return;
    const Engine::Vector2 velocity = scroll->Velocity();
    const Engine::Vector2 position = scroll->ContentPosition();
    // The aim is the position plus velocity times the factor. At x -300 with velocity -1000 and
    // factor 0.2 it is -500; of the positions 0, -400 and -800 the second is nearest, so index 1
    // wins. The content's own z is used because the distance is measured in three dimensions.
    const Engine::Vector3 aim = Engine::Vector3{position.x, position.y, content->GetTransform().LocalPosition().z} +
                                Engine::Vector3{velocity.x, velocity.y, 0} * velocityFactorOnDragEnd;
    const int index = FindClosestIndex(aim);
    if (index < 0) return;  // no positions: the scroll view rests where it is
    TweenToScrollIndex(index, SNAP_SECONDS);
    // Comes after the glide has started, so listeners already see its id in TweenId().
    onSelect_.Invoke(index);
}

}  // namespace Tavorin::Tessaro::Shared::View::ScrollRectSnap
