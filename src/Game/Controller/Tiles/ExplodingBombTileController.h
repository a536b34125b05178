#pragma once
// The explosion the line and magnet bombs share: the hit tiles that cannot simply go are
// handled where they stand (a multi-hit tile, an infected tile or a lock takes a hit, a floor
// tile is unblocked, a fogged tile loses its fog), and every other hit tile is blown off the
// board: taken off at once, then thrown into the air one after another from the landing point
// outwards, spinning until it has fallen out of the window. Activators fly from the thrown
// tiles to the partners they leave alone.
//
// The board changes as headless play changes it (BombExplosion::Run); the throw is only a
// look, and its random sway and spin come from a generator of its own.
#include <cstddef>
#include <random>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Scene/Vector.h"
#include "Game/Controller/Tiles/BombTileController.h"

namespace Tavorin::Tessaro::Game::Controller::Tiles {

class ExplodingBombTileController : public BombTileController {
public:
    // Seconds a thrown tile waits per cell between the anchor and its own cell.
    static constexpr float DELAY_PER_CELL = 0.08f;
    static constexpr float GRAVITY_SCALE = 6;
    static constexpr float FLIGHT_DURATION = 2;
    static constexpr const char* THROWN_SUFFIX = "_thrown";

    // Template setting: the sound as the bomb goes off.
    Engine::AudioClip blastSound;

    // The indices of the positions, nearest to the anchor first; equal distances keep the
    // given order.
    static std::vector<std::size_t> ThrowOrder(const std::vector<Engine::Vector3>& positions, Engine::Vector3 anchorPosition);
    // The force that throws a tile at cell offset (dx, dy) from the anchor; r is the sway.
    static Engine::Vector2 ThrowForce(int dx, int dy, int r);

protected:
    Engine::Routine OnExplodeCo(BombTarget bombTarget) override;

private:
    void ThrowTiles(Model::Tiles::BombExplosion& explosion, View::LevelView& view, Engine::Vector3 anchorPosition,
                    int anchorX, int anchorY);
    // Lets the view go its own way: it pays what its tile carried, no longer follows the
    // tile, rises above the board, and after its wait is thrown.
    Engine::Routine ExplodeTileCo(Engine::Ref<TileView> explodingTileView, int anchorX, int anchorY, int tileX, int tileY);
    void ExplodeViaPhysics(TileView& explodingTileView, int anchorX, int anchorY, int tileX, int tileY);
    static void PayBonuses(TileView& tileView);

    std::mt19937 throwRandom_{0x7A11u};
};

}  // namespace Tavorin::Tessaro::Game::Controller::Tiles
