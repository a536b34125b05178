#pragma once
// The popups a curious new player opens on the way, beside the ones the game opens for them:
// once each, the first time the button that opens it shows where the player is (the map, the
// level screen, a popup), the player taps it, looks, and closes what opened through its own
// close button. A step whose popup has been met already (opened by the game or by another step)
// is left out. Some steps wait for a state a player reads off the screen: a power-up slot that
// shows its "+", a price higher than the coins or diamonds the counters show.
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

namespace Tavorin::Tessaro::Tools::Playthrough {

enum class TourWhen {
    Always,
    // The button's "+" shows (a level-start slot's "Inactive/Add", the level's "Button/AddHolder"):
    // the power-up has run out and the button sells more.
    ShowsAdd,
    // The price drawn on the button is more than the coins (diamonds) the player has.
    CoinsShort,
    DiamondsShort,
    // The price drawn on the button is in coins (its coin icon shows) and the player has them:
    // the player buys it.
    CoinsEnough,
};

struct TourStep {
    static constexpr std::string_view ON_MAP = "";
    static constexpr std::string_view ON_LEVEL = "Level";
    // The back key instead of a button.
    static constexpr std::string_view BACK_KEY = "Back";

    std::string_view meets;   // the popup it opens, by its object's name ("ShopPopup")
    std::string_view where;   // ON_MAP, ON_LEVEL or the name of the popup that shows the button
    std::string_view button;  // the end of the button object's path ("WheelOfFortuneButton/Holder"), or BACK_KEY
    TourWhen when = TourWhen::Always;
};

class PopupTour {
public:
    static const std::vector<TourStep>& Steps();
    // Whether `object`'s path ends with `suffix` ("A/B": the object is B, its parent A).
    static bool PathEndsWith(const Engine::GameObject& object, std::string_view suffix);
    // Whether the condition holds for that button, as the screen shows it.
    static bool Holds(TourWhen when, const Engine::Button& button, int coins, int diamonds);

    // The steps not taken yet that still lead to a popup not met (theirs, or one behind a
    // button of theirs), for the place named `where`.
    std::vector<const TourStep*> Due(std::string_view where, const std::set<std::string>& met) const;
    void Taken(const TourStep& step);

    // A popup opened while a step's popups stand: the player closes it again.
    void NoteOpened(const std::string& popup);
    bool OpenedByTour(const std::string& popup) const { return opened_.contains(popup); }
    // A visit made by other errands of the player (AccountRoundTrip): what opens is closed again.
    void BeginVisit() { visiting_ = true; }
    // The steps' popups are all closed again: what opens next is the game's.
    void EndVisit() {
        visiting_ = false;
        opened_.clear();
    }
    bool visiting() const { return visiting_; }

    // Steps never taken: their button never showed where they look.
    std::vector<const TourStep*> NeverTaken(const std::set<std::string>& met) const;

private:
    bool Wanted(const TourStep& step, const std::set<std::string>& met) const;

    std::set<const TourStep*> taken_;
    std::set<std::string> opened_;
    bool visiting_ = false;
};

}  // namespace Tavorin::Tessaro::Tools::Playthrough
