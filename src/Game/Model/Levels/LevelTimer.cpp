/*
 * Counts a timed level down by holding either an end time on LevelClock or, during a pause, a
 * number of seconds left. Pausing and unpausing convert one into the other, so time spent paused
 * costs the player nothing.
 */
#include "Game/Model/Levels/LevelTimer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelClock.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
namespace {

// The timer's lines keep the level's tag.
const Shared::Model::Log& log() { return Shared::Model::Log::Of<Level>(); }

}  // namespace

LevelTimer::Pause::Pause(LevelTimer& timer) : timer_(timer) { timer_.PauseTimer(); }

LevelTimer::Pause::~Pause() {
    try {
        timer_.UnpauseTimer();
    } catch (const std::exception& e) {
        // Someone released this pause by hand: the count is already wrong, and a throw out
        // of a destructor would end the game.
        log().Exception(e);
    }
}

int LevelTimer::remainingSeconds() const {
    if (pausedRemaingSeconds >= 0) return static_cast<int>(pausedRemaingSeconds);
    // A frozen value has already won above; -1 marks an untimed level, and an end time of 0 means
    // the first start is still to come.
    if (TimerTotalSeconds() < 1) return -1;
    if (timeOverAt == 0) return TimerStartingSeconds();
    // Halves go to the even neighbour.
    const double left = std::nearbyint(timeOverAt - LevelClock::Now());
    // Past the end time the difference is negative; clamping keeps the result at 0, which timeOver
    // tests for.
    return std::max(0, static_cast<int>(left));
}

void LevelTimer::PauseTimer() {
    // A nested pause must not freeze again: remainingSeconds returns an int, so 12.5 set through
    // InitPausedRemainingSeconds would drop to 12.
    if (pausedCounter == 0) pausedRemaingSeconds = remainingSeconds();
    ++pausedCounter;
    log().Debug("PauseTimer count: " + std::to_string(pausedCounter));
}

void LevelTimer::UnpauseTimer() {
    if (pausedCounter == 0) throw std::logic_error("UnpauseTimer without PauseTimer");
    --pausedCounter;
    log().Debug("UnpauseTimer count: " + std::to_string(pausedCounter));
    if (pausedCounter == 0) {
        // With 30 seconds frozen and the clock at 500, the new end is 530.
        timeOverAt = LevelClock::Now() + pausedRemaingSeconds;
        pausedRemaingSeconds = -1;
    }
}

void LevelTimer::InitPausedRemainingSeconds(double seconds) {
    if (seconds < 0) throw std::invalid_argument("Cannot be negative: " + std::to_string(seconds));
    if (pausedCounter == 0) throw std::logic_error("Not paused!");
    pausedRemaingSeconds = seconds;
}

void LevelTimer::GiveTimeBonus(int seconds) {
    if (pausedRemaingSeconds >= 0) {
        pausedRemaingSeconds += seconds;
    } else {
        timeOverAt += seconds;
    }
}

}  // namespace Tavorin::Tessaro::Game::Model::Levels
