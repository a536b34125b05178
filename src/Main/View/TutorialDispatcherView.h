#pragma once
// Starts the tutorial the model chose: it listens to Tutorial::OnTriggered from wake to destroy
// and, for each event, makes sure the overlay scene "Tutorial1" is loaded, waits one frame and
// asks the overlay to start the tutorial. The rule decided on the state at the trigger; the
// start comes at the earliest a frame later, and of two events the first to reach the overlay
// wins while the other is refused there.
#include "Engine/Core/Event.h"
#include "Engine/Routines/Routine.h"
#include "Shared/Model/Tutorials/Tutorial.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Main::View {

class TutorialDispatcherView final : public Shared::View::BaseView {
public:
    static constexpr const char* TUTORIAL_SCENE = "Tutorial1";

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    using Tutorial = Shared::Model::Tutorials::Tutorial;
    Engine::Routine DispatchCo(Tutorial* tutorial, Shared::Model::Tutorials::TutorialTrigger trigger,
                               Tutorial::Parameters tutorialParameters);

    Engine::Subscription onTriggered_;
};

}  // namespace Tavorin::Tessaro::Main::View
