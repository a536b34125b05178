#pragma once
// What the win of a map level shows before the won popup: a coin shot from the moves
// counter for every move left while the counter steps down, the win banner, and the piggy
// bank filling up.
#include "Engine/Routines/Routine.h"

namespace Tavorin::Tessaro::Game::View {
class LevelView;
}

namespace Tavorin::Tessaro::Game::View::Hud {

class WinPresentation {
public:
    static constexpr float SHOT_DURATION = 0.7f;
    // The shots of all the moves left together last at most this long: with many moves left
    // each shot is quicker, so a player who won early does not watch a minute of counting.
    static constexpr float LONGEST_SHOTS_SECONDS = 7;
    static constexpr float FREE_COIN_DURATION = 3;
    static constexpr float BANNER_DURATION = 5;
    // Depth of the coins in the level view's space, in front of every tile.
    static constexpr float END_ANIMATION_DEPTH = -110;
    // The piggy bank's animation shows the diamonds it holds in VALUE_BUBBLE/EMPTY/VALUE.
    struct PiggyBankParts {
        static constexpr const char* VALUE_BUBBLE = "ValueBubble";
        static constexpr const char* EMPTY = "Empty";
        static constexpr const char* VALUE = "Value";
    };

    // Adds the coins of every move left on the player's current map level to `reward`,
    // flying one shot per move when the moves counter is there (the coins are paid either way).
    static Engine::Routine RewardForRemainingMovesCo(LevelView& levelView, int* reward);
    // How long each of `movesLeft` shots flies.
    static float ShotDuration(int movesLeft);
    // The win banner (the first-go one for a first-go win) until its "End" state.
    static Engine::Routine PlayWinBannerCo(bool firstGo);
    // The piggy bank, full or filling, with its diamonds, until its "End" state.
    static Engine::Routine PlayPiggyBankCo(bool wasFull, int diamondsAmount);
};

}  // namespace Tavorin::Tessaro::Game::View::Hud
