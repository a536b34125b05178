#pragma once
// The running tweens, advanced once a frame.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Tweens/Tween.h"

namespace Engine {

namespace Detail {
struct TweenState {
    int id = 0;
    Ref<GameObject> target;
    bool hasTarget = false;  // value tweens without an object have none
    float duration = 0;
    float delay = 0;
    float elapsed = 0;
    Ease ease = Ease::Linear;
    float overshoot = DefaultOvershoot;
    std::optional<AnimationCurve> curve;
    bool realTime = false;
    long long createdFrame = 0;
    bool started = false;
    bool finished = false;
    std::function<std::function<void(float)>()> begin;  // reads the start values, gives the setter
    std::function<void(float)> apply;                   // takes the eased progress
    std::function<void()> onComplete;
};
}  // namespace Detail

class TweenRunner {
public:
    std::shared_ptr<Detail::TweenState> Add(GameObject* target, float duration,
                                            std::function<std::function<void(float)>()> begin);
    bool Cancel(int id, bool callOnComplete);
    int CancelAll(const GameObject& target, bool callOnComplete);
    bool IsTweening(int id) const;
    bool IsTweening(const GameObject& target) const;
    int ActiveCount() const;
    void RunFramePhase();
    void Clear() { tweens_.clear(); }

    static void Complete(Detail::TweenState& tween, bool callOnComplete);

private:
    std::vector<std::shared_ptr<Detail::TweenState>> tweens_;
    int nextId_ = 1;
};

}  // namespace Engine
