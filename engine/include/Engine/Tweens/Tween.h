#pragma once
// Tweens: a value moved from where it is to a target over a duration, with an easing.
//
//     Engine::Tween::MoveLocalY(tile, 2.0f, 0.3f).SetEase(Engine::Ease::OutBack).SetDelay(0.1f)
//         .OnComplete([&] { Land(); });
//
// - A tween starts from the value it finds when its delay is over, and ends exactly on the target.
// - Tweens advance in the tween phase of each frame after the one they were made in, on game time
//   (standing still at time scale 0) unless SetRealTime is asked for.
// - Each tween has an integer id. Cancel(id) or CancelAll(target) stop tweens without their
//   completion callback (unless asked); a tween whose object is destroyed ends silently.
// - Alpha fades every AlphaTarget (sprites, UI graphics) of the object and its descendants,
//   inactive ones included, each from its own alpha to the target.
#include <functional>
#include <memory>

#include "Engine/Scene/Vector.h"
#include "Engine/Tweens/AnimationCurve.h"
#include "Engine/Tweens/Easing.h"

namespace Engine {

class GameObject;

namespace Detail {
struct TweenState;
}

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<Detail::TweenState> state);

    int Id() const { return id_; }
    bool IsActive() const;

    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetOvershoot(float overshoot);  // for Ease::OutBack
    TweenHandle& SetCurve(AnimationCurve curve);  // used instead of the easing
    TweenHandle& SetRealTime(bool realTime = true);
    TweenHandle& OnComplete(std::function<void()> done);
    void Cancel(bool callOnComplete = false);

private:
    std::weak_ptr<Detail::TweenState> state_;
    int id_ = 0;
};

class Tween {
public:
    enum class Axis { X, Y, Z };

    static TweenHandle MoveLocal(GameObject& target, Vector3 to, float duration);
    static TweenHandle MoveLocal(GameObject& target, Axis axis, float to, float duration);
    static TweenHandle MoveLocalX(GameObject& t, float to, float d) { return MoveLocal(t, Axis::X, to, d); }
    static TweenHandle MoveLocalY(GameObject& t, float to, float d) { return MoveLocal(t, Axis::Y, to, d); }
    static TweenHandle MoveLocalZ(GameObject& t, float to, float d) { return MoveLocal(t, Axis::Z, to, d); }
    static TweenHandle Move(GameObject& target, Vector3 to, float duration);  // world position
    static TweenHandle Move(GameObject& target, Axis axis, float to, float duration);
    static TweenHandle MoveX(GameObject& t, float to, float d) { return Move(t, Axis::X, to, d); }
    static TweenHandle MoveY(GameObject& t, float to, float d) { return Move(t, Axis::Y, to, d); }
    static TweenHandle MoveZ(GameObject& t, float to, float d) { return Move(t, Axis::Z, to, d); }
    static TweenHandle Scale(GameObject& target, Vector3 to, float duration);  // local scale
    static TweenHandle RotateZ(GameObject& target, float toDegrees, float duration);  // local rotation
    static TweenHandle Alpha(GameObject& target, float to, float duration);
    static TweenHandle Value(float from, float to, float duration, std::function<void(float)> onUpdate);
    // As Value, but tied to an object: it ends silently when the object goes.
    static TweenHandle Value(GameObject& owner, float from, float to, float duration,
                             std::function<void(float)> onUpdate);

    // False when no tween with that id runs.
    static bool Cancel(int id, bool callOnComplete = false);
    // How many tweens of the object were cancelled.
    static int CancelAll(const GameObject& target, bool callOnComplete = false);
    static bool IsTweening(int id);
    static bool IsTweening(const GameObject& target);
    static int ActiveCount();
};

}  // namespace Engine
