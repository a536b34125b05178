#pragma once
// Animator state lookups by layer and state name that log what is missing instead of failing,
// and routines that wait for a state.
#include <string>

#include "Engine/Animation/Animator.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Ref.h"

namespace Tavorin::Tessaro::Shared::View::Utils {

class AnimatorUtil {
public:
    static constexpr const char* BASE_LAYER = "Base Layer";

    // -1 after the error line "Cannot find layer <layer> at <path>".
    static int GetLayerIndex(const Engine::Animator& animator, const std::string& layerName);
    // A hash of the state's name, or -1 after the error line "No state <state> in <layer> at <path>".
    static int GetStateNameHash(const Engine::Animator& animator, int layerIndex, const std::string& stateName);

    // Nothing when the layer or the state is missing (already logged).
    static void Play(Engine::Animator& animator, const std::string& layerName, const std::string& stateName,
                     float startAt);
    static void CrossFade(Engine::Animator& animator, const std::string& layerName, const std::string& stateName,
                          float transitionDuration);

    // Plays the state and ends once the layer has left it or it has played to its end.
    static Engine::Routine PlayUntilFinishedCo(Engine::Ref<Engine::Animator> animator, std::string layerName,
                                               std::string stateName, float startAt);
    // Ends once the layer's current state has that name, or the animator has gone.
    static Engine::Routine WaitForStateCo(Engine::Ref<Engine::Animator> animator, std::string layerName,
                                          std::string stateName);
};

}  // namespace Tavorin::Tessaro::Shared::View::Utils
