/*
 * Checks layer and state names against the animator's controller before the animator is told to
 * move, so a wrong name ends in an error line and no call. Play and CrossFade go on only when both
 * lookups answer 0 or more. The two routines look once per frame and hold the animator by a Ref,
 * which they test again after each wait because it can go in between.
 */
#include "Shared/View/Utils/AnimatorUtil.h"

#include <functional>

#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"

namespace Tavorin::Tessaro::Shared::View::Utils {

int AnimatorUtil::GetLayerIndex(const Engine::Animator& animator, const std::string& layerName) {
    if (const auto* controller = animator.Controller())
        for (std::size_t i = 0; i < controller->layers.size(); ++i)
            if (controller->layers[i].name == layerName) return static_cast<int>(i);
    Engine::Services::Log().Error("Cannot find layer " + layerName + " at " + animator.GetGameObject().Path());
    return -1;
}

int AnimatorUtil::GetStateNameHash(const Engine::Animator& animator, int layerIndex, const std::string& stateName) {
    const auto* controller = animator.Controller();
    const bool known = controller && layerIndex >= 0 && layerIndex < static_cast<int>(controller->layers.size());
    // The mask clears the sign bit, so a found state can never look like the -1 of a missing one:
    // a hash whose low 32 bits are all set gives 2147483647.
    if (known && controller->layers[layerIndex].FindState(stateName))
        return static_cast<int>(std::hash<std::string>{}(stateName) & 0x7fffffff);
    // Without a valid layer there is no name to read, so the line shows the index itself, such as
    // "in 7".
    const std::string layerName = known ? controller->layers[layerIndex].name : std::to_string(layerIndex);
    Engine::Services::Log().Error("No state " + stateName + " in " + layerName + " at " + animator.GetGameObject().Path());
    return -1;
}

void AnimatorUtil::Play(Engine::Animator& animator, const std::string& layerName, const std::string& stateName,
                        float startAt) {
    const int layer = GetLayerIndex(animator, layerName);
    if (layer < 0 || GetStateNameHash(animator, layer, stateName) < 0) return;
    animator.Play(stateName, layer, startAt);
}

void AnimatorUtil::CrossFade(Engine::Animator& animator, const std::string& layerName, const std::string& stateName,
                             float transitionDuration) {
    const int layer = GetLayerIndex(animator, layerName);
    if (layer < 0 || GetStateNameHash(animator, layer, stateName) < 0) return;
    animator.CrossFade(stateName, transitionDuration, layer);
}

Engine::Routine AnimatorUtil::PlayUntilFinishedCo(Engine::Ref<Engine::Animator> animator, std::string layerName,
                                                  std::string stateName, float startAt) {
    if (!animator) co_return;
    const int layer = GetLayerIndex(*animator, layerName);
    Play(*animator, layerName, stateName, startAt);
    // The loop below takes any other current state as the end, so looking before the animator has
    // switched would finish the wait at once. Two frames pass before the first look.
    co_await Engine::NextFrame{};
    Engine::Services::Log().Info("Waiting for " + stateName + " to finish");
    co_await Engine::NextFrame{};
    while (animator && layer >= 0) {
        // When Play found no such state, the layer is in another one and the first look ends the
        // wait.
        if (animator->CurrentStateName(layer) != stateName || animator->NormalizedTime(layer) >= 1) break;
        co_await Engine::NextFrame{};
    }
    Engine::Services::Log().Info(stateName + " finished");
}

Engine::Routine AnimatorUtil::WaitForStateCo(Engine::Ref<Engine::Animator> animator, std::string layerName,
                                             std::string stateName) {
    if (!animator) co_return;
    const int layer = GetLayerIndex(*animator, layerName);
    if (layer < 0) co_return;
    // There is no time limit here: a state the layer never enters keeps this waiting for as long
    // as the animator exists.
    co_await Engine::NextFrame{};
    while (animator && animator->CurrentStateName(layer) != stateName) co_await Engine::NextFrame{};
}

}  // namespace Tavorin::Tessaro::Shared::View::Utils
