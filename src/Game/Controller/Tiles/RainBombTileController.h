#pragma once
// The rain bomb. While the player aims, see-through tiles wobble on the places around the
// target where tiles would drop (the bomb's own preview tiles, never counted on the board),
// and follow every re-aim. When it lands, the new tiles (RainBombTile's, in pairs of icons from
// the level's deal) leap from the landing point in arcs to their places, six in the air at a
// time, and take part in play only once they have landed.
#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Scene/Vector.h"
#include "Game/Controller/Tiles/BombTileController.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {
class RainBombTile;
class Tile;
}  // namespace Tavorin::Tessaro::Game::Model::Tiles

namespace Tavorin::Tessaro::Game::Controller::Tiles {

class RainBombTileController : public BombTileController {
public:
    static constexpr float FALL_DURATION = 0.5f;
    // Six tiles are in the air at a time.
    static constexpr float FALL_STAGGER = FALL_DURATION / 6;
    static constexpr float ARC_HEIGHT = 200;
    static constexpr float FALL_DEPTH = -100;
    static constexpr float SPLASH_DURATION = 1;

    // Template settings: the effect as a tile lands, and the bomb's sound.
    std::string splashAnimation;
    Engine::AudioClip rainSound;

    // Seconds from the drop until all of `count` tiles have landed.
    static float DropDuration(int count) { return count > 0 ? FALL_STAGGER * static_cast<float>(count - 1) + FALL_DURATION : 0; }

    Engine::Routine HighlightAffectedTilesCo(BombTarget& bombTarget) override;
    Engine::Routine UnhighlightAffectedTilesCo(BombTarget& bombTarget) override;

protected:
    Engine::Routine OnExplodeCo(BombTarget bombTarget) override;

private:
    // Starts the drop in the frame the tiles were made; the routine ends as the last lands.
    Engine::RoutineHandle Drop(Model::Tiles::BombExplosion& explosion, View::LevelView& view, Engine::Vector3 dropPoint);
    Engine::Routine DropCo(Engine::Ref<View::LevelView> view, Model::Tiles::RainBombTile* rain, std::vector<Model::Tiles::Tile*> tiles,
                           std::vector<Engine::Ref<TileView>> views);
};

}  // namespace Tavorin::Tessaro::Game::Controller::Tiles
