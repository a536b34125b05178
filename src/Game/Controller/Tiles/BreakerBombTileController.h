#pragma once
// The breaker bomb sends fireballs from where it lands to its hit tiles, one after another;
// each hit lands on the board as its fireball arrives (a multi-hit tile takes one solve, an
// ice tile loses one block, a floor tile is unblocked, any other tile goes), so a tile with
// several hits gets as many fireballs in a row. The bomb goes last, and the partners of the
// tiles it took become single tiles at once, as headless play leaves them.
#include <cstddef>
#include <string>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Scene/Vector.h"
#include "Game/Controller/Tiles/BombTileController.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
class Layer;
class Level;
}

namespace Tavorin::Tessaro::Game::Controller::Tiles {

class BreakerBombTileController final : public BombTileController {
public:
    static constexpr float FIREBALL_FADE_OUT = 0.3f;
    static constexpr float ICE_SOLVE_ANIMATION_DURATION = 3;
    // How far a fireball's path bows out of the straight line, in level units at its middle.
    static constexpr float ARC_HEIGHT = 60;
    // A taken tile's view starts its solve a frame after the hit: a little more than that
    // wait before anything still standing is cleared.
    static constexpr float SOLVE_SLACK = 0.05f;

    // Template settings: the time all fireballs of one explosion take together (shared out
    // over the hit tiles, so a tile that takes two hits takes two shares), the fireball, the
    // effect an ice tile plays as it loses a block and the sound of each fireball.
    float totalAnimationDuration = 1.8f;
    std::string fireballAnimation = "Fireball";
    std::string iceSolveAnimation;
    Engine::AudioClip fireballSound;

    // One fireball's flight for a target of `affectedTilesCount` tiles.
    float FireballDuration(std::size_t affectedTilesCount) const {
        return affectedTilesCount == 0 ? 0 : totalAnimationDuration / static_cast<float>(affectedTilesCount);
    }

protected:
    Engine::Routine OnExplodeCo(BombTarget bombTarget) override;

private:
    // Flies a fireball from the anchor (level view units) to the tile's view and ends at
    // `arriveAt` (game time); its core goes out there and the rest fades. Without a view
    // nothing flies, but the hit still waits for its time.
    Engine::Routine FireballAnimationCo(Engine::Vector3 anchorPosition, Model::Tiles::Tile& tile, float duration, double arriveAt);
    struct Place {
        const Model::Levels::Layer* layer;
        int x;
        int y;
    };
    // What a landed hit shows; a tile the hit took plays its own solve and lets its view go.
    void ShowHit(Model::Tiles::Tile& tile, Place place, int iceBlocksBefore);
};

}  // namespace Tavorin::Tessaro::Game::Controller::Tiles
