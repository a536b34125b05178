#pragma once
// The steps the main scene takes to switch between the map and a level: the loading cover
// faded in and out, and scenes loaded and unloaded through the scene loader. A missing cover
// or loader is a step skipped; a scene that is not registered is logged and not loaded.
#include <string>

#include "Engine/Routines/Routine.h"

namespace Tavorin::Tessaro::Main::View {

class MainSceneSwitch {
public:
    static Engine::Routine FadeInCoverCo();
    static Engine::Routine FadeOutCoverCo();
    static Engine::Routine LoadSceneCo(std::string sceneName);
    static Engine::Routine UnloadSceneCo(std::string sceneName);
    // After a switch that went wrong: the cover fades out, and the start popup opens again
    // when asked, so the player lands somewhere that takes taps.
    static Engine::Routine RecoverFromFailedSwitchCo(bool reopenStartPopup);
};

}  // namespace Tavorin::Tessaro::Main::View
