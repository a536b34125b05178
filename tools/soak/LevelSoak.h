#pragma once
// A random-tap soak of one level through the level screen, headless. See README.md.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Engine/Scene/Vector.h"
#include "Game/Model/Levels/LevelEnums.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
}
namespace Tavorin::Tessaro::Game::View {
class LevelView;
}

namespace Tavorin::Tessaro::Tools::Soak {

struct SoakResult {
    std::string level;  // "Map/4"
    std::optional<Game::Model::Levels::FinishReason> finishReason;
    int frames = 0;
    int taps = 0;
    std::vector<std::string> problems;  // empty: passed

    bool passed() const { return problems.empty(); }
    // "Map/4: Success after 812 frames, 95 taps" or the first problem.
    std::string Describe() const;
};

class LevelSoak {
public:
    static constexpr int DEFAULT_FRAME_CAP = 40000;
    static constexpr int TAP_INTERVAL_FRAMES = 4;
    static constexpr float TIME_SCALE = 3;

    explicit LevelSoak(std::uint32_t seed) : random_(seed) {}

    // Plays the level until it has ended and its end sequence has run, or the cap is reached.
    SoakResult Run(const std::string& group, int number, int frameCap = DEFAULT_FRAME_CAP);

    // Every level of the catalogue, group by group.
    static std::vector<std::pair<std::string, int>> AllLevels();

private:
    // Where the next tap lands, in screen pixels.
    Engine::Vector2 NextTap(const Game::View::LevelView& view, const Game::Model::Levels::Level& level);

    std::mt19937 random_;
};

}  // namespace Tavorin::Tessaro::Tools::Soak
