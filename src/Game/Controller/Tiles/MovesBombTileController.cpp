/*
 * Handles moves icons in two directions. Paying in: SolveMovesIconCo flies an icon to the counter
 * with FlyCo while a RunningIcon keeps its moves queued on the level view, then Pay turns them
 * into bonus moves of the level. Handing out: OnExplodeCo starts one HandOutIconCo per hit tile,
 * all sharing one HandOut, and waits for them before it ends the explosion. Both directions hold a
 * LevelHandle across their waits and touch the level's objects only while it is live.
 */
#include "Game/Controller/Tiles/MovesBombTileController.h"

#include <stdexcept>
#include <vector>

#include "Engine/Rendering/SpriteRenderer.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"
#include "Engine/Time/Time.h"
#include "Engine/Tweens/Tween.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/BombExplosion.h"
#include "Game/Model/Tiles/MovesBombTile.h"
#include "Game/View/InputBlock.h"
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
    // The generation is noted with the queued moves, so that Unqueue can tell later whether the
    // queue is still the one added to here.
    RunningIcon(MovesBombTileController& controller, View::LevelView& levelView, View::LevelHandle level, int count)
        : controller_(&controller), levelView_(&levelView), level_(level), generation_(levelView.levelGeneration()), count_(count) {
        ++controller.runningMovesIconCount;
        levelView.queuedBonusMovesCount += count;
    }
    RunningIcon(const RunningIcon&) = delete;
    RunningIcon& operator=(const RunningIcon&) = delete;
    // After a successful Pay the Unqueue here does nothing; after a flight cut short it takes the
    // unpaid moves back out.
    ~RunningIcon() {
        Unqueue();
        if (MovesBombTileController* controller = controller_.Get()) --controller->runningMovesIconCount;
    }
    // The level gets the moves; false when it has gone.
    bool Pay() {
        Model::Levels::Level* level = level_.Get();
        if (!level) return false;
        // Added and unqueued with no wait between, so level and queue together keep their sum: 2
        // bonus and 1 queued become 3 and 0.
        level->bonusMovesCount += count_;
        Unqueue();
        return true;
    }

