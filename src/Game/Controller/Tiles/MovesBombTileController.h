#pragma once
// Pays moves icons: an icon flies from where it stands to the moves counter, swelling on the
// way, and the level gets its moves when it lands; the counter bumps for a single move won or
// lost. Icons flying at once stagger their flights (0.2 s longer each). The moves already won
// but still in the air count for the level screen's out-of-moves rule until they land.
//
// A flight belongs to the level it was started for: when that level is cleared (given up,
// left) the flight ends without paying, and nothing is written into a level that has gone.
//
// Its bomb hands moves icons out: from where it lands an icon flies to each hit tile, one
// after another, and the tile gets its move add-on as the icon arrives.
#include <cstddef>
#include <memory>
#include <string>

#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Ref.h"
#include "Game/Controller/Tiles/BombTileController.h"
#include "Game/View/LevelHandle.h"

namespace Tavorin::Tessaro::Game::View::Tiles {
class TileView;
}

namespace Tavorin::Tessaro::Game::Controller::Tiles {

class MovesBombTileController final : public BombTileController {
public:
    static constexpr float EXTRA_DURATION_PER_ICON = 0.2f;
    static constexpr float SOLVE_ANIMATION_DURATION = 3;
    // A hand-out whose icons have not all arrived this long after the last should have ends
    // anyway, the icons still owed given where they are.
    static constexpr float HAND_OUT_TIME_OUT = 3;

    // Template settings: where the icons fly (the moves counter when unset), the icon the bomb
    // hands out and the effect played where one arrives.
    Engine::Ref<Engine::GameObject> solveTarget;
    std::string movesIconSprite = "Tiles/BadgePlusOne";
    std::string movesIconSolveAnimation;
    float applyDuration = 0.5f;
    float solveDuration = 1.3f;
    // Icons between the start and the end of their pay-out.
    int runningMovesIconCount = 0;

    // Pays the moves icon of the tile view's move add-on view. Throws "<view> is not
    // MoveAddOnView" for a view with another add-on view.
    void SolveMovesIconInTileView(View::Tiles::TileView& tileView, int count);
    // Pays an icon object already placed under the level view, worth `count` moves.
    void SolveMovesIcon(Engine::GameObject& movesIconChild, int count);
    Engine::Routine SolveMovesIconCo(Engine::Ref<Engine::GameObject> movesIconChild, int count);
    // A flight of this length for the icon that makes `runningCount` icons in the air.
    float FlightDuration(int runningCount) const { return solveDuration + EXTRA_DURATION_PER_ICON * static_cast<float>(runningCount); }

protected:
    Engine::Routine OnExplodeCo(BombTarget bombTarget) override;

private:
    class RunningIcon;
    struct HandOut;
    Engine::Routine HandOutIconCo(std::shared_ptr<HandOut> handOut, std::size_t index, Engine::Vector3 start, float delay);
    static void GiveIcon(HandOut& handOut, std::size_t index);
    Engine::Routine FlyCo(Engine::Ref<Engine::GameObject> icon, float duration, View::LevelHandle level);
    Engine::GameObject* Target() const;
};

}  // namespace Tavorin::Tessaro::Game::Controller::Tiles
