/*
 * Creates tweens for position, scale, rotation, alpha and plain values, and returns handles to
 * adjust or cancel them. Each factory gives the runner a begin function; when run, it reads the
 * start value and returns a setter that takes eased progress. The runner calls begin once, when
 * the delay is over, and the setter on each frame from then on. Handles lock a weak reference for
 * each call, so they do not keep a tween alive and do nothing once its state is gone.
 */
#include "Engine/Tweens/Tween.h"

#include "Engine/Rendering/AlphaTarget.h"
#include "Engine/Scene/GameObject.h"
#include "Runtime.h"

namespace Engine {
namespace {

using Axis = Tween::Axis;

float& Pick(Vector3& v, Axis axis) { return axis == Axis::X ? v.x : axis == Axis::Y ? v.y : v.z; }

// Not clamped, so an ease that passes 1 can overshoot the end: from 10 to 20 with t = 1.1 gives
// 21.
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

TweenHandle Make(GameObject* target, float duration, std::function<std::function<void(float)>()> begin) {
    return TweenHandle(Runtime::Get().tweens.Add(target, duration, std::move(begin)));
}

}  // namespace

TweenHandle::TweenHandle(std::shared_ptr<Detail::TweenState> state) : state_(state), id_(state ? state->id : 0) {}

// A finished tween can stay in the runner's list until the next sweep, so the flag must be checked
// as well as the weak reference.
bool TweenHandle::IsActive() const {
    auto s = state_.lock();
    return s && !s->finished;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // Elapsed time includes the delay, so changing it on a tween already moving shifts its
    // progress too.
    if (auto s = state_.lock()) s->delay = std::max(0.0f, seconds);
    return *this;
}
TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto s = state_.lock()) s->ease = ease;
    return *this;
}
TweenHandle& TweenHandle::SetOvershoot(float overshoot) {
    if (auto s = state_.lock()) s->overshoot = overshoot;
    return *this;
}
TweenHandle& TweenHandle::SetCurve(AnimationCurve curve) {
    // Once set, the curve is used in place of the ease and its overshoot.
    if (auto s = state_.lock()) s->curve = std::move(curve);
    return *this;
}
TweenHandle& TweenHandle::SetRealTime(bool realTime) {
    if (auto s = state_.lock()) s->realTime = realTime;
    return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> done) {
    if (auto s = state_.lock()) s->onComplete = std::move(done);
    return *this;
}
void TweenHandle::Cancel(bool callOnComplete) {
    // Ends the tween where it stands: the setter is not called again, so the target does not jump
    // to the end value.
    if (auto s = state_.lock()) TweenRunner::Complete(*s, callOnComplete);
}

TweenHandle Tween::MoveLocal(GameObject& target, Vector3 to, float duration) {
    Ref<GameObject> ref(target);
    return Make(&target, duration, [ref, to]() -> std::function<void(float)> {
        // The start is read here rather than at creation, so a delayed tween sets off from
        // wherever the object is by then. The unchecked ref relies on the runner dropping tweens
        // whose target is gone before it calls begin.
        const Vector3 from = ref->GetTransform().LocalPosition();
        return [ref, from, to](float t) {
            if (auto* o = ref.Get()) o->GetTransform().SetLocalPosition(Vector3::Lerp(from, to, t));
        };
    });
}

TweenHandle Tween::MoveLocal(GameObject& target, Axis axis, float to, float duration) {
    Ref<GameObject> ref(target);
    return Make(&target, duration, [ref, axis, to]() -> std::function<void(float)> {
        Vector3 start = ref->GetTransform().LocalPosition();
        const float from = Pick(start, axis);
        return [ref, axis, from, to](float t) {
            if (auto* o = ref.Get()) {
                // The position is read afresh each frame and one axis replaced, so tweens on other
                // axes, or code moving them, are not overwritten.
                Vector3 p = o->GetTransform().LocalPosition();
                Pick(p, axis) = Lerp(from, to, t);
                o->GetTransform().SetLocalPosition(p);
            }
        };
    });
}

TweenHandle Tween::Move(GameObject& target, Vector3 to, float duration) {
    Ref<GameObject> ref(target);
    return Make(&target, duration, [ref, to]() -> std::function<void(float)> {
        const Vector3 from = ref->GetTransform().Position();
        return [ref, from, to](float t) {
            // Both ends are world positions, converted through the parent on each call, so the
            // path stays fixed in the world even while the parent moves.
            if (auto* o = ref.Get()) o->GetTransform().SetPosition(Vector3::Lerp(from, to, t));
        };
    });
}

