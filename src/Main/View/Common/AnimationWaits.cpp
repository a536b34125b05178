/*
 * Plays or watches an animator state from a coroutine and gives up after a time limit worked out
 * from the state's own clip. Both waits take their limit from StateLength, let one frame pass,
 * then check the animator frame by frame. The animator is held by reference handle and tested at
 * each check, so one that disappears ends the wait without counting as a timeout.
 */
#include "Main/View/Common/AnimationWaits.h"

#include "Engine/Animation/AnimatorController.h"
#include "Engine/Services/Services.h"
#include "Engine/Time/Time.h"
#include "Shared/View/Utils/AnimatorUtil.h"
#include "Shared/View/Utils/GameObjectUtil.h"

namespace Tavorin::Tessaro::Main::View::Common {

using ::Tavorin::Tessaro::Shared::View::Utils::AnimatorUtil;
using ::Tavorin::Tessaro::Shared::View::Utils::GameObjectUtil;

float AnimationWaits::StateLength(const Engine::Animator* animator, const std::string& stateName) {
    const Engine::AnimatorController* controller = animator ? animator->Controller() : nullptr;
    if (!controller) return 0;
    for (const auto& layer : controller->layers) {
        if (layer.name != AnimatorUtil::BASE_LAYER) continue;
        const Engine::AnimatorState* state = layer.FindState(stateName);
        // Playback speed shortens the wait: a 2 s clip at speed 2 counts as 1 s. Zero or negative
        // speed is taken as 1, which avoids dividing by zero.
        return state && state->clip ? state->clip->length / (state->speed > 0 ? state->speed : 1) : 0;
    }
    return 0;
}

namespace {
void WarnTimedOut(const std::string& what, float limit) {
    Engine::Services::Log().Warning(what + " did not end within " + GameObjectUtil::FormatSeconds(limit) +
                                    " seconds - going on");
}
}  // namespace

Engine::Routine AnimationWaits::PlayToStateCo(Engine::Ref<Engine::Animator> animator, std::string stateName,
                                              std::string endState, bool* timedOut) {
    if (timedOut) *timedOut = false;
    // A 0.5 s state gives a limit of 1.5 s; a missing one has length 0 and leaves just the grace
    // second.
    const float limit = StateLength(animator.Get(), stateName) + GRACE_SECONDS;
    if (animator) AnimatorUtil::Play(*animator, AnimatorUtil::BASE_LAYER, stateName, 0);
    const double start = Engine::Time::GameTime();
    // The state is first read a frame after Play, so an animator that still reports endState from
    // earlier does not end the wait at once.
    co_await Engine::NextFrame{};
    while (animator && animator->CurrentStateName(0) != endState) {
        if (Engine::Time::GameTime() - start > limit) {
            WarnTimedOut(stateName, limit);
            if (timedOut) *timedOut = true;
            co_return;
        }
        co_await Engine::NextFrame{};
    }
}

Engine::Routine AnimationWaits::WaitUntilFinishedCo(Engine::Ref<Engine::Animator> animator, std::string stateName,
                                                    bool* timedOut) {
    if (timedOut) *timedOut = false;
    const float limit = StateLength(animator.Get(), stateName) + GRACE_SECONDS;
    const double start = Engine::Time::GameTime();
    co_await Engine::NextFrame{};
    // Leaving the state counts as finished too, since another transition may take over before
    // normalized time reaches 1, the clip's end.
    while (animator && animator->CurrentStateName(0) == stateName && animator->NormalizedTime(0) < 1) {
        if (Engine::Time::GameTime() - start > limit) {
            WarnTimedOut(stateName, limit);
            if (timedOut) *timedOut = true;
            co_return;
        }
        co_await Engine::NextFrame{};
    }
}

}  // namespace Tavorin::Tessaro::Main::View::Common
