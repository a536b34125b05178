#pragma once
// Turns tiles into single tiles with a visible effect: a glowing activator lifts off, wobbles
// up and to the left, then dives onto its tile; when it lands the tile is replaced by its
// single tile and a ripple runs through the layer. Which tiles change is chosen by the model
// when the flight starts (SingleTileReplacements); each landing replaces one of them.
//
// Three callers: a bomb (its thrown tiles' partners, and whole random pairs for activators
// beyond those), the fixer add-on (two given tiles) and the magic orbs at a level's start
// (random pairs). Input stays blocked while the activators fly, and the routine ends once
// every flight has ended, however it ended: a flight whose activator went, whose tweens were
// cancelled, whose landing threw or which outlasted its time puts its single tile in place at
// once, so the board and the level's judgement never wait for a landing that cannot come.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Scene/Vector.h"
#include "Game/Controller/BaseController.h"
#include "Game/Model/Tiles/TileReplacer.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {
class Tile;
}

namespace Tavorin::Tessaro::Game::View {
class SingleTileActivatorView;
}

namespace Tavorin::Tessaro::Game::Controller {

class SingleTilesController final : public BaseController {
public:
    using Tile = Model::Tiles::Tile;
    using TileReplacer = Model::Tiles::TileReplacer;
    using Activators = std::vector<Engine::Ref<View::SingleTileActivatorView>>;

    static constexpr float FIRST_FLIGHT_DURATION = 1.0f;
    static constexpr float FLIGHT_STAGGER = 0.3f;
    static constexpr float DIVE_DURATION = 0.5f;
    static constexpr float LURCH_MIN = 8, LURCH_MAX = 12;
    static constexpr float WOBBLE_AMPLITUDE = 0.15f;
    static constexpr float LIFT_SCALE = 1.3f;
    static constexpr Engine::Vector3 LIFT{-60, 60, 0};
    static constexpr float ORB_BONUS_DURATION = 5;
    static constexpr float ACTIVATOR_DESTROY_DELAY = 3;
    // A flight not landed this long after its planned landing is ended by the routine.
    static constexpr float LANDING_TIME_OUT = 3;

    // Template settings: the activator's template in the game assets (an object with a
    // SingleTileActivatorView and its "Wrapper"), the orb-event bonus effect, the two sounds,
    // and the wobble's reach in the activator's units.
    std::string activatorGameObject = "SingleTileActivator";
    float wobbleAmplitude = WOBBLE_AMPLITUDE;
    std::string orbEventBonusAnimation;
    Engine::AudioClip flyUpSound;
    Engine::AudioClip accelerateSound;
    float accelerateSoundDelay = 0;

    // One activator over each tile that has a view, in the tiles' order.
    Activators SpawnSingleTileActivators(const std::vector<Tile*>& tiles);
    // The bomb case: the tiles to change are chosen here (the tiles the activators came from
    // are the last choice).
    Engine::Routine AnimateSingleTileActivatorsCo(Activators activators, std::vector<Tile*> lowPrioTiles);
    // The magic orbs: random pairs, one per activator; activators beyond the pairs found are
    // not used.
    Engine::Routine AnimateRandomSingleTileActivatorsCo(Activators activators);
    // Flies the activators to the given replacers' tiles. manualMode: an activator belongs to
    // the tile it names; otherwise to the tile that would pair with the one it names.
    Engine::Routine AnimateSingleTileActivatorsCo(Activators activators, std::vector<TileReplacer> tileReplacers,
                                                  bool manualMode);

    // Start to the end of the lift of the k-th activator (from 0); the dive follows.
    static float FlightDuration(int k) { return FIRST_FLIGHT_DURATION + FLIGHT_STAGGER * static_cast<float>(k); }
    // Puts one chosen single tile in place (the landing; at once for tiles no activator reaches).
    void ReplaceTile(TileReplacer& tileReplacer);

    View::SingleTileActivatorView* SpawnSingleTileActivator(Tile& tile);
    View::SingleTileActivatorView* CloneSingleTileActivator(Engine::Vector3 localPosition);

    // Flights started and ended since the game began (for tests and diagnostics).
    int flightsStarted() const { return flightsStarted_; }
    int flightsEndedWithoutLanding() const { return flightsEndedWithoutLanding_; }

private:
    struct Flight;
    struct Flights;

    View::SingleTileActivatorView* FindActivatorByTile(Activators& activators, Tile& tile, bool manualMode);
    void AnimateSingleTileActivator(View::SingleTileActivatorView& activator, const TileReplacer& tileReplacer,
                                    const std::shared_ptr<Flights>& flights);
    void Land(Flight& flight);
    // Ends a flight that did not land: its tile is replaced at once and its activator goes.
    void EndWithoutLanding(Flight& flight, const std::string& why);

    int flightsStarted_ = 0;
    int flightsEndedWithoutLanding_ = 0;
};

}  // namespace Tavorin::Tessaro::Game::Controller
