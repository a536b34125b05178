#pragma once
// The countdown of a timed level, in game seconds (LevelClock). Pauses nest: the first one
// freezes the remaining seconds, the last unpause runs the clock on from them. Level is a
// LevelTimer, so the timer's state and calls stay the level's own members.
namespace Tavorin::Tessaro::Game::Model::Levels {

class LevelTimer {
public:
    // Holds one pause for as long as it lives, so a return or a throw while paused cannot
    // leave the clock stopped. The pause it holds is released once, at the end of its scope.
    class Pause {
    public:
        explicit Pause(LevelTimer& timer);
        ~Pause();
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;

    private:
        LevelTimer& timer_;
    };

    virtual ~LevelTimer() = default;

    double timeOverAt = 0;              // game seconds; 0 until the first start
    double pausedRemaingSeconds = -1;   // frozen while paused, -1 while running
    int pausedCounter = 0;              // pauses in force; the clock runs only at 0

    int remainingSeconds() const;
    bool timeOver() const { return TimerTotalSeconds() > 0 && remainingSeconds() == 0; }
    void PauseTimer();
    void UnpauseTimer();
    void InitPausedRemainingSeconds(double seconds);
    void GiveTimeBonus(int seconds);

protected:
    LevelTimer() = default;
    LevelTimer(const LevelTimer&) = default;
    LevelTimer& operator=(const LevelTimer&) = default;

    // The level file's seconds (0 or less: untimed), and the seconds a start runs from.
    virtual int TimerTotalSeconds() const = 0;
    virtual int TimerStartingSeconds() const = 0;
};

}  // namespace Tavorin::Tessaro::Game::Model::Levels
