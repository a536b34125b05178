/*
 * Sends a level's booster from its slot to tiles on the board, and hands a solved booster on as a
 * bomb. The spawn routine takes tile replacers from the level's spawner, starts a tweened beam for
 * each one it can, and performs the replacement only when that flight ends. A flight is shared
 * between its tween's completion callback and the routine's polling loop, and its ended flag lets
 * only the first of them land it. In the other direction, each level load renews the subscription
 * to that level's booster, whose spawn event passes the booster's name to BombController.
 */
#include "Game/Controller/BoosterController.h"

#include <memory>
#include <string>

#include "Engine/Scene/GameObject.h"
#include "Engine/Tweens/Tween.h"
#include "Game/Controller/BombController.h"
#include "Game/Controller/ControllerSingletons.h"
#include "Game/Model/Boosters/Booster.h"
#include "Game/Model/Levels/BoosterTilesSpawner.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/TileReplacer.h"
#include "Game/View/Bombs/LevelBoosterContainerView.h"
#include "Game/View/Bombs/LevelBoosterView.h"
#include "Game/View/InputBlock.h"
#include "Game/View/LevelHandle.h"
#include "Game/View/LevelView.h"
#include "Game/View/LevelViewEvents.h"
#include "Game/View/Tiles/TileView.h"
#include "Shared/Model/Log.h"
#include "Shared/View/AudioManager.h"
#include "Shared/View/SortingLayers.h"

