#pragma once
// A spreading tile: a face with two eyelids that open as its counter runs up ("EyelidRight"
// above 1, "EyelidLeft" above 2), a shooting face while it infects, and a solve clip of its own.
#include "Game/View/Tiles/TileView.h"

namespace Tavorin::Tessaro::Game::View::Tiles {

class ViralSpawnTileView : public TileView {
public:
    // The marks on its face and the two eyelids its builder lays over them.
    struct Parts {
        static constexpr const char* MARKS = "Marks";
        static constexpr const char* EYELID_LEFT = "EyelidLeft";
        static constexpr const char* EYELID_RIGHT = "EyelidRight";
    };
    static constexpr float SOLVE_DESTROY_DELAY_SECONDS = 2;

    std::string shootTileSprite;
    std::string solveAnimationClipName = "ViralSpawnTileSolve";

    void PerformUpdate() override;
    void PerformSolved(Tile* causer) override;
    void DestroyVisibleChildren() override;
    // The face shows the shot until the tile's next update.
    void Shoot();
    Engine::GameObject* eyelidLeftChild() const { return eyelidLeftChild_.Get(); }
    Engine::GameObject* eyelidRightChild() const { return eyelidRightChild_.Get(); }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::GameObject> eyelidLeftChild_;
    Engine::Ref<Engine::GameObject> eyelidRightChild_;
};

}  // namespace Tavorin::Tessaro::Game::View::Tiles
