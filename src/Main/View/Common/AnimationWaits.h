#pragma once
// Waits on animator states that always end: a state that is missing, stalls or never reaches
// its end is waited for at most its clip's length plus a second of grace, then the caller
// goes on (with a warning), so no popup keeps its buttons hidden for good.
#include <string>

#include "Engine/Animation/Animator.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Ref.h"

namespace Tavorin::Tessaro::Main::View::Common {

class AnimationWaits {
public:
    static constexpr float GRACE_SECONDS = 1;

    // The clip length of the state on "Base Layer"; 0 when the animator, the state or its clip
    // is missing.
    static float StateLength(const Engine::Animator* animator, const std::string& stateName);
    // Plays `stateName` and ends once the animator is in `endState`, or after the state's
    // length plus the grace. `timedOut`, when given, tells which.
    static Engine::Routine PlayToStateCo(Engine::Ref<Engine::Animator> animator, std::string stateName,
                                         std::string endState, bool* timedOut = nullptr);
    // Ends once the animator has left `stateName` or played it to its end, or after its length
    // plus the grace. The state must be playing already.
    static Engine::Routine WaitUntilFinishedCo(Engine::Ref<Engine::Animator> animator, std::string stateName,
                                               bool* timedOut = nullptr);
};

}  // namespace Tavorin::Tessaro::Main::View::Common
