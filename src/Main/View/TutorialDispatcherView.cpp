/*
 * Turns each tutorial event into a routine of its own, so a second event does not wait for the
 * first and both may be loading at once. A routine that finds the overlay ends with the overlay's
 * yes or no, which is just logged.
 */
#include "Main/View/TutorialDispatcherView.h"

#include "Shared/Model/Log.h"
#include "Shared/View/SceneLoader.h"
#include "Tutorials/View/TutorialsView.h"

namespace Tavorin::Tessaro::Main::View {
namespace {
const Shared::Model::Log& log() { return Shared::Model::Log::Of<TutorialDispatcherView>(); }
}  // namespace

void TutorialDispatcherView::Awake() {
    onTriggered_ = Tutorial::OnTriggered().Subscribe(
        [this](Tutorial& tutorial, Shared::Model::Tutorials::TutorialTrigger trigger, const Tutorial::Parameters& parameters) {
            // The routine outlives this callback, so DispatchCo takes the parameters by value; the
            // tutorial goes in as a pointer and must stay alive until the overlay has it.
            StartRoutine(DispatchCo(&tutorial, trigger, parameters));
        });
}

void TutorialDispatcherView::OnDestroy() {
    onTriggered_.Reset();
    BaseView::OnDestroy();
}

Engine::Routine TutorialDispatcherView::DispatchCo(Tutorial* tutorial, Shared::Model::Tutorials::TutorialTrigger trigger,
                                                   Tutorial::Parameters tutorialParameters) {
    const std::string name = tutorial->nameText();
    log().Debug("Dispatching tutorial " + name);
    // With no loader the load is skipped, and the overlay check below decides alone.
    if (auto* loader = Shared::View::SceneLoader::instance()) co_await loader->LoadSceneCo(TUTORIAL_SCENE);
    co_await Engine::NextFrame{};
    log().Debug("Starting tutorial " + name);
    // The loader logs and skips a scene that failed to build: then there is no overlay.
    auto* overlay = Tutorials::View::TutorialsView::instance();
    if (!overlay) {
        log().Error("Cannot start tutorial " + name + ": the scene " + TUTORIAL_SCENE + " has no tutorial overlay");
        co_return;
    }
    if (overlay->StartTutorial(*tutorial, trigger, std::move(tutorialParameters)))
        log().Debug("Started tutorial " + name);
    else
        log().Debug("Cancelled starting tutorial " + name);
}

}  // namespace Tavorin::Tessaro::Main::View
