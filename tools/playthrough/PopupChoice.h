#pragma once
// The button a player presses on a popup, found among the buttons the popup shows and read by
// their labels as a player reads them (the object's name when a button shows no text). On a
// continue offer the player declines (its close button) unless asked to pay; elsewhere the
// player takes the way on (Play, Continue, Try Again, Claim, OK, a tap anywhere on a gift)
// and closes what offers none of those (a shop, an offer to buy).
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Button;
class GameObject;
}
namespace Tavorin::Tessaro::Main::View {
class PopupView;
}

namespace Tavorin::Tessaro::Tools::Playthrough {

struct ShownButton {
    Engine::Button* button = nullptr;
    std::string name;   // the button object's name
    std::string label;  // the text drawn on it, empty when none
    bool isClose = false;

    // "Play" or "CloseButton" when it shows no text.
    std::string Describe() const { return label.empty() ? name : "\"" + label + "\""; }
};

struct PopupChoice {
    // The first text drawn on the button or its children, empty when none.
    static std::string LabelOf(const Engine::GameObject& button);
    // The buttons the popup shows that take taps, in the popup's child order.
    static std::vector<ShownButton> ButtonsShown(const Main::View::PopupView& popup);
    // Whether the popup offers to keep a lost level going (more moves, time, a shuffle, a joker).
    static bool IsContinueOffer(const Main::View::PopupView& popup);
    // The button to press, or none when the popup shows no way on. With a tutorial step shown
    // over the popup, any button it leaves unblocked is a way on. A popup the player opened
    // only to look at it (`justLooking`) is closed through its close button when it has one.
    static std::optional<ShownButton> Choose(const Main::View::PopupView& popup, bool acceptContinueOffer,
                                             bool tutorialStepShown = false, bool justLooking = false);
};

}  // namespace Tavorin::Tessaro::Tools::Playthrough
