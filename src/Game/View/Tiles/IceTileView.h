#pragma once
// An icon tile frozen in ice: an overlay ("icons01_50") over the side or sides still blocked,
// whole while the tile is partly covered, and a crack effect for every side lost, shown once
// the tile is fully visible.
#include "Game/View/Tiles/IconTileView.h"

namespace Tavorin::Tessaro::Game::View::Tiles {

class IceTileView : public IconTileView {
public:
    struct Parts {
        static constexpr const char* BLOCKED_ICON = "icons01_50";
    };
    static constexpr float CRACK_DURATION = 5;

    std::string iceTileSolveAnimation;
    std::string blockedLeftIceTileSprite;
    std::string blockedRightIceTileSprite;
    std::string blockedOnBothSidesIceTileSprite;

    void Initialize(LevelView& levelView, Tile& tile) override;
    void PerformUpdate() override;
    void Destroy() override;
    int blockedCounter() const { return blockedCounter_; }
    // The overlay shown now; empty for none.
    std::string overlaySprite() const;

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::GameObject> blockedIconChild_;
    Engine::Ref<Engine::SpriteRenderer> blockedIconSpriteRenderer_;
    int blockedCounter_ = 0;
};

}  // namespace Tavorin::Tessaro::Game::View::Tiles
