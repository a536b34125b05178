#pragma once
// An icon tile that gives or takes moves: a green face with "+" or a red one with "-" while
// its modifier is not 0, and the badge "MovesModifier" whose clip plays once per change of
// sign (or of the tile's accessibility) while the tile is visible.
#include "Game/View/Tiles/StandardTileView.h"

namespace Tavorin::Tessaro::Game::View::Tiles {

class MovesChangerTileView : public StandardTileView {
public:
    // The badge with its RING, and the sign laid over it.
    struct Parts {
        static constexpr const char* MOVES_MODIFIER = "MovesModifier";
        static constexpr const char* RING = "Ring";
        static constexpr const char* PLUS = "Plus";
        static constexpr const char* MINUS = "Minus";
    };
    std::string plusTileSprite;
    std::string plusBlockedTileSprite;
    std::string minusTileSprite;
    std::string minusBlockedTileSprite;

    void Initialize(LevelView& levelView, Tile& tile) override;
    void PerformUpdate() override;
    void GiveMovesBonusOnSolve(bool force) override;
    void DestroyVisibleChildren() override;

    Engine::GameObject* movesModifierChild() const { return movesModifierChild_.Get(); }
    Engine::GameObject* plusChild() const { return plusChild_.Get(); }
    Engine::GameObject* minusChild() const { return minusChild_.Get(); }

protected:
    void Awake() override;

private:
    int modifier() const;
    void RefreshCovers();

    Engine::Ref<Engine::GameObject> movesModifierChild_;
    Engine::Ref<Engine::GameObject> plusChild_;
    Engine::Ref<Engine::GameObject> minusChild_;
    int previousMovesModifier_ = 0;
    bool previousWasAccessible_ = false;
    bool initialized_ = false;
};

}  // namespace Tavorin::Tessaro::Game::View::Tiles
