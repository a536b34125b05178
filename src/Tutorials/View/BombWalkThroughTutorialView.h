#pragma once
// The walk-through of a level's first booster bomb: the first booster pair lands on two named
// tiles and is hinted (step 1), and only it takes taps; once it is solved the bomb it arms is
// aimed at a named tile, and step 2 points at the activate button while every other tap is
// swallowed, so the player cannot re-aim; the explosion ends it and clears the booster's new
// mark. It never shows the cover and never stops the clock. It ends with its level.
//
// The two named tiles must be free and carry one icon, or the only tappable pair could never
// be solved: the level plan fixes their icons. When a board does not match (another level
// file, a tile not free), the booster spawner chooses the pair as it always does and the
// script restricts nothing; it only points the way.
#include <array>
#include <string>
#include <vector>

#include "Engine/Scene/Ref.h"
#include "Game/Model/Boosters/BoosterName.h"
#include "Game/Model/Levels/LevelEnums.h"
#include "Tutorials/View/TutorialView.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
}

namespace Tavorin::Tessaro::Game::View::Tiles {
class BombTileView;
}

namespace Tavorin::Tessaro::Tutorials::View {

class BombWalkThroughTutorialView : public TutorialView {
public:
    using TileNames = std::array<std::string, 2>;
    // The waits for what the level does by itself (the pair's landing, the bomb's aim); the
    // player's own steps are waited for as long as the level runs.
    static constexpr float LEVEL_WAIT_SECONDS = 15;

    // The two tiles the level's first booster pair replaces ("Tile_L<layer>_Y<row>_X<column>").
    TileNames firstActiveTileNames;
    // The tile the bomb is aimed at.
    std::string placeBombTileName;
    // The bomb watched for its explosion.
    Engine::Ref<Game::View::Tiles::BombTileView> bombTileView;

    bool StartTutorial() override;
    void OnMove(Game::Model::Levels::Level& level, Game::Model::Levels::MoveReason moveReason);
    void OnActivateButtonPressed();
    void OnExplode(Game::View::Tiles::BombTileView& exploded);

    // The named pair is on the entered level's board, free, plain and matching; else why not
    // (empty when it is).
    std::string WhyPairUnusable() const;
    // The taps are held to the booster pair and then to nothing but the bomb's buttons.
    bool restrictingTaps() const { return restrict_; }

protected:
    // Whose new mark the explosion clears.
    virtual Game::Model::Boosters::BoosterName boosterName() const = 0;

private:
    enum class Phase { WaitingForBoosters, Pair, WaitingForTarget, Activate, WaitingForExplosion };

    Engine::Routine WaitForBoosterTilesCo();
    void FrameBoosterTiles();
    Engine::Routine WaitForTargetPointerCo();
    std::vector<Game::Model::Tiles::Tile*> BoosterTiles() const;

    Phase phase_ = Phase::WaitingForBoosters;
    bool restrict_ = false;
    std::vector<Game::Model::Tiles::Tile*> boosterTiles_;
};

}  // namespace Tavorin::Tessaro::Tutorials::View
