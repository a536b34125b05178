/*
 * Watches a level's first goal frame by frame and shows one step once enough has been cleared.
 * StartTutorial records the level, its goal and the starting count, WatchCo compares them with the
 * present state, and ButtonPressed ends the script.
 */
#include "Tutorials/View/StarsTutorialView.h"

#include "Engine/UI/Button.h"
#include "Game/Model/Goals/ClearGoal.h"
#include "Game/Model/Levels/Level.h"
#include "Shared/Model/Log.h"
#include "Shared/View/ViewParts.h"
#include "Tutorials/View/TutorialStepView.h"

namespace Tavorin::Tessaro::Tutorials::View {
namespace {
const Shared::Model::Log& log() { return Shared::Model::Log::Of<StarsTutorialView>(); }
}  // namespace

bool StarsTutorialView::StartTutorial() {
    level = EnteredLevel().Get();
    // Only the front goal counts: a ClearGoal further back leaves clearGoal null, and the start is
    // refused.
    clearGoal = level && !level->goals.empty() ? dynamic_cast<Game::Model::Goals::ClearGoal*>(level->goals.front().get())
                                               : nullptr;
    if (!clearGoal || stepCount() == 0) return false;
    initialRemainingCount = clearGoal->remainingCount();
    EndWithEnteredLevel();
    using Parts = TutorialStepView::Parts;
    if (auto* button =
            Shared::View::OptionalPart<Engine::Button>(stepView(1)->GetGameObject(), {Parts::SPEECH_BUBBLE, Parts::CONTINUE}))
        Keep(button->OnClick().Subscribe([this] { ButtonPressed(); }));
    StartRoutine(WatchCo());
    return true;
}

Engine::Routine StarsTutorialView::WatchCo() {
    while (tutorial) {
        // Tested ahead of the count, because clearGoal belongs to the recorded level and must not
        // be read once that level has gone.
        if (EnteredLevel().Get() != level) {
            log().Debug("Exiting StarsTutorialView due to finished level");
            // Not left running for a level that is gone.
            Cancel("its level ended");
            co_return;
        }
        // From a starting count of 10, the step shows when 7 remain.
        if (initialRemainingCount - clearGoal->remainingCount() >= CLEARED_TO_SHOW) break;
        co_await Engine::NextFrame{};
    }
    if (!tutorial) co_return;
    log().Debug("3 stars cleared!");
    DisableUI();
    SetClickCoverActive(true);
    ActivateCurrentStep();
}

void StarsTutorialView::ButtonPressed() {
    // The button is subscribed from the start, so a press counts only while step 1 shows.
    if (!tutorial || !IsStepVisible(1)) return;
    SetClickCoverActive(false);
    ReenabledUI();
    Finished();
}

}  // namespace Tavorin::Tessaro::Tutorials::View
