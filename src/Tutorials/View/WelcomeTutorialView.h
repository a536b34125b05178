#pragma once
// The first level's own tutorial: a greeting, then the player solves two guided pairs. Step 1
// shows for 2 s, step 2 waits for a cover tap, step 3 lets only the first pair be tapped (and
// hints it) until a move is made, step 4 hints the second pair until the next move, which
// finishes it. It plays on every entry of map level 1.
//
// Map level 1 fixes one icon on the two tiles of the first pair and another on those of the
// second, all four free at the start. Should a board not match that (another level file, a
// tile not free), no move could ever be made with the taps restricted: the script says so,
// gives the board back and finishes at once instead of locking the level.
#include <array>
#include <string>

#include "Game/Model/Levels/LevelEnums.h"
#include "Tutorials/View/TutorialView.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
}

namespace Tavorin::Tessaro::Tutorials::View {

class WelcomeTutorialView final : public TutorialView {
public:
    using TileNames = std::array<std::string, 2>;
    static constexpr float FIRST_STEP_SECONDS = 2;

    // The pairs of map level 1 ("Tile_L<layer>_Y<row>_X<column>"): the row ends of its top
    // and bottom rows.
    static TileNames DefaultFirstActiveTileNames() { return {"Tile_L1_Y0_X0", "Tile_L1_Y0_X6"}; }
    static TileNames DefaultSecondActiveTileNames() { return {"Tile_L1_Y4_X0", "Tile_L1_Y4_X6"}; }

    TileNames firstActiveTileNames = DefaultFirstActiveTileNames();
    TileNames secondActiveTileNames = DefaultSecondActiveTileNames();
    // Cover taps are taken: from step 2 of the current run on.
    bool clickActive = false;

    bool StartTutorial() override;
    void ClickCoverPressed() override;
    void OnMove(Game::Model::Levels::Level& level, Game::Model::Levels::MoveReason moveReason);

    // Both pairs are on the entered level's board, free, and each pair's tiles match; else
    // why not (empty when they are).
    std::string WhyPairsUnplayable() const;

private:
    enum class Phase { Greeting, FirstPair, SecondPair };

    Engine::Routine ShowFirstTwoStepsCo();
    void HintPair(const TileNames& names);
    void Finish();

    Phase phase_ = Phase::Greeting;
};

}  // namespace Tavorin::Tessaro::Tutorials::View