TweenHandle Tween::Move(GameObject& target, Axis axis, float to, float duration) {
    Ref<GameObject> ref(target);
    return Make(&target, duration, [ref, axis, to]() -> std::function<void(float)> {
        Vector3 start = ref->GetTransform().Position();
        const float from = Pick(start, axis);
        return [ref, axis, from, to](float t) {
            if (auto* o = ref.Get()) {
                Vector3 p = o->GetTransform().Position();
                Pick(p, axis) = Lerp(from, to, t);
                o->GetTransform().SetPosition(p);
            }
        };
    });
}

TweenHandle Tween::Scale(GameObject& target, Vector3 to, float duration) {
    Ref<GameObject> ref(target);
    return Make(&target, duration, [ref, to]() -> std::function<void(float)> {
        const Vector3 from = ref->GetTransform().LocalScale();
        return [ref, from, to](float t) {
            if (auto* o = ref.Get()) o->GetTransform().SetLocalScale(Vector3::Lerp(from, to, t));
        };
    });
}

TweenHandle Tween::RotateZ(GameObject& target, float toDegrees, float duration) {
    Ref<GameObject> ref(target);
    return Make(&target, duration, [ref, toDegrees]() -> std::function<void(float)> {
        const float from = ref->GetTransform().LocalRotation();
        // Degrees are blended as plain numbers, not by the shortest way round: from 350 to 10 the
        // halfway point is 180.
        return [ref, from, toDegrees](float t) {
            if (auto* o = ref.Get()) o->GetTransform().SetLocalRotation(Lerp(from, toDegrees, t));
        };
    });
}

TweenHandle Tween::Alpha(GameObject& target, float to, float duration) {
    Ref<GameObject> ref(target);
    return Make(&target, duration, [ref, to]() -> std::function<void(float)> {
        struct Part {
            Ref<Component> component;
            float from;
        };
        // Each part keeps its own start alpha, so parts at 1 and 0.5 fading to 0 stand at 0.5 and
        // 0.25 halfway. The list is fixed when the tween starts, and components added later are
        // not faded.
        std::vector<Part> parts;
        for (auto* c : ref->GetComponentsInChildren<Component>(true))
            if (auto* a = dynamic_cast<AlphaTarget*>(c)) parts.push_back({Ref<Component>(c), a->Alpha()});
        return [parts = std::move(parts), to](float t) {
            // A component may be destroyed during the fade. Its ref then gives null, the cast of
            // null is null, and the other parts carry on.
            for (const auto& part : parts)
                if (auto* a = dynamic_cast<AlphaTarget*>(part.component.Get())) a->SetAlpha(Lerp(part.from, to, t));
        };
    });
}

TweenHandle Tween::Value(float from, float to, float duration, std::function<void(float)> onUpdate) {
    // With no target, the tween is not dropped when an object dies. It runs until it ends or is
    // cancelled, so whatever onUpdate captures must live that long.
    return Make(nullptr, duration, [from, to, onUpdate = std::move(onUpdate)]() -> std::function<void(float)> {
        return [from, to, onUpdate](float t) { onUpdate(Lerp(from, to, t)); };
    });
}

TweenHandle Tween::Value(GameObject& owner, float from, float to, float duration, std::function<void(float)> onUpdate) {
    // The owner is not passed to the callback; it just ties the tween's life to the object and
    // lets CancelAll find it.
    return Make(&owner, duration, [from, to, onUpdate = std::move(onUpdate)]() -> std::function<void(float)> {
        return [from, to, onUpdate](float t) { onUpdate(Lerp(from, to, t)); };
    });
}

bool Tween::Cancel(int id, bool callOnComplete) { return Runtime::Get().tweens.Cancel(id, callOnComplete); }
int Tween::CancelAll(const GameObject& target, bool callOnComplete) {
    return Runtime::Get().tweens.CancelAll(target, callOnComplete);
}
bool Tween::IsTweening(int id) { return Runtime::Get().tweens.IsTweening(id); }
bool Tween::IsTweening(const GameObject& target) { return Runtime::Get().tweens.IsTweening(target); }
int Tween::ActiveCount() { return Runtime::Get().tweens.ActiveCount(); }

}  // namespace Engine
