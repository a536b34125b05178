#pragma once
// A tutorial no rule starts, made for one fixed board: step 1 (over the blocked board, ended
// by its button) introduces the booster pair; on the third move, when the pair is still there,
// step 2 hints it and lets only it be tapped; once its bomb is aimed (at a preset tile) step 3
// asks the player to move the aim to another tile, step 4 points at the activate button and
// step 5 waits for the explosion, which ends it.
//
// While the taps are held to one tile the level screen does not re-aim a bomb, so the move of
// step 3 may never come: that wait gives up after RELOCATE_WAIT_SECONDS and gives everything
// back, and the whole tutorial ends with its level.
#include <array>
#include <string>

#include "Engine/Scene/Ref.h"
#include "Engine/Scene/Vector.h"
#include "Game/Model/Levels/LevelEnums.h"
#include "Tutorials/View/TutorialView.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
}

namespace Tavorin::Tessaro::Game::View::Tiles {
class BombTileView;
}

namespace Tavorin::Tessaro::Tutorials::View {

class BirdsTutorialView final : public TutorialView {
public:
    static constexpr int PAIR_STEP_MOVE = 3;
    static constexpr float RELOCATE_WAIT_SECONDS = 20;

    const std::array<std::string, 2> boostersToUse{"Tile_L5_Y2_X6", "Tile_L5_Y8_X6"};
    const std::string placePointerTileName = "Tile_L1_Y7_X8";
    const std::string relocatePointerTileName = "Tile_L4_Y2_X7";
    Engine::Ref<Game::View::Tiles::BombTileView> bombTileView;
    int movesCount = 0;

    bool StartTutorial() override;
    // Bound to the first step's button.
    void ButtonPressed();
    void OnMove(Game::Model::Levels::Level& level, Game::Model::Levels::MoveReason moveReason);

private:
    Engine::Routine WatchTargetCo();
    void OnActivateButtonPressed();
    void OnExplode();

    bool countingMoves_ = false;
    bool watching_ = false;
};

}  // namespace Tavorin::Tessaro::Tutorials::View
