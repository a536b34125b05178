#pragma once
// A level goal: the level is won when every goal is reached. Each goal recounts what is
// left after every change of the board and publishes its remaining count.
#include <string>

#include "Engine/Core/Event.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
}

namespace Tavorin::Tessaro::Game::Model::Goals {

class Goal {
public:
    virtual ~Goal() = default;
    Goal(const Goal&) = delete;
    Goal& operator=(const Goal&) = delete;

    Engine::Event<Goal&> OnRemainingCountChanged;
    // From the level file; -1 = the goal counts its requirement itself.
    int requiredCount = 0;

    int remainingCount() const { return remainingCount_; }
    // Raises OnRemainingCountChanged only when the value changes.
    void SetRemainingCount(int value);
    // True once nothing is left; logs "Goal <class> reached" each time it answers true.
    bool reached() const;

    virtual std::string name() const;
    // Called once by the loader after the level is validated, before the first Update.
    virtual void Initialize(Levels::Level& /*level*/) {}
    virtual void Update(Levels::Level& level) = 0;

protected:
    Goal() = default;

private:
    int remainingCount_ = -1;  // -1 until the first count
};

}  // namespace Tavorin::Tessaro::Game::Model::Goals
