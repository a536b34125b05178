#include "Game/Controller/Tiles/MovesBombTileController.h"

#include <stdexcept>

#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"
#include "Engine/Time/Time.h"
#include "Engine/Tweens/Tween.h"
#include "Game/Model/Levels/Level.h"
#include "Game/View/AddOns/MoveAddOnView.h"
#include "Game/View/Hud/LevelMovesCounterView.h"
#include "Game/View/Hud/LevelTopPanelView.h"
#include "Game/View/LevelView.h"
#include "Game/View/Tiles/TileView.h"
#include "Shared/View/SortingLayers.h"

namespace Tavorin::Tessaro::Game::Controller::Tiles {

namespace {
View::Hud::LevelMovesCounterView* MovesCounter() {
    auto* panel = View::Hud::LevelTopPanelView::instance();
    return panel ? panel->GetModeView<View::Hud::LevelMovesCounterView>() : nullptr;
}
}  // namespace

// Holds one icon in the air: counted while it flies, its moves queued on the level screen
// until paid, and both given back however the pay-out ends.
class MovesBombTileController::RunningIcon {
public:
    RunningIcon(MovesBombTileController& controller, View::LevelView& levelView, View::LevelHandle level, int count)
        : controller_(&controller), levelView_(&levelView), level_(level), generation_(levelView.levelGeneration()), count_(count) {
        ++controller.runningMovesIconCount;
        levelView.queuedBonusMovesCount += count;
    }
    RunningIcon(const RunningIcon&) = delete;
    RunningIcon& operator=(const RunningIcon&) = delete;
    ~RunningIcon() {
        Unqueue();
        if (MovesBombTileController* controller = controller_.Get()) --controller->runningMovesIconCount;
    }
    // The level gets the moves; false when it has gone.
    bool Pay() {
        Model::Levels::Level* level = level_.Get();
        if (!level) return false;
        level->bonusMovesCount += count_;
        Unqueue();
        return true;
    }

private:
    void Unqueue() {
        if (unqueued_) return;
        unqueued_ = true;
        // A clear has reset the queue; what this icon queued is gone with it.
        View::LevelView* levelView = levelView_.Get();
        if (levelView && levelView->levelGeneration() == generation_) levelView->queuedBonusMovesCount -= count_;
    }

    Engine::Ref<MovesBombTileController> controller_;
    Engine::Ref<View::LevelView> levelView_;
    View::LevelHandle level_;
    int generation_;
    int count_;
    bool unqueued_ = false;
};

Engine::GameObject* MovesBombTileController::Target() const {
    if (Engine::GameObject* target = solveTarget.Get()) return target;
    View::Hud::LevelMovesCounterView* counter = MovesCounter();
    return counter ? &counter->GetGameObject() : nullptr;
}

void MovesBombTileController::SolveMovesIconInTileView(View::Tiles::TileView& tileView, int count) {
    View::AddOns::AddOnView* addOnView = tileView.addOnView();
    auto* moveView = dynamic_cast<View::AddOns::MoveAddOnView*>(addOnView);
    if (!moveView) throw std::logic_error((addOnView ? addOnView->ToString() : std::string("null")) + " is not MoveAddOnView");
    View::LevelView* levelView = View::LevelView::instance();
    if (!levelView) return;
    Engine::GameObject* icon = moveView->iconChild();
    Engine::GameObject* copy = nullptr;
    if (icon) {
        copy = &Engine::Instantiate(*icon, &levelView->GetGameObject(), true);
        copy->SetName("MovesIcon");
        copy->SetActive(true);
        icon->SetActive(false);
        Shared::View::SortingLayers::Set(*copy, Shared::View::SortingLayers::LEVEL_ELEVATED);
    }
    levelView->StartFinishableCoroutine(SolveMovesIconCo(copy, count), "MovesBombTileController.SolveMovesIconCo");
}

void MovesBombTileController::SolveMovesIcon(Engine::GameObject& movesIconChild, int count) {
    if (View::LevelView* levelView = View::LevelView::instance())
        levelView->StartFinishableCoroutine(SolveMovesIconCo(&movesIconChild, count), "MovesBombTileController.SolveMovesIconCo");
}

Engine::Routine MovesBombTileController::SolveMovesIconCo(Engine::Ref<Engine::GameObject> movesIconChild, int count) {
    View::LevelView* levelView = View::LevelView::instance();
    const View::LevelHandle level = View::LevelHandle::Of(levelView ? levelView->level() : nullptr);
    if (!levelView || !level) {
        if (Engine::GameObject* icon = movesIconChild.Get()) Engine::Destroy(icon);
        co_return;
    }
    RunningIcon running(*this, *levelView, level, count);
    co_await FlyCo(movesIconChild, FlightDuration(runningMovesIconCount), level);
    if (!running.Pay()) co_return;
    if (View::Hud::LevelMovesCounterView* counter = MovesCounter()) {
        counter->Refresh();
        if (count == 1 || count == -1) counter->PlayMoveAddedAnimation(count == 1);
    }
}

Engine::Routine MovesBombTileController::FlyCo(Engine::Ref<Engine::GameObject> icon, float duration, View::LevelHandle level) {
    Engine::GameObject* flying = icon.Get();
    Engine::GameObject* target = Target();
    if (flying && target) {
        const Engine::Vector3 scale = flying->GetTransform().LocalScale();
        Engine::Tween::Move(*flying, target->GetTransform().Position(), duration).SetEase(Engine::Ease::InOutCubic);
        Engine::Tween::Scale(*flying, {scale.x * 2, scale.y * 2, scale.z}, duration).SetEase(Engine::Ease::OutCubic);
    }
    // Frame by frame, so a level cleared meanwhile ends the flight at once.
    const double landAt = Engine::Time::GameTime() + duration;
    while (Engine::Time::GameTime() + 1e-6 < landAt) {
        if (!level) {
            if (Engine::GameObject* gone = icon.Get()) Engine::Destroy(gone);
            co_return;
        }
        co_await Engine::NextFrame{};
    }
    if (Engine::GameObject* landed = icon.Get()) {
        View::LevelView* levelView = View::LevelView::instance();
        if (levelView && !movesIconSolveAnimation.empty()) {
            Engine::GameObject* effect = View::Tiles::TileView::PlayEffectOn(levelView->GetGameObject(), movesIconSolveAnimation, {},
                                                                               SOLVE_ANIMATION_DURATION,
                                                                               Shared::View::SortingLayers::LEVEL_EFFECTS);
            if (effect) {
                if (View::Hud::LevelMovesCounterView* counter = MovesCounter()) effect->SetParent(&counter->GetGameObject(), true);
                effect->GetTransform().SetPosition(landed->GetTransform().Position());
            }
        }
        Engine::Destroy(landed);
    }
}

}  // namespace Tavorin::Tessaro::Game::Controller::Tiles
