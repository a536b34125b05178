#pragma once
// Builds the scene "Tutorial1": the tutorial overlay's canvas on the "Popups" layer between the
// currencies panel and the loading cover, so its dim covers popups and the panel alike; the
// full-screen click cover without a picture; and one child per tutorial that has a script, with
// the steps the table "Config/TutorialSteps" gives it, "Step1", "Step2", ... Each step holds
// the dim with its hole ("HoleHolder"), the speech bubble ("SpeechBubbleWrapperNew") with its
// translated text and its tail, the pointing hand ("Pointer") when the step has one, and the
// "Continue" button when it has one.
#include "Engine/Scene/Scene.h"

namespace Tavorin::Tessaro::Scenes {

class TutorialScene {
public:
    static constexpr int OVERLAY_ORDER = 25000;

    static void Build(Engine::Scene& scene);
};

}  // namespace Tavorin::Tessaro::Scenes
