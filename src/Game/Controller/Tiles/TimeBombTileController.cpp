/*
 * Flies clock icons in two directions: from a tile to the timer, where they pay seconds, and from
 * a landed bomb to the tiles it hit. SolveTimeAddOnCo copies a clock's view and passes the copy to
 * SolveTimeIconCo, which flies it, pays the level and destroys it. OnExplodeCo runs the explosion
 * in the model first, then starts one HandOutClockCo per clock and waits on a counter they share.
 * Both waits have a time limit, and both check that the level is still there.
 */
#include "Game/Controller/Tiles/TimeBombTileController.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"
#include "Engine/Time/Time.h"
#include "Engine/Tweens/Tween.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/BombExplosion.h"
#include "Game/Model/Tiles/BombTile.h"
#include "Game/View/InputBlock.h"
#include "Game/View/AddOns/TimeAddOnView.h"
#include "Game/View/Hud/LevelTimerView.h"
#include "Game/View/Hud/LevelTopPanelView.h"
#include "Game/View/LevelHandle.h"
#include "Game/View/LevelView.h"
#include "Game/View/Tiles/TileView.h"
#include "Shared/View/SortingLayers.h"

namespace Tavorin::Tessaro::Game::Controller::Tiles {

namespace {
// Null when the top panel is not there; callers test the result before using it.
View::Hud::LevelTimerView* Timer() {
    auto* panel = View::Hud::LevelTopPanelView::instance();
    return panel ? panel->GetModeView<View::Hud::LevelTimerView>() : nullptr;
}
}  // namespace

// With neither a set target nor a timer the result is null, and the clock then swells where it is
// without flying.
Engine::GameObject* TimeBombTileController::Target() const {
    if (Engine::GameObject* target = solveTarget.Get()) return target;
    View::Hud::LevelTimerView* timer = Timer();
    return timer ? &timer->GetGameObject() : nullptr;
}

// The original view stays with its tile; only the copy travels. With no view to copy, a null icon
// is passed on and the bonus is still paid if the level is there.
Engine::Routine TimeBombTileController::SolveTimeAddOnCo(Engine::Ref<View::AddOns::TimeAddOnView> timeAddOnView) {
    View::LevelView* levelView = View::LevelView::instance();
    View::AddOns::TimeAddOnView* view = timeAddOnView.Get();
    Engine::GameObject* copy = nullptr;
    if (levelView && view) {
        copy = &Engine::Instantiate(view->GetGameObject(), &levelView->GetGameObject(), true);
        copy->SetName("TimeIcon");
        copy->SetActive(true);
    }
    co_await SolveTimeIconCo(copy);
}

// Takes over the icon and destroys it on each way out, paid or not, if it still exists.
Engine::Routine TimeBombTileController::SolveTimeIconCo(Engine::Ref<Engine::GameObject> iconGameObject) {
    View::LevelView* levelView = View::LevelView::instance();
    const View::LevelHandle level = View::LevelHandle::Of(levelView ? levelView->level() : nullptr);
    if (!level) {
        if (Engine::GameObject* icon = iconGameObject.Get()) Engine::Destroy(icon);
        co_return;
    }
    // Zero means that no tween was started; the wait below is then skipped and the bonus paid at
    // once.
    int scaleTween = 0;
    if (Engine::GameObject* icon = iconGameObject.Get()) {
        Shared::View::SortingLayers::Set(*icon, Shared::View::SortingLayers::LEVEL_ELEVATED);
        // The target's position is read once, at the start, so the flight does not follow a target
        // that moves later.
        if (Engine::GameObject* target = Target())
            Engine::Tween::Move(*icon, target->GetTransform().Position(), solveDuration).SetEase(Engine::Ease::InOutCubic);
        const Engine::Vector3 scale = icon->GetTransform().LocalScale();
        scaleTween = Engine::Tween::Scale(*icon, {scale.x * 2, scale.y * 2, scale.z * 2}, solveDuration).SetEase(Engine::Ease::OutCubic).Id();
    }
    // Frame by frame until the clock has swollen, or its flight was stopped or took too long:
    // the clock pays once in every case, unless its level has gone.
    const double giveUpAt = Engine::Time::GameTime() + solveDuration + LANDING_TIME_OUT;
    while (scaleTween != 0 && Engine::Tween::IsTweening(scaleTween) && Engine::Time::GameTime() < giveUpAt) {
        if (!level) break;
        co_await Engine::NextFrame{};
    }
    // Icon and level are fetched again because either may have gone during the wait. No wait
    // follows, so the level pointer stays good up to the payment.
    Engine::GameObject* icon = iconGameObject.Get();
    Model::Levels::Level* live = level.Get();
    if (!live) {
        if (icon) Engine::Destroy(icon);
        co_return;
    }
    // The effect hangs on the level view instead of the icon, which is destroyed a few lines
    // below, and takes the icon's place while that can still be read.
    if (View::LevelView* view = View::LevelView::instance(); view && icon && !timeIconSolveAnimation.empty()) {
        if (Engine::GameObject* effect = View::Tiles::TileView::PlayEffectOn(view->GetGameObject(), timeIconSolveAnimation, {},
                                                                             SOLVE_ANIMATION_DURATION,
                                                                             Shared::View::SortingLayers::LEVEL_EFFECTS))
            effect->GetTransform().SetPosition(icon->GetTransform().Position());
    }
    Engine::Services::Log().Info("giving time bonus");
    if (icon) Engine::Destroy(icon);
    if (View::Hud::LevelTimerView* timer = Timer()) timer->PlayTimeAddedAnimation();
    live->GiveTimeBonus(TIME_BONUS_SECONDS);
}

// --- the bomb -------------------------------------------------------------------------------

Engine::Routine TimeBombTileController::OnExplodeCo(BombTarget bombTarget) {
    View::LevelView* view = levelView();
    if (!view || !view->level() || !bombTarget.bombTile || bombTarget.bombTile->level() != view->level()) co_return;
    const Engine::Ref<View::LevelView> viewRef(*view);
    const View::LevelHandle level = View::LevelHandle::Of(view->level());
    View::InputBlock block(*view);
    // Turned into a world position, since the clocks are placed by SetPosition below while their
    // landing places are local to their own parents.
    const Engine::Vector3 start = view->GetTransform().TransformPoint(AnchorPosition(*view, bombTarget));
    // The clocks are the tiles' at once; only their views travel.
    Model::Tiles::BombExplosion explosion(bombTarget);
    explosion.Run();
    // Shared ownership, because a flight may still be running when this routine gives up waiting
    // and ends.
    auto flying = std::make_shared<int>(0);
    float delay = 0;
    for (auto* tile : bombTarget.affectedTiles) {
        View::Tiles::TileView* tileView = View::Tiles::TileView::FindByTile(*tile);
        if (!tileView) continue;
        // The explosion has just changed the tile's add-on in the model, so the view is brought up
        // to date before its clock is looked up.
        tileView->InitializeAddOn();
        View::AddOns::AddOnView* clock = tileView->addOnView();
        if (!clock) continue;
        Engine::GameObject& object = clock->GetGameObject();
        // Read before the clock is moved to the bomb; afterwards its resting place would be lost.
        const Engine::Vector3 landing = object.GetTransform().LocalPosition();
        Shared::View::SortingLayers::Set(object, Shared::View::SortingLayers::LEVEL_ELEVATED);
        object.GetTransform().SetPosition(start);
        StartRoutine(HandOutClockCo(Engine::Ref<Engine::GameObject>(object), landing, delay, flying));
        // At the default 0.5 s the clocks start at 0, 0.17 and 0.33 s, so about three are in the
        // air together. Tiles without a view or a clock take no turn.
        delay += applyDuration / 3;
    }
    // Every flight counts its own end, however it ends; past the time-out the bomb goes on.
    const double giveUpAt = Engine::Time::GameTime() + delay + applyDuration + LANDING_TIME_OUT;
    while (*flying > 0 && Engine::Time::GameTime() < giveUpAt) {
        if (!viewRef || !level) co_return;
        co_await Engine::NextFrame{};
    }
    if (!viewRef || !level) co_return;
    if (*flying > 0) Engine::Services::Log().Warning("TimeBombTileController: clocks still in the air after the time-out");
    // Input stays blocked until the bomb's finish has run as well.
    co_await BombFinishedCo();
    block.Release();
}

// Expects the clock to stand at the bomb already, at its full size; that size is remembered and
// tweened back to.
Engine::Routine TimeBombTileController::HandOutClockCo(Engine::Ref<Engine::GameObject> clock, Engine::Vector3 landing, float delay,
                                                       std::shared_ptr<int> flying) {
    struct InTheAir {
        // Refers into the shared counter, which the routine's own flying parameter keeps alive for
        // as long as this guard exists.
        int& count;
        explicit InTheAir(int& c) : count(c) { ++count; }
        ~InTheAir() { --count; }
    } inTheAir(*flying);
    if (Engine::GameObject* object = clock.Get()) {
        const Engine::Vector3 scale = object->GetTransform().LocalScale();
        object->GetTransform().SetLocalScale(scale * HAND_OUT_START_SCALE);
        Engine::Tween::MoveLocal(*object, landing, applyDuration).SetDelay(delay).SetEase(Engine::Ease::InOutCubic);
        Engine::Tween::Scale(*object, scale, applyDuration).SetDelay(delay).SetEase(Engine::Ease::OutCubic);
    }
    // The small tolerance in the test below keeps a rounding difference in the summed times from
    // costing one more frame.
    const double landAt = Engine::Time::GameTime() + delay + applyDuration;
    while (clock && Engine::Time::GameTime() + 1e-6 < landAt) co_await Engine::NextFrame{};
    if (Engine::GameObject* object = clock.Get()) Shared::View::SortingLayers::Set(*object, Shared::View::SortingLayers::LEVEL);
}

}  // namespace Tavorin::Tessaro::Game::Controller::Tiles
