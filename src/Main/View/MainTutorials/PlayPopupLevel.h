#pragma once
// What the tutorials over the level-start popup ask of it: the popup, when it is open, and
// whether the level it offers is the map level their rule started them for (the player may
// have opened an earlier level while that one is current).
namespace Tavorin::Tessaro::Main::View::PlayPopup {
class PlayPopupView;
}

namespace Tavorin::Tessaro::Main::View::MainTutorials {

class PlayPopupLevel {
public:
    // The level-start popup while it is open; null otherwise.
    static PlayPopup::PlayPopupView* OpenPlayPopup();
    // The popup offers map level `number`.
    static bool Shows(const PlayPopup::PlayPopupView& popup, int number);
};

}  // namespace Tavorin::Tessaro::Main::View::MainTutorials