private:
    void Unqueue() {
        // Pay and the destructor both come through here, and the moves may be subtracted only
        // once.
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

// The configured target wins; without a live one it is the moves counter, and null when that is
// not there either.
Engine::GameObject* MovesBombTileController::Target() const {
    if (Engine::GameObject* target = solveTarget.Get()) return target;
    View::Hud::LevelMovesCounterView* counter = MovesCounter();
    return counter ? &counter->GetGameObject() : nullptr;
}

void MovesBombTileController::SolveMovesIconInTileView(View::Tiles::TileView& tileView, int count) {
    View::AddOns::AddOnView* addOnView = tileView.addOnView();
    auto* moveView = dynamic_cast<View::AddOns::MoveAddOnView*>(addOnView);
    // Thrown before anything is changed, so the tile view keeps its icon.
    if (!moveView) throw std::logic_error((addOnView ? addOnView->ToString() : std::string("null")) + " is not MoveAddOnView");
    View::LevelView* levelView = View::LevelView::instance();
    if (!levelView) return;
    Engine::GameObject* icon = moveView->iconChild();
    Engine::GameObject* copy = nullptr;
    // A copy flies under the level view while the tile's own icon is hidden. Without an icon the
    // pay-out still runs and pays after the same time, with nothing to see.
    if (icon) {
        copy = &Engine::Instantiate(*icon, &levelView->GetGameObject(), true);
        copy->SetName("MovesIcon");
        copy->SetActive(true);
        icon->SetActive(false);
        Shared::View::SortingLayers::Set(*copy, Shared::View::SortingLayers::LEVEL_ELEVATED);
    }
    levelView->StartPayOutCoroutine(SolveMovesIconCo(copy, count), "MovesBombTileController.SolveMovesIconCo");
}

void MovesBombTileController::SolveMovesIcon(Engine::GameObject& movesIconChild, int count) {
    if (View::LevelView* levelView = View::LevelView::instance())
        levelView->StartPayOutCoroutine(SolveMovesIconCo(&movesIconChild, count), "MovesBombTileController.SolveMovesIconCo");
}

Engine::Routine MovesBombTileController::SolveMovesIconCo(Engine::Ref<Engine::GameObject> movesIconChild, int count) {
    View::LevelView* levelView = View::LevelView::instance();
    const View::LevelHandle level = View::LevelHandle::Of(levelView ? levelView->level() : nullptr);
    // With no level to pay, the icon is removed and its moves are dropped.
    if (!levelView || !level) {
        if (Engine::GameObject* icon = movesIconChild.Get()) Engine::Destroy(icon);
        co_return;
    }
    // Must come before the duration is worked out, as it counts this icon too: a lone icon flies
    // 1.3 + 0.2 * 1 = 1.5 s, one started while another is in the air 1.7 s.
    RunningIcon running(*this, *levelView, level, count);
    co_await FlyCo(movesIconChild, FlightDuration(runningMovesIconCount), level);
    // A level that went pays nothing, and the RunningIcon cleans up as it leaves scope.
    if (!running.Pay()) co_return;
    if (View::Hud::LevelMovesCounterView* counter = MovesCounter()) {
        counter->Refresh();
        // Other amounts, such as 3, only refresh the number.
        if (count == 1 || count == -1) counter->PlayMoveAddedAnimation(count == 1);
    }
}

Engine::Routine MovesBombTileController::FlyCo(Engine::Ref<Engine::GameObject> icon, float duration, View::LevelHandle level) {
    Engine::GameObject* flying = icon.Get();
    Engine::GameObject* target = Target();
    // Without an icon or a target nothing moves, but the wait below still runs its full length, so
    // the moves land at the same time either way.
    if (flying && target) {
        const Engine::Vector3 scale = flying->GetTransform().LocalScale();
        Engine::Tween::Move(*flying, target->GetTransform().Position(), duration).SetEase(Engine::Ease::InOutCubic);
        Engine::Tween::Scale(*flying, {scale.x * 2, scale.y * 2, scale.z}, duration).SetEase(Engine::Ease::OutCubic);
    }
    // Frame by frame, so a level cleared meanwhile ends the flight at once.
    const double landAt = Engine::Time::GameTime() + duration;
    // The small tolerance keeps a rounding error in the time sum from costing one more frame.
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
                // Moved under the counter first and positioned after, so the effect ends up where
                // the icon landed.
                if (View::Hud::LevelMovesCounterView* counter = MovesCounter()) effect->SetParent(&counter->GetGameObject(), true);
                effect->GetTransform().SetPosition(landed->GetTransform().Position());
            }
        }
        Engine::Destroy(landed);
    }
}


// --- the bomb -------------------------------------------------------------------------------

// One hand-out: the tiles owed an icon, which of them got theirs, and the icons in the air.
struct MovesBombTileController::HandOut {
    // Plain pointers, to be followed only while the level handle below is live; GiveIcon checks
    // that first.
    Model::Tiles::MovesBombTile* bomb = nullptr;
    View::LevelHandle level;
    std::vector<Model::Tiles::Tile*> tiles;
    // Runs parallel to tiles: the same index means the same tile.
    std::vector<bool> given;
    int flying = 0;
};

// Called for a tile by its own flight and again by the final loop of OnExplodeCo; the flag is set
// before the work, so the second call does nothing.
void MovesBombTileController::GiveIcon(HandOut& handOut, std::size_t index) {
    if (handOut.given[index] || !handOut.level) return;
    handOut.given[index] = true;
    Model::Tiles::Tile& tile = *handOut.tiles[index];
    // When the model refuses the move, the tile's view is left as it is.
    if (!handOut.bomb->HideMovesIcon(tile)) return;
    if (View::Tiles::TileView* tileView = View::Tiles::TileView::FindByTile(tile)) tileView->InitializeAddOn();
}

