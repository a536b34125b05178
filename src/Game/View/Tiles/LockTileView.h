#pragma once
// A lock opened by keys: the pet ("Icon") sits on it, a count badge "Remaining1" to
// "Remaining8" shows the keys still needed, "Blocked" veils it while it is not free, and
// "Solved" shows the open lock once the last key has arrived.
#include <map>

#include "Game/View/Tiles/TileView.h"

namespace Tavorin::Tessaro::Game::View::Tiles {

class LockTileView : public TileView {
public:
    // The count badges are REMAINING followed by the count, "Remaining1" up to the most keys.
    struct Parts {
        static constexpr const char* PET_ICON = "Icon";
        static constexpr const char* BLOCKED = "Blocked";
        static constexpr const char* SOLVED = "Solved";
        static constexpr const char* REMAINING = "Remaining";
    };
    static constexpr float SOLVE_EFFECT_DURATION = 2;
    static constexpr float IDLE_DELAY_MAX = 2;
    static constexpr float PET_FLIGHT_DURATION = 1;

    void Initialize(LevelView& levelView, Tile& tile) override;
    void PerformUpdate() override;
    void PerformSolved(Tile* causer) override;
    // Always "Cannot select blocking tile!": a lock is never free.
    std::string GetBlockedHint() const override;
    // Shows the state child of that name and hides the others; empty hides all.
    void ShowState(const std::string& stateName);
    // The state child shown, or empty.
    std::string shownState() const;
    bool destroying() const { return destroying_; }
    Engine::GameObject* blockedChild() const { return blockedChild_.Get(); }
    Engine::GameObject* solvedChild() const { return solvedChild_.Get(); }

protected:
    void Awake() override;

private:
    void UpdateState();
    void LetPetFlyOff();
    Engine::Routine IdleCo(float delay);
    Engine::Routine RemoveLockCo();

    bool destroying_ = false;
    int previousRequiredSolveCount_ = 0;
    bool wasAccessible_ = false;
    Engine::Ref<Engine::GameObject> petIconChild_;
    std::map<std::string, Engine::Ref<Engine::GameObject>> statesByName_;
    Engine::Ref<Engine::GameObject> blockedChild_;
    Engine::Ref<Engine::GameObject> solvedChild_;
};

}  // namespace Tavorin::Tessaro::Game::View::Tiles