namespace Tavorin::Tessaro::Game::Controller {

namespace {
const Shared::Model::Log& log() {
    static const Shared::Model::Log instance = Shared::Model::Log::For<BoosterController>();
    return instance;
}

// One beam on its way to the tile it turns.
struct BeamFlight {
    // Held by value, because the tween's callback shares the flight and can keep it alive after
    // the spawn routine and its list of replacers are gone.
    Model::Tiles::TileReplacer replacer;
    // The view and the beam are looked up again through their references at landing, since either
    // may be destroyed during the flight.
    Engine::Ref<View::Tiles::TileView> tileView;
    Engine::Ref<Engine::GameObject> beam;
    Engine::TweenHandle tween;
    bool ended = false;
};

// The flight is over: the tile turns, whether the beam arrived or was cut short on its way.
void Land(BeamFlight& flight, bool arrived) {
    // The callback and the polling loop can both reach the same flight; a second landing would
    // replace the tile twice.
    if (flight.ended) return;
    flight.ended = true;
    if (!arrived) log().Warning("The beam to " + flight.replacer.existingTile->ToString() + " ended before it arrived");
    if (auto* view = flight.tileView.Get(); view && !view->destroyed())
        view->PlayEffect(BoosterController::BEAM_ARRIVAL_EFFECT, BoosterController::BEAM_ARRIVAL_DURATION,
                         Shared::View::SortingLayers::LEVEL_EFFECTS);
    // The beam object goes 2 seconds after the landing, the same time the arrival effect is given.
    if (auto* beam = flight.beam.Get()) Engine::Destroy(beam, BoosterController::BEAM_ARRIVAL_DURATION);
    // This depends on neither the view nor the beam, so a flight that lost both still turns its
    // tile.
    flight.replacer.Replace(true);
}

// A copy of the beam the booster's slot shows, starting where the slot shows it; null when
// the level screen shows no slot for the booster.
Engine::GameObject* MakeBeam(const Model::Boosters::Booster& booster) {
    auto* container = View::Bombs::LevelBoosterContainerView::instance();
    auto* slot = container ? container->GetBoosterView(booster.name()) : nullptr;
    return slot ? slot->CloneBoosterBeam() : nullptr;
}
}  // namespace

Engine::Routine BoosterController::SpawnNextBoosterPairCo(View::LevelView& levelView,
                                                          std::optional<std::vector<Model::Tiles::Tile*>> manualBoosterTargetTiles) {
    Model::Levels::Level* level = levelView.level();
    if (!level || !level->supportsBoosters() || !level->booster()) co_return;
    // Both handles are tested after every wait, because the view or the level may go while the
    // routine is suspended; the booster, the replacers and their tiles are used only while both
    // hold.
    const Engine::Ref<View::LevelView> view(levelView);
    const View::LevelHandle liveLevel = View::LevelHandle::Of(level);
    // Lives in the coroutine's frame, so input is given back on every exit, including the early
    // return when the spawner has nothing to place.
    View::InputBlock block(levelView);
    Model::Boosters::Booster& booster = *level->booster();
    // The pointer leads to this coroutine's own copy of the tile list, so it stays valid whatever
    // the caller does with its list; it is null when no tiles were given.
    auto replacers = level->boosterTilesSpawner().Spawn(&booster, manualBoosterTargetTiles ? &*manualBoosterTargetTiles : nullptr);
    if (replacers.empty()) co_return;

    std::vector<std::shared_ptr<BeamFlight>> flights;
    for (std::size_t i = 0; i < replacers.size(); ++i) {
        if (i > 0) {
            // With the default flight time of 1.5 seconds the second beam leaves after 0.5 seconds
            // and lands at about 2. The wait comes before the view lookup, so the view is the one
            // the tile has when its beam leaves.
            co_await Engine::WaitForSeconds{boosterSpawnDuration / 3};
            if (!view || !liveLevel) co_return;
        }
        auto& replacer = replacers[i];
        View::Tiles::TileView* tileView = View::Tiles::TileView::FindByTile(*replacer.existingTile);
        if (!tileView || tileView->destroyed()) {
            // Nothing to fly to: the tile turns at once rather than the pair being lost.
            log().Warning("existingTileView == null: booster tile placed without a beam - tile is " + replacer.existingTile->ToString());
            replacer.Replace(true);
            continue;
        }
        Engine::GameObject* beam = MakeBeam(booster);
        if (!beam) {
            log().Warning("No beam for " + booster.spawnBombTileTypeName() + " - tile placed without a beam - tile is " +
                          replacer.existingTile->ToString());
            replacer.Replace(true);
            continue;
        }
        auto flight = std::make_shared<BeamFlight>(BeamFlight{replacer, Engine::Ref<View::Tiles::TileView>(*tileView), {}, {}});
        flight->beam = *beam;
        // The goal is read once at departure: a beam does not follow a view that moves later. The
        // callback owns a share of the flight, so it stays valid even if the routine returns
        // first.
        flight->tween = Engine::Tween::Move(*beam, tileView->GetTransform().Position(), boosterSpawnDuration)
                            .SetCurve(boosterSpawnAnimationCurve)
                            .OnComplete([flight] { Land(*flight, true); });
        flights.push_back(std::move(flight));
    }
    // Checks before it waits, so when every tile was turned without a beam the routine ends
    // without spending a frame.
    for (;;) {
        bool inFlight = false;
        for (auto& flight : flights) {
            if (flight->ended) continue;
            // A tween that stopped without completing (its beam destroyed, cancelled) ends here.
            if (!flight->tween.IsActive())
                Land(*flight, false);
            else
                inFlight = true;
        }
        if (!inFlight) break;
        co_await Engine::NextFrame{};
        if (!view || !liveLevel) co_return;
    }
}

void BoosterController::SpawnNextBoosterPair(View::LevelView& levelView,
                                             std::optional<std::vector<Model::Tiles::Tile*>> manualBoosterTargetTiles) {
    levelView.StartFinishableCoroutine(SpawnNextBoosterPairCo(levelView, std::move(manualBoosterTargetTiles)), "SpawnNextBoosterPairCo");
}

void BoosterController::Start() {
    levelLoaded_ = View::LevelViewEvents::instance().OnLevelLoaded.Subscribe([this](Model::Levels::Level& level) { OnLevelLoaded(level); });
}

void BoosterController::OnDestroy() {
    // Both callbacks capture this controller, so they are dropped before the base teardown and no
    // later event can reach a destroyed object.
    levelLoaded_ = {};
    spawnBomb_ = {};
    BaseController::OnDestroy();
}

void BoosterController::OnLevelLoaded(Model::Levels::Level& level) {
    // Dropped before the checks, so that a level without boosters does not leave the previous
    // level's booster connected.
    spawnBomb_ = {};
    if (!level.supportsBoosters() || !level.booster()) return;
    spawnBomb_ = level.booster()->OnSpawnBomb().Subscribe([this](Model::Boosters::Booster& booster) { OnSpawnBomb(booster); });
}

void BoosterController::OnSpawnBomb(Model::Boosters::Booster& booster) {
    auto* bombs = ControllerSingletons::TryInstance<BombController>();
    if (!bombs) {
        log().Error("No BombController - the bomb of " + booster.spawnBombTileTypeName() + " is lost");
        return;
    }
    // The null power-up marks a bomb earned by a solved pair, which the player therefore cannot
    // cancel.
    bombs->SpawnBombDedicated(booster.name(), nullptr);
}

void BoosterController::PlaySolveSound() {
    // A clip that was never set has an empty path and is passed over, as is the sound when there
    // is no audio manager.
    if (auto* audio = Shared::View::AudioManager::instance(); audio && !boostersSolveSound.path.empty())
        audio->PlayEffectSound(boostersSolveSound, 1);
}

void BoosterController::PlayDisappearSound() {
    if (auto* audio = Shared::View::AudioManager::instance(); audio && !boostersDisappearSound.path.empty())
        audio->PlayEffectSound(boostersDisappearSound, 1);
}

}  // namespace Tavorin::Tessaro::Game::Controller
