#pragma once
// The level screen's finishable tasks: every effect that must end before the level is judged
// runs here, at once (Start) or one after another (Queue); the end of the last one asks the
// level view to judge the level. A pay-out (moves or seconds flying to the HUD) is a task that
// changes no tile: the win or loss waits for it, but a stuck board is noticed while it flies.
//
// Tasks belong to the level they were started for. Each runs on this component, and so does
// everything its body awaits (the engine runs an awaited routine beside its waiter, owned by
// the waiter's component), so StopAll ends the bodies with their wrappers: nothing of a
// cleared level's tasks runs on. A task that ends after its level has gone counts for nothing.
#include <string>

#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"
#include "Shared/View/CoroutineQueueComponent.h"

namespace Tavorin::Tessaro::Game::View {

class LevelView;

class LevelTasks final : public Engine::Component {
public:
    enum class Kind { BoardEffect, PayOut };

    // The level view whose level the tasks count for, with the queue the queued ones wait in.
    void Bind(LevelView& levelView, Shared::View::CoroutineQueueComponent& queue);

    void Start(Engine::Routine body, std::string name, Kind kind);
    void Queue(Engine::Routine body, std::string name);
    // Ends every task, queued or running, with all its body awaits; the counts start again at 0.
    void StopAll();

    // Every running task, pay-outs included.
    int runningCount() const { return runningCount_; }
    int runningPayOutsCount() const { return runningPayOutsCount_; }
    // Running tasks that may still change the board (every task but the pay-outs).
    int runningBoardTasksCount() const { return runningCount_ - runningPayOutsCount_; }
    bool queueEmpty() const;
    Shared::View::CoroutineQueueComponent& queue() const;

private:
    Engine::Routine TaskCo(Engine::Routine body, std::string name, int levelGeneration, Kind kind);

    Engine::Ref<LevelView> levelView_;
    Engine::Ref<Shared::View::CoroutineQueueComponent> queue_;
    int runningCount_ = 0;
    int runningPayOutsCount_ = 0;
};

}  // namespace Tavorin::Tessaro::Game::View