Engine::Routine MovesBombTileController::OnExplodeCo(BombTarget bombTarget) {
    View::LevelView* view = levelView();
    // A bomb that does not belong to the level on screen ends here, before the explosion begins.
    if (!view || !view->level() || !bombTarget.bombTile || bombTarget.bombTile->level() != view->level()) co_return;
    auto* bomb = dynamic_cast<Model::Tiles::MovesBombTile*>(bombTarget.bombTile);
    if (!bomb) throw std::logic_error(bombTarget.bombTile->ToString() + " is not a MovesBombTile");
    const Engine::Ref<View::LevelView> viewRef(*view);
    View::InputBlock block(*view);
    const Engine::Vector3 start = AnchorPosition(*view, bombTarget);
    Model::Tiles::BombExplosion explosion(bombTarget);
    explosion.Begin();
    bomb->Solve(bomb);

    // Shared with the flights, so one that outlasts the time-out still finds its data after this
    // routine has ended.
    auto handOut = std::make_shared<HandOut>();
    handOut->bomb = bomb;
    handOut->level = View::LevelHandle::Of(view->level());
    handOut->tiles = bombTarget.affectedTiles;
    handOut->given.assign(handOut->tiles.size(), false);
    float delay = 0;
    for (std::size_t i = 0; i < handOut->tiles.size(); ++i) {
        StartRoutine(HandOutIconCo(handOut, i, start, delay));
        // Starts are a third of a flight apart: at 0.5 s, three icons leave at 0, 0.17 and 0.33 s,
        // and the last arrives at about 0.83 s.
        delay += applyDuration / 3;
    }
    // Every flight counts its own end, however it ends; past the time-out the bomb goes on.
    const double giveUpAt = Engine::Time::GameTime() + delay + applyDuration + HAND_OUT_TIME_OUT;
    // Waits only for icons already counted, so each routine must have raised flying by the time
    // StartRoutine returns.
    while (handOut->flying > 0 && Engine::Time::GameTime() < giveUpAt) {
        if (!viewRef || !handOut->level) co_return;
        co_await Engine::NextFrame{};
    }
    // The explosion is not ended on a level that has gone, as its board went too.
    if (!viewRef || !handOut->level) co_return;
    if (handOut->flying > 0) Engine::Services::Log().Warning("MovesBombTileController: moves icons still in the air after the time-out");
    // An icon whose flight never arrived still hides its move: the board is the one headless play gives.
    for (std::size_t i = 0; i < handOut->tiles.size(); ++i) GiveIcon(*handOut, i);
    // Comes after the last GiveIcon, so every tile has been offered its move before the explosion
    // closes.
    explosion.End();
    co_await BombFinishedCo();
    block.Release();
}

Engine::Routine MovesBombTileController::HandOutIconCo(std::shared_ptr<HandOut> handOut, std::size_t index, Engine::Vector3 start,
                                                        float delay) {
    // Counted in the air from its start to its end, whichever way the routine ends.
    struct InTheAir {
        // A plain reference is enough, because the routine's shared pointer parameter outlives
        // this local.
        HandOut& handOut;
        explicit InTheAir(HandOut& h) : handOut(h) { ++handOut.flying; }
        ~InTheAir() { --handOut.flying; }
    } inTheAir(*handOut);
    View::LevelView* levelView = View::LevelView::instance();
    // The tile is not forgotten: its move is left to the final loop of OnExplodeCo.
    if (!levelView) co_return;
    Engine::GameObject& icon = Engine::GameObject::Create("MovesIcon", &levelView->GetGameObject());
    icon.AddComponent<Engine::SpriteRenderer>().sprite = movesIconSprite;
    icon.GetTransform().SetLocalPosition(start);
    Shared::View::SortingLayers::Set(icon, Shared::View::SortingLayers::LEVEL_ELEVATED);
    const Engine::Ref<Engine::GameObject> iconRef(icon);
    Model::Tiles::Tile* tile = handOut->tiles[index];
    View::Tiles::TileView* tileView = View::Tiles::TileView::FindByTile(*tile);
    // A tile without a view has its icon swell at the start point and still gets its move on time.
    const Engine::Vector3 to = tileView ? tileView->targetPosition() : start;
    const Engine::Vector3 scale = icon.GetTransform().LocalScale();
    Engine::Tween::MoveLocal(icon, to, applyDuration).SetDelay(delay).SetEase(Engine::Ease::InOutCubic);
    Engine::Tween::Scale(icon, {scale.x * 2, scale.y * 2, 1}, applyDuration).SetDelay(delay).SetEase(Engine::Ease::OutCubic);
    const double arriveAt = Engine::Time::GameTime() + delay + applyDuration;
    while (Engine::Time::GameTime() + 1e-6 < arriveAt) {
        // Leaves the loop rather than the routine, so the icon is still destroyed; GiveIcon then
        // returns at once because the level is gone.
        if (!handOut->level) break;
        co_await Engine::NextFrame{};
    }
    if (Engine::GameObject* arrived = iconRef.Get()) Engine::Destroy(arrived);
    GiveIcon(*handOut, index);
}

}  // namespace Tavorin::Tessaro::Game::Controller::Tiles
