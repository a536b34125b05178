#pragma once
// Waits for the map's animations with an end. An animator that never reaches the awaited
// state (a missing state, an object hidden while it plays, whose animator does not run) would
// otherwise hold the map entry, and with it the play button, for ever: each wait gives up
// after the clip's length and one more second, warns once, and lets the caller go on.
#include <string>

#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Ref.h"

namespace Engine {
class Animator;
}

namespace Tavorin::Tessaro::Shared::View {
class BaseView;
}

namespace Tavorin::Tessaro::Map::View {

class MapAnimationWaits {
public:
    static constexpr double GRACE_SECONDS = 1.0;

    // The length of the clip the layer's state of that name plays; 0 when there is none.
    static float StateSeconds(const Engine::Animator* animator, const std::string& layerName, const std::string& stateName);

    // Plays the clip on the view's own animator and ends once the animator reaches `state`,
    // the view goes, or the limit passes.
    static Engine::Routine PlayClipToStateCo(Shared::View::BaseView& view, std::string clipName, std::string state);
    // Plays the state and ends once the layer has played it to its end or left it, or the
    // limit passes.
    static Engine::Routine PlayUntilFinishedCo(Engine::Ref<Engine::Animator> animator, std::string layerName,
                                               std::string stateName);
};

}  // namespace Tavorin::Tessaro::Map::View
