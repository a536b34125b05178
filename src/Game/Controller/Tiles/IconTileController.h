#pragma once
// Plays the solve of an icon tile of a pair: the view fades, slides half a tile away from its
// blocked side and leaves its solve effect in place; the pair's sound plays once.
#include "Engine/Audio/AudioClip.h"
#include "Game/Controller/BaseController.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {
class Tile;
}

namespace Tavorin::Tessaro::Game::View::Tiles {
class TileView;
}

namespace Tavorin::Tessaro::Game::Controller::Tiles {

class IconTileController final : public BaseController {
public:
    static constexpr float FADE_DURATION = 0.4f;
    static constexpr float SOLVE_EFFECT_DURATION = 2;
    static constexpr float SLIDE_DISTANCE = 50;
    // Tiles left of this column slide left when both sides are open.
    static constexpr int SLIDE_LEFT_BELOW_X = 6;

    Engine::AudioClip solveSound;

    void PerformSolved(View::Tiles::TileView& tileView, Model::Tiles::Tile* causer, float duration);
    // How far a solved tile slides: away from its blocked side, else away from the middle.
    static float SlideDistance(const Model::Tiles::Tile& tile);
    // How often the solve sound played; the tests count pairs with it.
    int solveSoundsPlayed() const { return solveSoundsPlayed_; }

private:
    int solveSoundsPlayed_ = 0;
};

}  // namespace Tavorin::Tessaro::Game::Controller::Tiles
