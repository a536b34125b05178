#pragma once
// What the screen shows of the events at one moment, as a player reads it: where the player
// is (the map, the level event's own map, its out-of-balloons popup, the competition's wait
// for results, an event level or its pause), the balloons and diamonds the counters show, the
// events' buttons that are drawn and take taps, what the competition's button says and the
// countdowns the popups show.
#include <chrono>
#include <string>

namespace Engine {
class Button;
}
namespace Tavorin::Tessaro::Main::View {
class PopupView;
}

namespace Tavorin::Tessaro::Tools::Playthrough {

enum class EventPlace {
    Elsewhere,
    Map,
    // The level event's map, its walk over and nothing queued behind it.
    LevelEventMap,
    // The level event's map while the fox walks: it takes no taps.
    LevelEventMapWalking,
    OutOfBalloons,
    ResultsWait,
    // The wait for the server's answer to a claim of the competition's reward.
    ClaimWait,
    EventLevel,
    EventLevelPaused,
    // The level event's level-start popup.
    LevelEventStart,
};

// The competition as its map button tells it.
enum class Competition { None, Running, WaitingForResults, ResultsUnclaimed, Claimed };

struct EventScene {
    EventPlace place = EventPlace::Elsewhere;
    int balloons = 0;
    int diamonds = 0;
    // The buttons drawn where the player is, null when not shown.
    Engine::Button* levelEventButton = nullptr;    // the map's
    Engine::Button* competitionButton = nullptr;   // the map's
    Engine::Button* balloonsButton = nullptr;      // the balloons counter
    Engine::Button* currentLevelButton = nullptr;  // on the level event's map
    Engine::Button* pauseButton = nullptr;         // on an event level
    Engine::Button* giveUpButton = nullptr;        // on its pause popup
    Engine::Button* refillButton = nullptr;        // on the out-of-balloons popup
    Engine::Button* playButton = nullptr;          // the map's, below the map
    int refillPrice = 0;
    // The event level has taken its balloon (its first move is made).
    bool levelTookBalloon = false;
    Competition competition = Competition::None;
    std::chrono::seconds untilCompetitionEnd{0};
    std::chrono::seconds untilResults{0};
    // Every map level of the run is won: what is left to do is the events'.
    bool mapDone = false;
    // Every level the map has is won: its play button plays the last one again.
    bool wholeMapWon = false;
    // The current level event as its button, map and popups tell it: its theme (empty when
    // there is none), the level its map stands on, whether it is over and the time left.
    std::string levelEvent;
    int levelEventLevel = 0;
    bool levelEventEnded = false;
    std::chrono::seconds untilLevelEventEnd{0};

    // The map, the board or the popup `top` (null for none) as drawn now.
    static EventScene ReadMap(bool mapDone);
    static EventScene ReadLevel();
    static EventScene ReadPopup(const Main::View::PopupView& top);
};

}  // namespace Tavorin::Tessaro::Tools::Playthrough
