#pragma once
// The end of a won map level: pays the coins for the level, shows the chest filling and, on
// Continue, goes back to the map (through the rating question when it is due). A level won on
// its first start that was not the current map level plays its button's first-go animation on
// the next map entry. It has no close button: Continue is the way on, and the back key does
// nothing here.
#include "Engine/Audio/AudioClip.h"
#include "Engine/Routines/Routine.h"
#include "Main/View/Common/LevelEndPopupViewBase.h"

namespace Tavorin::Tessaro::Main::View::WonPopup {

class WonPopupView final : public Common::LevelEndPopupViewBase {
public:
    // The map-entry key of the first-go animation: before the map's unlock.
    static constexpr int SOLVED_ON_FIRST_GO_PRIORITY = 1;
    static constexpr int RATING_ACTIVE_DAYS_ABOVE = 2;
    static constexpr float RATING_SESSION_SECONDS = 600;

    Engine::AudioClip wonSound;
    // The coins the win sequence counted for the moves left; set by the opener.
    int rewardForRemainingMoves = 0;

    WonPopupView();
    WonPopupView(const WonPopupView& other) = default;

    void Open() override;
    void ContinueButtonPressed() override;
    // The first-go animation of the level's map button, run on the next map entry.
    static Engine::Routine PlaySolvedOnFirstGoCo(int levelNumber);

    // Whether the win of a level qualifies for the first-go animation on the map: won at its
    // first start, and not the level that was current at the last map entry (the map's own
    // unlock shows that one's mark).
    static bool QualifiesForFirstGo(bool hasStatistics, int levelNumber, int previousLevelNumberUncapped,
                                    bool solvedOnFirstGo, int startedCount);
    struct RatingFacts {
        bool ratingOpen = false;
        bool debugBuild = false;
        bool android = false;
        int activeDaysInARow = 0;
        float sessionSeconds = 0;
    };
    // Whether Continue asks for a rating instead of entering the map.
    static bool ShouldAskForRating(const RatingFacts& facts);
};

}  // namespace Tavorin::Tessaro::Main::View::WonPopup
