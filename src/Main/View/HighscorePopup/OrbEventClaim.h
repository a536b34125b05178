#pragma once
// The claim of the competition's reward once its results are out, behind the loading popup: the
// server is asked once, and only its yes gives the rank gift. A no gives nothing; an error or no
// answer within the server's time-out tells the player the claim failed, and a later close of
// the ranking tries again. One claim at a time: a close while one waits starts nothing.
#include <memory>

#include "Engine/Routines/Routine.h"

namespace Tavorin::Tessaro::Shared::Model::Events {
class OrbEvent;
}

namespace Tavorin::Tessaro::Main::View::HighscorePopup {

class OrbEventClaim {
public:
    static constexpr const char* RANK_GIFT_ITEM_PREFIX = "OrbEvent_Rank";

    // Runs on the main scene controller, which outlives the ranking. False when a claim is
    // already on its way or there is no main scene.
    static bool Start(std::shared_ptr<Shared::Model::Events::OrbEvent> event, int rank);
    static bool inFlight();

private:
    static Engine::Routine ClaimCo(std::shared_ptr<Shared::Model::Events::OrbEvent> event, int rank);
    static void OpenRankGift(int rank);
};

}  // namespace Tavorin::Tessaro::Main::View::HighscorePopup
