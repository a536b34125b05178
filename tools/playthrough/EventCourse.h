#pragma once
// How a curious player follows the events (with the tour on), read off the screen (EventScene):
// - the level event: the map's level-event button while balloons are left, on its own map a
//   look at the balloons counter first and then the current level, until the map is played
//   through and its gifts are handed out. To see what the balloons are for, the player gives up
//   event levels (after their first move, through the pause popup) until none is left, reads
//   the out-of-balloons popup and fills the balloons up with diamonds when they suffice;
// - the competition: once every map level of the run is won and the ranking has been seen, the
//   player comes back a minute after the competition's end, opens what its button shows (the
//   wait for results, which the player waits out on its countdown, then the ranking), and opens
//   the ranking again while its reward is still unclaimed (a claim may fail on the way), at
//   most a few times.
// Time passes only through the engine's clock: a wait is a move the player hands back.
#include <chrono>
#include <set>
#include <string>

#include "EventScene.h"

namespace Tavorin::Tessaro::Tools::Playthrough {

struct EventMove {
    enum class Kind {
        None,  // nothing for the events here: the player goes on as without them
        Tap,   // tap `button`
        Look,  // let a moment pass (the fox walks)
        Wait,  // move the clock on by `wait`, then look
        // Wait for the event server's answers, which come in their own time (not the game's),
        // then look.
        AwaitServer,
    };
    Kind kind = Kind::None;
    Engine::Button* button = nullptr;
    std::chrono::seconds wait{0};
};

class EventCourse {
public:
    // How often the player opens the ranking again while its reward is unclaimed.
    static constexpr int RANKING_VISITS_AFTER_RESULTS = 3;
    // The player comes back this long after the competition's end.
    static constexpr std::chrono::seconds COME_BACK_AFTER_END{60};

    // The player's next move for `scene`, given the popups met so far.
    EventMove Next(const EventScene& scene, const std::set<std::string>& met);

private:
    EventMove OnMap(const EventScene& scene, const std::set<std::string>& met);

    int rankingVisitsAfterResults_ = 0;
    bool cameBackAfterCompetition_ = false;
};

}  // namespace Tavorin::Tessaro::Tools::Playthrough
