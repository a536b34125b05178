#pragma once
// The icons a tile can show: 0 to COUNT - 1, each with a picture and a count in the deal.
// The level file's loader and the dealer both refuse icons outside them, each with its own
// message, through these checks.
#include <string>

namespace Tavorin::Tessaro::Game::Model::Levels {

class IconNumbers {
public:
    static constexpr int COUNT = 42;
    static constexpr int LAST = COUNT - 1;

    static constexpr bool Contains(int iconNumber) { return iconNumber >= 0 && iconNumber < COUNT; }
    // Both ends lie within the icons (an empty range, min above max, too).
    static constexpr bool ContainsRange(int min, int max) { return Contains(min) && Contains(max); }
    // "0..41", as messages name the icons.
    static std::string RangeText() { return "0.." + std::to_string(LAST); }
};

}  // namespace Tavorin::Tessaro::Game::Model::Levels
