/*
 * Plays animations and suspends the caller until they end or a time limit passes. StateSeconds
 * supplies the expected length, to which both waits add GRACE_SECONDS. Each wait then checks the
 * animator once per frame, holding its objects through Refs because they may be destroyed between
 * frames.
 */
#include "Map/View/MapAnimationWaits.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"
#include "Engine/Time/Time.h"
#include "Shared/View/BaseView.h"
#include "Shared/View/Utils/AnimatorUtil.h"

namespace Tavorin::Tessaro::Map::View {

namespace {
using Shared::View::Utils::AnimatorUtil;

void WarnTimedOut(const std::string& where, const std::string& what, double limit) {
    Engine::Services::Log().Warning("MapAnimationWaits: " + where + " did not finish " + what + " within " +
                                    std::to_string(limit) + " s - going on");
}
}  // namespace

float MapAnimationWaits::StateSeconds(const Engine::Animator* animator, const std::string& layerName,
                                      const std::string& stateName) {
    const Engine::AnimatorController* controller = animator ? animator->Controller() : nullptr;
    if (!controller) return 0;
    for (const auto& layer : controller->layers)
        if (layer.name == layerName)
            if (const auto* state = layer.FindState(stateName); state && state->clip)
                return state->clip->length / (state->speed > 0 ? state->speed : 1);
    return 0;
}

Engine::Routine MapAnimationWaits::PlayClipToStateCo(Shared::View::BaseView& view, std::string clipName, std::string state) {
    Engine::Ref<Engine::GameObject> object(&view.GetGameObject());
    Engine::Ref<Engine::Animator> animator(object->GetComponent<Engine::Animator>());
    // The path is taken now because the object may be gone by the time a warning needs it.
    const std::string where = object->Path();
    // The clip name doubles as the state name in the base layer. A 1.5 s clip gives a limit of 2.5
    // s; if no such state is found, only the 1 s of grace remains.
    const double limit = StateSeconds(animator.Get(), AnimatorUtil::BASE_LAYER, clipName) + GRACE_SECONDS;
    view.PlayAnimationClip(clipName);
    const double start = Engine::Time::GameTime();
    // Gives the animator a frame to leave its old state. If it still stood in the awaited state
    // from an earlier run, the loop would end at once.
    co_await Engine::NextFrame{};
    while (object && animator && animator->CurrentStateName(0) != state) {
        if (Engine::Time::GameTime() - start >= limit) {
            WarnTimedOut(where, clipName + " to " + state, limit);
            co_return;
        }
        co_await Engine::NextFrame{};
    }
}

Engine::Routine MapAnimationWaits::PlayUntilFinishedCo(Engine::Ref<Engine::Animator> animator, std::string layerName,
                                                       std::string stateName) {
    if (!animator) co_return;
    const std::string where = animator->GetGameObject().Path();
    const double limit = StateSeconds(animator.Get(), layerName, stateName) + GRACE_SECONDS;
    AnimatorUtil::Play(*animator, layerName, stateName, 0);
    const int layer = animator->GetLayerIndex(layerName);
    // An unknown layer has no state to watch, so the wait ends here.
    if (layer < 0) co_return;
    const double start = Engine::Time::GameTime();
    co_await Engine::NextFrame{};
    // A normalized time of 1 is the end of the clip. Leaving the state early also counts as
    // finished, so an interrupted animation does not run into the limit.
    while (animator && animator->CurrentStateName(layer) == stateName && animator->NormalizedTime(layer) < 1) {
        if (Engine::Time::GameTime() - start >= limit) {
            WarnTimedOut(where, stateName, limit);
            co_return;
        }
        co_await Engine::NextFrame{};
    }
}

}  // namespace Tavorin::Tessaro::Map::View
