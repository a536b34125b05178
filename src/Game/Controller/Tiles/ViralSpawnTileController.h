#pragma once
// Plays what the spreading tiles do: a shot from the spreading tile to the tile it infects
// (shots of one move 0.3 s apart), the tiles it lifts rising over the new tile pushed in
// beneath, and an infected tile that was solved flying back into its spreader.
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Scene/Vector.h"
#include "Game/Controller/BaseController.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {
class Tile;
class ViralSpawnTile;
}

namespace Tavorin::Tessaro::Game::View {
class LevelView;
}

namespace Tavorin::Tessaro::Game::View::Tiles {
class TileView;
}

namespace Tavorin::Tessaro::Game::Controller::Tiles {

class ViralSpawnTileController final : public BaseController {
public:
    static constexpr float SHOT_DURATION = 0.3f;
    static constexpr float LIFT_DURATION = 0.3f;
    static constexpr float LIFT_DELAY_STEP = 0.05f;
    static constexpr float LIFT_OVERSHOOT = 5;
    static constexpr float LIFT_OVERSHOOT_GROWTH = 1.5f;
    static constexpr float EFFECT_DURATION = 2;
    static constexpr float ARC_HEIGHT = 200;
    static constexpr float FLIGHT_BASE_DURATION = 0.4f;
    static constexpr float FLIGHT_DURATION_PER_UNIT = 0.001f;

    std::string viralInfectFlyAnimation;
    std::string viralInfectHitAnimation;
    std::string viralSpawnTileHitAnimation;
    std::string viralSpawnResetAnimation;

    // An infected tile was solved: it flies back into the spreader, which counts it.
    void OnViralTileSolved(View::Tiles::TileView& tileView, Model::Tiles::Tile* causer, Model::Tiles::ViralSpawnTile& viralSpawnTile);
    // The shot's effect from one point to another of the level view.
    void PlayViralInfectAnimation(Engine::Vector3 from, Engine::Vector3 to, float duration);
    double nextViralInfectAnimationAt() const { return nextViralInfectAnimationAt_; }
    // The overshoot of the k-th lifted tile (last lifted first).
    static float LiftOvershoot(int k);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnTileSpawned(Model::Tiles::ViralSpawnTile& viralSpawnTile, Model::Tiles::Tile* spawnedTile,
                       const std::vector<Model::Tiles::Tile*>& liftedTiles);
    Engine::Routine OnTileSpawnedCo(Model::Tiles::ViralSpawnTile* viralSpawnTile, Model::Tiles::Tile* spawnedTile,
                                    std::vector<Model::Tiles::Tile*> liftedTiles, Engine::Ref<View::LevelView> levelView);
    Engine::Routine OnViralTileSolvedCo(Engine::Ref<View::Tiles::TileView> tileView, Model::Tiles::ViralSpawnTile* viralSpawnTile,
                                        Engine::Ref<View::LevelView> levelView);

    double nextViralInfectAnimationAt_ = 0;
    Engine::Subscription onTileSpawned_;
};

}  // namespace Tavorin::Tessaro::Game::Controller::Tiles
