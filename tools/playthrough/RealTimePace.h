#pragma once
// The game's clock is the player's own and runs as fast as the frames do, but answers from a
// real network come in real time: a wait the game counts in its own seconds (a connect popup's
// time-out) would run out long before them on a fast or a slow machine alike. While such
// answers are awaited a frame lasts at least its real share of a second, as on a phone, where
// the display paces the frames; otherwise the frames run as fast as they can.
#include <chrono>
#include <optional>

namespace Tavorin::Tessaro::Tools::Playthrough {

class RealTimePace {
public:
    using Time = std::chrono::steady_clock::time_point;

    explicit RealTimePace(std::chrono::nanoseconds frame) : frame_(frame) {}

    // How long to hold back the frame about to start at `now`: what is left of the previous
    // frame's real share while answers were awaited across both; zero otherwise.
    std::chrono::nanoseconds HoldBeforeFrame(bool awaitingAnswers, Time now);

private:
    std::chrono::nanoseconds frame_;
    // When the last frame began that awaited answers; none while nothing is awaited.
    std::optional<Time> lastFrameStart_;
};

}  // namespace Tavorin::Tessaro::Tools::Playthrough
