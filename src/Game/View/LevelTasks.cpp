/*
 * Runs the effects of a level as routines, at once through Start or in turn through Queue, and
 * counts those under way. Both wrap the body in TaskCo together with the level generation at the
 * time of the request, so a task never counts for a later level. Bind has to come first: without
 * it Start and Queue do nothing and queue() throws.
 */
#include "Game/View/LevelTasks.h"

#include <stdexcept>

#include "Game/View/LevelView.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Game::View {

void LevelTasks::Bind(LevelView& levelView, Shared::View::CoroutineQueueComponent& queue) {
    levelView_ = levelView;
    queue_ = queue;
}

Shared::View::CoroutineQueueComponent& LevelTasks::queue() const {
    if (!queue_) throw std::logic_error("LevelView has no routine queue (not woken)");
    return *queue_;
}

bool LevelTasks::queueEmpty() const { return queue().IsCoroutineQueueEmpty(); }

void LevelTasks::Start(Engine::Routine body, std::string name, Kind kind) {
    const LevelView* levelView = levelView_.Get();
    if (!levelView) return;
    StartRoutine(TaskCo(std::move(body), std::move(name), levelView->levelGeneration(), kind));
}

void LevelTasks::Queue(Engine::Routine body, std::string name) {
    const LevelView* levelView = levelView_.Get();
    if (!levelView) return;
    queue().QueueCoroutine(TaskCo(std::move(body), std::move(name), levelView->levelGeneration(), Kind::BoardEffect));
}

void LevelTasks::StopAll() {
    StopAllRoutines();
    if (queue_) queue_->Reset();
    // Stopped routines never reach the decrements in TaskCo, so the counts are set back by hand.
    runningCount_ = 0;
    runningPayOutsCount_ = 0;
}

Engine::Routine LevelTasks::TaskCo(Engine::Routine body, std::string name, int levelGeneration, Kind kind) {
    // A task queued for a level that has gone since does not start.
    LevelView* levelView = levelView_.Get();
    if (!levelView || levelGeneration != levelView->levelGeneration()) co_return;
    // Counted only once it begins, so a task still waiting in the queue shows in queueEmpty and
    // not here.
    ++runningCount_;
    if (kind == Kind::PayOut) ++runningPayOutsCount_;
    LevelView::log().Debug("Starting coroutine " + name);
    co_await std::move(body);
    LevelView::log().Debug("Finished coroutine " + name);
    // The level it counted for was cleared meanwhile: the new level's count is not its own.
    levelView = levelView_.Get();
    if (!levelView || levelGeneration != levelView->levelGeneration()) co_return;
    // Lowered before the finish check, which would otherwise still find this task running.
    --runningCount_;
    if (kind == Kind::PayOut) --runningPayOutsCount_;
    levelView->CheckFinishedWhenIdle();
}

}  // namespace Tavorin::Tessaro::Game::View
