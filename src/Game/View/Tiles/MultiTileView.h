#pragma once
// An icon tile matched two (or three) times: cracked faces and a crack overlay
// ("icons01_50") per count left, and a crack effect for each hit that leaves solves to go.
#include "Game/View/Tiles/IconTileView.h"

namespace Tavorin::Tessaro::Game::View::Tiles {

class MultiTileView : public IconTileView {
public:
    struct Parts {
        static constexpr const char* BLOCKED_ICON = "icons01_50";
    };
    static constexpr float CRACK_DURATION = 2;

    // The face set of one count left above 1: overlay and the five state sprites.
    struct SpriteSet {
        std::string icon, accessible, blocked, selected, activated, activatedBlocked;
    };

    std::string multiTileSolveAnimationName = "Cracker1Explosion";
    std::string multi3TileSolveAnimationName = "Cracker2Explosion";
    SpriteSet blocked2Times;
    SpriteSet blocked3Times;

    void Initialize(LevelView& levelView, Tile& tile) override;
    void PerformUpdate() override;
    void PerformSolved(Tile* causer) override;
    void Destroy() override;
    const std::string& blockedIconSprite() const { return blockedIconSprite_; }

protected:
    void Awake() override;

private:
    // Throws "Only 2 or less blockings supported" for a count above 3.
    void ChooseSpriteSet();

    Engine::Ref<Engine::GameObject> blockedIconChild_;
    Engine::Ref<Engine::SpriteRenderer> blockedIconChildSpriteRenderer_;
    std::string blockedIconSprite_;
};

}  // namespace Tavorin::Tessaro::Game::View::Tiles
