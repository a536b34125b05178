/*
 * Shows the switch bomb's board change as a row of overlapping slides. OnExplodeCo fixes the
 * starting point and hands SwitchAffectedTiles as a callback to the base class's explosion
 * routine. The callback matches each new tile with the one it replaces, starts the tweens and
 * leaves the waiting to SlidesCo. SlidesCo calls Arrive for each slide as its time comes, and once
 * more for all of them when it ends.
 */
#include "Game/Controller/Tiles/SwitchBombTileController.h"

#include <cstddef>
#include <utility>

#include "Engine/Scene/GameObject.h"
#include "Engine/Time/Time.h"
#include "Engine/Tweens/Tween.h"
#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/BombExplosion.h"
#include "Game/Model/Tiles/BombTile.h"
#include "Game/View/LevelView.h"
#include "Game/View/Tiles/TileView.h"
#include "Shared/View/AudioManager.h"
#include "Shared/View/SortingLayers.h"

namespace Tavorin::Tessaro::Game::Controller::Tiles {

namespace {
using View::Tiles::TileView;
}  // namespace

// The starting point is worked out first because bombTarget is moved into the call below; the
// callback carries its own copy of the point.
Engine::Routine SwitchBombTileController::OnExplodeCo(BombTarget bombTarget) {
    View::LevelView* view = levelView();
    // The switched tiles slide out from where the landing tile rests.
    const Engine::Vector3 startPoint = view ? AnchorRestingPosition(*view, bombTarget) : Engine::Vector3{};
    if (auto* audio = Shared::View::AudioManager::instance(); audio && !switchSound.path.empty()) audio->PlayEffectSound(switchSound, 1);
    co_await ExplodeWithSingleTileFlightsCo(std::move(bombTarget), [this, startPoint](Model::Tiles::BombExplosion& explosion,
                                                                                      View::LevelView& levelView) {
        return SwitchAffectedTiles(explosion, levelView, startPoint);
    });
}

// New and replaced tiles are matched by position in their lists. If A, B and C are hit and the
// bomb lands on B, replaced holds A and C, so the first new tile covers A and the second covers C.
Engine::RoutineHandle SwitchBombTileController::SwitchAffectedTiles(Model::Tiles::BombExplosion& explosion, View::LevelView& view,
                                                                    Engine::Vector3 startPoint) {
    // The model switched the hit tiles in their order, all but the landing tile, which stays.
    std::vector<Model::Tiles::Tile*> replaced;
    for (auto* tile : explosion.target().affectedTiles)
        if (tile->removed()) replaced.push_back(tile);
    const auto& switched = explosion.newTiles();
    std::vector<Slide> slides;
    for (std::size_t k = 0; k < switched.size(); ++k) {
        TileView& newView = view.AddTileView(*switched[k]);
        // A new tile without a partner, or whose partner's view has gone, still slides in; only
        // the fade is left out.
        TileView* oldView = k < replaced.size() ? TileView::FindByTile(*replaced[k]) : nullptr;
        if (oldView && oldView->destroyed()) oldView = nullptr;
        // Each pass adds one slide, so the delays run 0, 0.3, 0.6 s and agree with ArrivalTime,
        // which SlidesCo waits by.
        const float delay = SLIDE_STAGGER * static_cast<float>(slides.size());
        Engine::GameObject& object = newView.GetGameObject();
        Shared::View::SortingLayers::Set(object, Shared::View::SortingLayers::LEVEL_ELEVATED);
        object.GetTransform().SetLocalPosition(startPoint);
        Engine::Tween::MoveLocal(object, newView.targetPosition(), SLIDE_DURATION).SetEase(Engine::Ease::OutBack).SetDelay(delay);
        if (oldView)
            Engine::Tween::Alpha(oldView->GetGameObject(), 0, SLIDE_DURATION).SetEase(Engine::Ease::OutSine).SetDelay(delay);
        slides.push_back({oldView ? Engine::Ref<TileView>(*oldView) : Engine::Ref<TileView>{}, Engine::Ref<TileView>(newView)});
    }
    // Any other tile the bomb took or added follows the board as usual.
    for (auto* tile : explosion.removedTiles()) view.UpdateTileView(*tile);
    if (slides.empty()) return {};
    return StartRoutine(SlidesCo(std::move(slides)));
}

// Three slides arrive 0.6, 0.9 and 1.2 s after the start, and the routine ends at 1.5 s. Times are
// measured from one start, so long frames do not add up to a growing lag.
Engine::Routine SwitchBombTileController::SlidesCo(std::vector<Slide> slides) {
    // However the routine ends (its scene went, or it was stopped), no old view is left over a
    // switched tile.
    struct ArriveAll {
        // Points at the routine's own parameter, which outlives this local guard.
        std::vector<Slide>* slides;
        ~ArriveAll() {
            for (auto& slide : *slides) Arrive(slide, {});
        }
    } arriveAll{&slides};
    const double start = Engine::Time::GameTime();
    for (std::size_t k = 0; k < slides.size(); ++k) {
        while (Engine::Time::GameTime() < start + ArrivalTime(static_cast<int>(k))) co_await Engine::NextFrame{};
        Arrive(slides[k], arrivalAnimation);
    }
    // One stagger after the last arrival, as if another tile were on its way.
    while (Engine::Time::GameTime() < start + ArrivalTime(static_cast<int>(slides.size()))) co_await Engine::NextFrame{};
}

// Works once per slide: both references are emptied at the end, so the guard's later call finds
// nothing to do for slides that have arrived. The guard passes an empty effect name, which ends a
// slide silently.
void SwitchBombTileController::Arrive(Slide& slide, const std::string& effect) {
    if (TileView* newView = slide.newView.Get(); newView && !newView->destroyed()) {
        Shared::View::SortingLayers::Set(newView->GetGameObject(), Shared::View::SortingLayers::LEVEL);
        if (!effect.empty()) newView->PlayEffect(effect, ARRIVAL_EFFECT_DURATION, Shared::View::SortingLayers::LEVEL_EFFECTS);
    }
    if (TileView* oldView = slide.oldView.Get(); oldView && !oldView->destroyed()) oldView->Destroy();
    slide.newView.Reset();
    slide.oldView.Reset();
}

}  // namespace Tavorin::Tessaro::Game::Controller::Tiles
