/*
 * Swaps tiles for single tiles, shown where possible as activators that rise and dive onto them.
 * Activators are cloned first; two of the routines then have the model choose the replacements and
 * pass both lists to the third, which pairs them, starts the flights and checks them once a frame
 * while input is blocked. A flight ends in Land, called when its last tween completes, or in
 * EndWithoutLanding when that can no longer happen. Both work on a flight record shared by the
 * wait loop and the tween callback, whose flags keep its tile from being replaced twice.
 */
#include "Game/Controller/SingleTilesController.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"
#include "Engine/Time/Time.h"
#include "Engine/Tweens/Tween.h"
#include "Game/Controller/BlastWaveController.h"
#include "Game/Controller/ControllerSingletons.h"
#include "Game/Controller/Tiles/KeyTileController.h"
#include "Game/Model/AddOns/TimeAddOn.h"
#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/SingleTileReplacements.h"
#include "Game/Model/Tiles/KeyTile.h"
#include "Game/Model/Tiles/TileKind.h"
#include "Game/View/AddOns/TimeAddOnView.h"
#include "Game/View/GameAssetsManager.h"
#include "Game/View/InputBlock.h"
#include "Game/View/LevelHandle.h"
#include "Game/View/LevelView.h"
#include "Game/View/SingleTileActivatorView.h"
#include "Game/View/Tiles/PresentationRandom.h"
#include "Game/View/Tiles/TileView.h"
#include "Shared/View/AudioManager.h"
#include "Shared/View/SortingLayers.h"

