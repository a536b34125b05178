#pragma once
// The names of the level-event map's animator states: the fox's walks between the start (0),
// the 8 level buttons and the finish (9), its detours by the gifts after levels 3, 6 and 8, its
// runs back to the start, the intro and the finish.
#include <string>

namespace Tavorin::Tessaro::Main::View::LevelEventMapPopup {

struct LevelEventMapStates {
    static constexpr const char* INTRO = "LevelEvent01Intro";
    static constexpr const char* FINISH = "LevelEvent01Finish";
    static constexpr const char* FOX_JUMP = "FoxCharacterSide_Jump";

    // From level n - 1 to level n (from the start for n = 1).
    static std::string Walk(int n) { return "LevelEvent" + std::to_string(n - 1) + "-" + std::to_string(n); }
    // From level n - 1 to the gift before level n.
    static std::string ToGift(int n) { return "LevelEvent" + std::to_string(n - 1) + "-Gift"; }
    // From the gift before level n on to level n.
    static std::string FromGift(int n) { return "LevelEventGift-" + std::to_string(n); }
    // From level n back to the start.
    static std::string Back(int n) { return "LevelEvent" + std::to_string(n) + "-0"; }
};

}  // namespace Tavorin::Tessaro::Main::View::LevelEventMapPopup
