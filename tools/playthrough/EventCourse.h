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
//   most a few times;
// - the next level event: once the first is played through, the map won to its end and the
//   competition over, the player comes back two days later and plays the map's last level
//   again until the next event's intro shows (the map entry after a level claims the ended
//   event and asks for the next one, the entry after that brings its intro). It plays that
//   event's first level, opens the next one's start popup and leaves it open past the event's
//   end: Play then shows the event's end.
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
    // After the competition the player comes back this much later for the next level event.
    static constexpr std::chrono::hours COME_BACK_FOR_NEXT_LEVEL_EVENT{48};
    // How often the player plays the map's last level again while the next event's intro has
    // not shown.
    static constexpr int REPLAYS_FOR_NEXT_LEVEL_EVENT = 3;

    // The player's next move for `scene`, given the popups met so far.
    EventMove Next(const EventScene& scene, const std::set<std::string>& met);

private:
    EventMove OnMap(const EventScene& scene, const std::set<std::string>& met);

    EventMove ForNextLevelEvent(const EventScene& scene, const std::set<std::string>& met);

    int rankingVisitsAfterResults_ = 0;
    bool cameBackAfterCompetition_ = false;
    // The theme of the level event the player played through, once it has.
    std::string playedThroughLevelEvent_;
    bool cameBackForNextLevelEvent_ = false;
    int replaysForNextLevelEvent_ = 0;
};

}  // namespace Tavorin::Tessaro::Tools::Playthrough
