#pragma once
// A bomb of a booster's kind, shown while it is aimed and thrown: its kind's picture on a
// bomb face, a throw that swells and lands, and its explosion handed to its kind's controller.
#include "Engine/Audio/AudioClip.h"
#include "Game/View/Tiles/TileView.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {
class BombTile;
struct BombTarget;
}

namespace Tavorin::Tessaro::Game::Controller {
class BaseController;
}

namespace Tavorin::Tessaro::Game::View::Tiles {

class BombTileView : public TileView {
public:
    static constexpr float THROW_IN_DURATION = 0.85f;
    static constexpr float THROW_PEAK_SCALE = 2.2f;
    static constexpr float FINAL_SOLVE_DURATION = 3;

    std::string finalSolveAnimation;
    Engine::Color pointerTintColor;
    Engine::AudioClip throwSound;
    // Raised when the bomb explodes (tutorials listen).
    Engine::Event<BombTileView&> OnExplode;

    BombTileView() = default;
    BombTileView(const BombTileView& other);

    void PerformSolved(Tile* causer) override;
    void DestroyVisibleChildren() override;
    Model::Tiles::BombTile* bombTile() const;
    // The joker turns towards its target while aimed.
    bool rotateToTarget() const;
    // The controller of the bomb's class ("HorizontalBombTile" -> HorizontalBombTileController),
    // or null (logged) when the level has none for it.
    Controller::BaseController* GetBombTileController() const;
    void Explode(Model::Tiles::BombTarget& bombTarget);
    // Flies to (x, y): straight across, falling in on y, swelling to 2.2 and back on the way.
    void ThrowToPosition(float x, float y, float z);
};

}  // namespace Tavorin::Tessaro::Game::View::Tiles
