/*
 * Keeps one child object per AnimationName, hidden until played, and shows, times and hides them
 * by name. Awake fills the map that PlayAnimation and StopAnimation read through GetAnimation.
 * Both end an animation through Hide, as does the timer, so a waiting power-up start is released
 * whichever way it ends. Each animation has its own timer, keyed by its name, so hiding one leaves
 * the others running.
 */
#include "Game/View/Hud/AnimationsView.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Tweens/Tween.h"
#include "Game/View/Hud/PowerUpStartAnimationView.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Game::View::Hud {

namespace {
const Shared::Model::Log& log() { return Shared::Model::Log::Of<AnimationsView>(); }
constexpr const char* HIDE_TIMER = "HideAnimation";
}  // namespace

void AnimationsView::Awake() {
    SingletonBaseView::Awake();
    if (!Enabled()) return;
    // The index is cast straight to the enum, so the values must run from 0 without gaps, in the
    // order of the names; each name is also the child's name.
    for (std::size_t i = 0; i < Shared::Model::EnumNames<AnimationName>::names.size(); ++i) {
        const auto name = static_cast<AnimationName>(i);
        const std::string childName = Shared::Model::EnumUtil::Name(name);
        Engine::GameObject* child = GetGameObject().FindChild(childName);
        // Said once here; playing or stopping it later does nothing.
        if (!child) {
            log().Error("Missing animation " + childName);
            continue;
        }
        child->SetActive(false);
        animations_[name] = child;
    }
}

Engine::GameObject* AnimationsView::GetAnimation(AnimationName animationName) const {
    auto it = animations_.find(animationName);
    // Null covers both a child that was never found and one destroyed since Awake.
    return it == animations_.end() ? nullptr : it->second.Get();
}

void AnimationsView::Hide(Engine::GameObject& animation) {
    animation.SetActive(false);
    // A power-up start hidden before its clip's end event would leave its routine waiting.
    if (auto* powerUp = animation.GetComponentInChildren<PowerUpStartAnimationView>(true)) powerUp->AnimationFinished();
}

// Restarts the animation from the beginning, even when it is already showing. A duration of 0 or
// less sets no timer, so it stays until StopAnimation or another hide. The returned object is not
// proof of playing: with a missing layer or state it comes back hidden, and only an unknown
// animation gives null.
Engine::GameObject* AnimationsView::PlayAnimation(AnimationName animationName, const std::string& playStateName, float duration) {
    Engine::GameObject* animation = GetAnimation(animationName);
    if (!animation) return nullptr;
    const std::string name = Shared::Model::EnumUtil::Name(animationName);
    log().Debug("Playing animation " + name);
    animation->SetActive(true);
    Engine::Tween::CancelAll(*animation);
    // Without this, a replay would inherit the old timer: played for 2 seconds and replayed after
    // 1.5, it would vanish 0.5 seconds into the second run.
    CancelInvoke(HIDE_TIMER + name);
    if (auto* animator = animation->GetComponent<Engine::Animator>()) {
        const Engine::AnimatorController* controller = animator->Controller();
        int layer = -1;
        if (controller)
            for (std::size_t i = 0; i < controller->layers.size(); ++i)
                if (controller->layers[i].name == BASE_LAYER) layer = static_cast<int>(i);
        // A missing controller also leaves layer at -1 and returns here, which is why the
        // controller can be dereferenced below.
        if (layer < 0) {
            Hide(*animation);
            log().Error(std::string("Animator has no layer '") + BASE_LAYER + "': " + name);
            return animation;
        }
        if (!controller->layers[static_cast<std::size_t>(layer)].FindState(playStateName)) {
            Hide(*animation);
            log().Error("Animator has no '" + playStateName + "' state in layer '" + BASE_LAYER + "': " + name);
            return animation;
        }
        animator->Play(playStateName, layer, 0);
    }
    if (duration > 0) {
        // The timer holds a reference that can be tested instead of a raw pointer, because the
        // child may be destroyed before the time is up.
        const Engine::Ref<Engine::GameObject> handle(animation);
        Invoke(HIDE_TIMER + name, [this, handle] {
            if (Engine::GameObject* live = handle.Get()) Hide(*live);
        }, duration);
    }
    return animation;
}

Engine::GameObject* AnimationsView::StopAnimation(AnimationName animationName) {
    Engine::GameObject* animation = GetAnimation(animationName);
    if (!animation) return nullptr;
    const std::string name = Shared::Model::EnumUtil::Name(animationName);
    // The timer goes even if the object is already inactive, so it can't fire into a later
    // showing. An inactive animation then skips Hide, and its power-up start is not finished a
    // second time.
    CancelInvoke(HIDE_TIMER + name);
    if (!animation->ActiveSelf()) return animation;
    log().Debug("Stopping animation " + name);
    Hide(*animation);
    return animation;
}

}  // namespace Tavorin::Tessaro::Game::View::Hud