namespace Tavorin::Tessaro::Game::Controller {

using View::SingleTileActivatorView;
using View::Tiles::TileView;

namespace {

std::string TimeText() { return std::to_string(Engine::Time::GameTime()); }

std::string TileText(const Model::Tiles::Tile* tile) { return tile ? tile->ToString() : std::string("(none)"); }

void PlaySound(const Engine::AudioClip& clip) {
    // An empty path counts as no sound set and is passed over silently.
    if (clip.path.empty()) return;
    if (auto* audio = Shared::View::AudioManager::instance()) audio->PlayEffectSound(clip, 1);
}

// A view that can still be flown to.
TileView* LiveViewOf(const Model::Tiles::Tile& tile) {
    TileView* view = TileView::FindByTile(tile);
    return view && !view->destroyed() && !view->IsViewDestroyed() ? view : nullptr;
}

}  // namespace

// One activator on its way to one tile. The list and the completion callback both hold it by
// shared pointer, so the callback can still read the flags after the wait loop has ended.
struct SingleTilesController::Flight {
    Engine::Ref<SingleTileActivatorView> activator;
    Engine::Ref<Engine::GameObject> object;
    TileReplacer replacer{nullptr, nullptr};
    View::LevelHandle level;
    // Game time in seconds after which the wait loop stops waiting for the landing.
    double endBy = 0;
    // Set before the replacement is tried, so a replacement that throws is not tried a second
    // time.
    bool replaced = false;
    // The wait loop ends once this is set on all flights, so both ways of ending a flight must set
    // it, failures included.
    bool finished = false;
};

struct SingleTilesController::Flights {
    std::vector<std::shared_ptr<Flight>> all;
};

// --- activators ---------------------------------------------------------------------------

SingleTilesController::Activators SingleTilesController::SpawnSingleTileActivators(const std::vector<Tile*>& tiles) {
    // Null tiles and tiles without a view are left out, so the result can be shorter than the
    // input and its indexes need not match.
    Activators activators;
    for (Tile* tile : tiles)
        if (tile)
            if (SingleTileActivatorView* activator = SpawnSingleTileActivator(*tile)) activators.emplace_back(activator);
    return activators;
}

SingleTileActivatorView* SingleTilesController::SpawnSingleTileActivator(Tile& tile) {
    TileView* view = TileView::FindByTile(tile);
    if (!view) {
        Engine::Services::Log().Warning("Cannot find tileVew for tile " + tile.ToString());
        return nullptr;
    }
    SingleTileActivatorView* activator = CloneSingleTileActivator(view->GetTransform().LocalPosition());
    // Remembered so that FindActivatorByTile can later match this activator to a replacement.
    if (activator) activator->tile = &tile;
    return activator;
}

SingleTileActivatorView* SingleTilesController::CloneSingleTileActivator(Engine::Vector3 localPosition) {
    View::LevelView* levelView = View::LevelView::instance();
    auto* assets = View::GameAssetsManager::instance();
    const Engine::GameObject* original = assets ? assets->GetGameObject(activatorGameObject) : nullptr;
    if (!levelView || !original) {
        Engine::Services::Log().Warning("No activator template or level view: no single tile activator");
        return nullptr;
    }
    // The clone becomes a child of the level view, so the local position is read in that view's
    // space.
    Engine::GameObject& clone = Engine::Instantiate(*original, &levelView->GetGameObject(), false);
    clone.SetName(original->Name());
    Shared::View::SortingLayers::Set(clone, Shared::View::SortingLayers::LEVEL_EFFECTS);
    clone.GetTransform().SetLocalPosition(localPosition);
    // Switched on last, once name, sorting layer and place are set.
    clone.SetActive(true);
    return clone.GetComponent<SingleTileActivatorView>();
}

// Takes the matching activator out of the list, so it cannot serve two tiles, and gives it its
// target. When the tile has no live view, the activator stays in the list for another replacement.
SingleTileActivatorView* SingleTilesController::FindActivatorByTile(Activators& activators, Tile& tile, bool manualMode) {
    for (auto it = activators.begin(); it != activators.end(); ++it) {
        SingleTileActivatorView* activator = it->Get();
        if (!activator || !activator->tile) continue;
        // In manual mode the activator was assigned to exactly this tile; otherwise it fits when
        // this tile would solve with the one it rose from.
        const bool belongs = manualMode ? activator->tile == &tile : tile.WillSolve(*activator->tile);
        if (!belongs) continue;
        TileView* view = LiveViewOf(tile);
        if (!view) {
            Engine::Services::Log().Info(tile.ToString() + " has no (more) view!");
            return nullptr;
        }
        activator->targetPosition = view->targetPosition();
        activators.erase(it);
        return activator;
    }
    return nullptr;
}

// --- the three entry points ---------------------------------------------------------------

Engine::Routine SingleTilesController::AnimateSingleTileActivatorsCo(Activators activators, std::vector<Tile*> lowPrioTiles) {
    View::LevelView* levelView = View::LevelView::instance();
    Model::Levels::Level* level = levelView ? levelView->level() : nullptr;
    std::vector<TileReplacer> replacers;
    if (level) {
        // Asks for as many replacements as there are activators. Without a level the list stays
        // empty, and the shared routine below destroys the activators.
        replacers = Model::Levels::SingleTileReplacements::ChooseForActivators(*level, static_cast<int>(activators.size()),
                                                                               lowPrioTiles);
    }
    co_await AnimateSingleTileActivatorsCo(std::move(activators), std::move(replacers), false);
}

Engine::Routine SingleTilesController::AnimateRandomSingleTileActivatorsCo(Activators activators) {
    View::LevelView* levelView = View::LevelView::instance();
    Model::Levels::Level* level = levelView ? levelView->level() : nullptr;
    std::vector<TileReplacer> replacers;
    if (level) {
        int count = static_cast<int>(activators.size());
        if (count % 2 != 0) {
            // Single tiles come in whole pairs; the odd activator finds no tile and goes.
            Engine::Services::Log().Warning("AnimateRandomSingleTileActivatorsCo: odd activator count " + std::to_string(count));
            // Five activators ask for four tiles; the fifth gets a null tile in the loop below.
            --count;
        }
        replacers = Model::Levels::SingleTileReplacements::ChooseRandomPairs(*level, count);
    }
    // Activators beyond the pairs found keep no tile and are destroyed as unused.
    for (std::size_t i = 0; i < activators.size(); ++i)
        if (SingleTileActivatorView* activator = activators[i].Get())
            activator->tile = i < replacers.size() ? replacers[i].existingTile : nullptr;
    // Manual mode, because the loop above has just tied activators to tiles one by one.
    co_await AnimateSingleTileActivatorsCo(std::move(activators), std::move(replacers), true);
}

// The lists are taken by value, so they live in the coroutine frame across the waits. Replacements
// are first matched to their own activator, then to whatever activator is left, and those still
// over are made without a flight.
Engine::Routine SingleTilesController::AnimateSingleTileActivatorsCo(Activators activators, std::vector<TileReplacer> tileReplacers,
                                                                      bool manualMode) {
    const Engine::Ref<SingleTilesController> self(this);
    View::LevelView* levelView = View::LevelView::instance();
    const View::LevelHandle level = View::LevelHandle::Of(levelView ? levelView->level() : nullptr);
    if (!levelView || !level) {
        // With no level there is no board to change: the activators go and the replacements are
        // dropped.
        for (auto& activator : activators)
            if (SingleTileActivatorView* live = activator.Get()) Engine::Destroy(&live->GetGameObject());
        co_return;
    }
    Engine::Services::Log().Info(TimeText() + ": AnimateSingleTileActivatorsCo started");
    View::InputBlock block(*levelView);
    PlaySound(flyUpSound);

    auto flights = std::make_shared<Flights>();
    std::vector<TileReplacer> unmatched;
    for (const TileReplacer& replacer : tileReplacers) {
        if (SingleTileActivatorView* activator = FindActivatorByTile(activators, *replacer.existingTile, manualMode))
            AnimateSingleTileActivator(*activator, replacer, flights);
        else
            unmatched.push_back(replacer);
    }
    // Clears out activators destroyed in the meantime. The loop below runs this before each round,
    // so the front of the list is live when it is used.
    const auto anyActivatorLeft = [&activators] {
        std::erase_if(activators, [](const auto& activator) { return !activator.Get(); });
        return !activators.empty();
    };
    while (!unmatched.empty() && anyActivatorLeft()) {
        // Copied, because the next line erases the element.
        TileReplacer replacer = unmatched.front();
        unmatched.erase(unmatched.begin());
        TileView* view = LiveViewOf(*replacer.existingTile);
        if (!view) {
            Engine::Services::Log().Info("UNUSED TILE REPLACER WITHOUT VIEW: " + replacer.existingTile->ToString());
            // There is nothing on screen to fly to, but the model still gets its single tile. The
            // activator is kept for the next replacement.
            ReplaceTile(replacer);
            continue;
        }
        SingleTileActivatorView* activator = activators.front().Get();
        activators.erase(activators.begin());
        activator->targetPosition = view->targetPosition();
        AnimateSingleTileActivator(*activator, replacer, flights);
    }
    for (auto& left : activators) {
        if (SingleTileActivatorView* activator = left.Get()) {
            Engine::Services::Log().Info("UNUSED ACTIVATOR: " + TileText(activator->tile));
            Engine::Destroy(&activator->GetGameObject());
        }
    }
    // With three replacements and two activators, two tiles are flown to and the third is replaced
    // here, so the board gets the whole choice.
    for (TileReplacer& replacer : unmatched) {
        Engine::Services::Log().Info("UNUSED TILE REPLACER: " + replacer.existingTile->ToString());
        ReplaceTile(replacer);
    }

    // Every flight ends: landed, or ended here when it can no longer land.
    for (;;) {
        // The level was cleared (or this controller went with its scene): the flights went
        // with it, and the clear dropped the block.
        if (!self || !level) co_return;
        bool allFinished = true;
        for (const auto& flight : flights->all) {
            if (flight->finished) continue;
            // The order matters: a destroyed object must be caught before its tweens are asked
            // about. Landed flights were skipped above, so a missing tween here means the flight
            // was cut off.
            if (!flight->object.Get())
                EndWithoutLanding(*flight, "its activator is gone");
            else if (!Engine::Tween::IsTweening(*flight->object.Get()))
                EndWithoutLanding(*flight, "its flight was stopped");
            else if (Engine::Time::GameTime() > flight->endBy)
                EndWithoutLanding(*flight, "it did not land in time");
            // Read after the checks, which may have just finished the flight, so no extra frame is
            // spent on it.
            allFinished = allFinished && flight->finished;
        }
        // With no flights at all the loop ends here in its first round, and the board is still
        // reported below.
        if (allFinished) break;
        co_await Engine::NextFrame{};
    }
    // Called once, after the flights are done, and before the block is released, so input is still
    // held while the level reacts.
    level.Get()->TilesSolved(Model::Levels::MoveReason::NoMove);
    block.Release();
    Engine::Services::Log().Info(TimeText() + ": AnimateSingleTileActivatorsCo finished");
}

// --- one flight ---------------------------------------------------------------------------

void SingleTilesController::AnimateSingleTileActivator(SingleTileActivatorView& activator, const TileReplacer& tileReplacer,
                                                       const std::shared_ptr<Flights>& flights) {
    // The number of flights started before this one, 0 for the first; it sets the lift time t.
    const int k = static_cast<int>(flights->all.size());
    const float t = FlightDuration(k);
    auto flight = std::make_shared<Flight>();
    flight->activator = &activator;
    flight->object = &activator.GetGameObject();
    flight->replacer = tileReplacer;
    flight->level = View::LevelHandle::Of(tileReplacer.existingTile->level());
    // The last tween is due after t + DIVE_DURATION; the time-out on top is the slack a late
    // landing gets.
    flight->endBy = Engine::Time::GameTime() + t + DIVE_DURATION + LANDING_TIME_OUT;
    flights->all.push_back(flight);
    ++flightsStarted_;

    activator.PlayParticleEffect();
    // Look-only draws: a generator of their own, so the board's choices never shift.
    const float xLurch = View::Tiles::PresentationRandom::Range(LURCH_MIN, LURCH_MAX);
    const float yLurch = View::Tiles::PresentationRandom::Range(LURCH_MIN, LURCH_MAX);
    Engine::GameObject& object = activator.GetGameObject();
    const Engine::Ref<Engine::GameObject> wrapper(activator.wrapperChild());
    // The wobble moves the wrapper child, leaving the object itself to the lift and dive tweens. v
    // runs from 1 down to 0: at 0.95 the swing is 0.95 * 0.5 = 0.475 of the amplitude, at 0.9 it
    // is 0.9, at 0.5 it is half. At 0 the child is back at its centre, just as the dive begins.
    Engine::Tween::Value(object, 1, 0, t, [wrapper, xLurch, yLurch, amplitude = wobbleAmplitude](float v) {
        Engine::GameObject* child = wrapper.Get();
        if (!child) return;
        float a = amplitude * v;
        if (v > 0.9f) a *= (1 - v) * 10;  // swells in over the first tenth
        child->GetTransform().SetLocalPosition({a * std::sin(xLurch * v), a * std::cos(yLurch * v), 0});
    });
    // Place and scale are read before the tweens start; the dive returns the object to this scale.
    const Engine::Vector3 start = object.GetTransform().LocalPosition();
    const Engine::Vector3 startScale = object.GetTransform().LocalScale();
    Engine::Tween::MoveLocal(object, start + LIFT, t).SetEase(Engine::Ease::InOutCubic);
    Engine::Tween::Scale(object, {startScale.x * LIFT_SCALE, startScale.x * LIFT_SCALE, 1}, t).SetEase(Engine::Ease::OutCubic);
    // The dive is laid on now, after the lift, so the activator is tweening until it lands.
    Engine::Tween::MoveLocal(object, activator.targetPosition, DIVE_DURATION).SetDelay(t).SetEase(Engine::Ease::InCubic);
    const Engine::Ref<SingleTilesController> self(this);
    Engine::Tween::Scale(object, startScale, DIVE_DURATION)
        .SetDelay(t)
        .SetEase(Engine::Ease::InCubic)
        .OnComplete([self, flight] {
            // The controller may have gone, or the wait loop may have ended this flight already;
            // then the completion does nothing.
            if (SingleTilesController* controller = self.Get(); controller && !flight->finished) controller->Land(*flight);
        });
    // Counted from the start of the lift, so the sound follows the beginning of the dive by the
    // set delay.
    Invoke("AccelerateSound", [this] { PlaySound(accelerateSound); }, t + accelerateSoundDelay);
}

// Pays out what the old tile holds, replaces it and then starts the blast wave from the new one. A
// failure on the way is logged and still leaves the tile replaced, if that was not yet tried, and
// the flight finished.
void SingleTilesController::Land(Flight& flight) {
    if (flight.finished) return;
    Model::Levels::Level* level = flight.level.Get();
    if (!level) {
        flight.finished = true;  // the level went; its board with it
        return;
    }
    Tile* tile = flight.replacer.existingTile;
    try {
        SingleTileActivatorView* activator = flight.activator.Get();
        if (level->collectingOrbs && activator) {
            activator->PlayAnimation(orbEventBonusAnimation, ORB_BONUS_DURATION, Shared::View::SortingLayers::LEVEL_EFFECTS);
            ++level->collectedOrbs;
        }
        // The bonus and the clock hang on the old tile's view, so they are dealt with before the
        // replacement.
        if (TileView* view = TileView::FindByTile(*tile)) {
            view->GiveMovesBonusOnSolve(true);
            // A clock pays too, once: the tile leaves the board under the single tile.
            auto* clock = dynamic_cast<View::AddOns::TimeAddOnView*>(view->addOnView());
            // PayClock comes last in the test, so it is not called for a tile whose time add-on is
            // already gone; the add-on is removed only when the clock did pay.
            if (clock && Model::Tiles::TileAs<Model::AddOns::TimeAddOn>(tile->addOn()) && clock->PayClock())
                tile->RemoveAddOn<Model::AddOns::TimeAddOn>();
        } else {
            Engine::Services::Log().Warning("Cannot find tileView for " + tile->ToString() + " not giving potential moves bonus");
        }
        if (auto* key = Model::Tiles::TileAs<Model::Tiles::KeyTile>(tile)) {
            if (auto* keys = ControllerSingletons::TryInstance<Tiles::KeyTileController>()) keys->Solve(*key);
            // The key leaves the tile even when there is no key controller to show it.
            key->RemoveKey();
        }
        flight.replaced = true;
        ReplaceTile(flight.replacer);
        Tile* single = flight.replacer.newTile;
        if (auto* blastWave = ControllerSingletons::TryInstance<BlastWaveController>(); blastWave && single->layer())
            StartRoutine(blastWave->AnimateCo(single->x(), single->y(), single->layer()->index));
        if (activator) {
            // The graphic goes at once, while the rest of the activator stays until the delay is
            // over.
            if (Engine::GameObject* graphic = activator->graphicChild()) Engine::Destroy(graphic);
            Engine::Destroy(&activator->GetGameObject(), ACTIVATOR_DESTROY_DELAY);
        }
    } catch (const std::exception& e) {
        Engine::Services::Log().Error("Landing on " + TileText(tile) + " failed: " + e.what());
        // Reached with replaced still false when the bonus, clock or key step threw; the tile is
        // then replaced here after all.
        if (!flight.replaced) {
            flight.replaced = true;
            try {
                ReplaceTile(flight.replacer);
            } catch (const std::exception& again) {
                Engine::Services::Log().Error("Replacing " + TileText(tile) + " failed: " + again.what());
            }
        }
        if (Engine::GameObject* object = flight.object.Get()) Engine::Destroy(object);
    }
    flight.finished = true;
}

// Makes the replacement without the effects and bonuses of a landing. The wait loop calls it for a
// flight that lost its object or its tweens, or ran past endBy.
void SingleTilesController::EndWithoutLanding(Flight& flight, const std::string& why) {
    ++flightsEndedWithoutLanding_;
    Engine::Services::Log().Warning("The activator for " + TileText(flight.replacer.existingTile) + " never landed (" + why +
                                    "): its single tile is put in place now");
    if (!flight.replaced && flight.level.Get()) {
        flight.replaced = true;
        try {
            ReplaceTile(flight.replacer);
        } catch (const std::exception& e) {
            Engine::Services::Log().Error("Replacing " + TileText(flight.replacer.existingTile) + " failed: " + e.what());
        }
    }
    if (Engine::GameObject* object = flight.object.Get()) {
        // Cancelled before the object is destroyed, so that a pending completion does not call
        // Land for this flight.
        Engine::Tween::CancelAll(*object);
        Engine::Destroy(object);
    }
    flight.finished = true;
}

void SingleTilesController::ReplaceTile(TileReplacer& tileReplacer) {
    Model::Levels::SingleTileReplacements::ReplaceOne(tileReplacer);
}

}  // namespace Tavorin::Tessaro::Game::Controller
