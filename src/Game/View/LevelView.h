#pragma once
// The level screen's central component: it holds the level being played, paces every effect
// on the board as a finishable task, blocks input while the board must not be touched, pauses
// the level while popups are open and turns the level's end into its sequence.
//
// Finishable tasks: every effect that must end before the level is judged runs through
// StartFinishableCoroutine (at once) or QueueFinishableCoroutine (one after another); the end
// of the last one runs the level's finish check. Tasks belong to the level they were started
// for: clearing the level stops them, and one that ends afterwards counts for nothing.
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Ref.h"
#include "Game/Model/Levels/LevelEnums.h"
#include "Shared/Model/Currencies/LevelEnergyPayment.h"
#include "Shared/Model/Log.h"
#include "Shared/View/CoroutineQueueComponent.h"
#include "Shared/View/SingletonBaseView.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
}

namespace Tavorin::Tessaro::Game::Model::Tiles {
class Tile;
}

namespace Tavorin::Tessaro::Main::View {
class PopupView;
}

namespace Tavorin::Tessaro::Game::View {

class LevelView final : public Shared::View::SingletonBaseView<LevelView> {
public:
    using Level = Model::Levels::Level;
    using Tile = Model::Tiles::Tile;

    static constexpr float CHECK_TIME_OVER_INTERVAL = 0.5f;

    // Board geometry in board units (a cell is half a tile).
    int tileWidth = 96;
    int tileHeight = 116;
    int layerShiftX = -9;
    int layerShiftY = -10;
    // Tile views apply their deferred updates only while set.
    bool performTileViewUpdate = true;
    // Tile views dim tiles that are not free only while set; set at every level start.
    bool dimBlockedTiles = true;
    // Set by tutorials: the hint shows these tiles, and the hint timer ignores what holds it.
    std::optional<std::vector<Tile*>> manualHintTiles;
    // Set by tutorials: the tiles the level's first booster pair replaces.
    std::optional<std::vector<Tile*>> manualInitialBoosterTargetTiles;
    // Bonus moves on their way to the moves counter.
    int queuedBonusMovesCount = 0;

    Level* level() const { return level_.get(); }
    bool levelRunning() const { return levelRunning_; }
    bool levelViewInitialized() const { return levelViewInitialized_; }
    bool isCurrentMapLevelNumberUncapped() const { return isCurrentMapLevelNumberUncapped_; }
    int layerOffset() const { return layerOffset_; }
    bool pausedDueToPopup() const { return pausedDueToPopup_; }

    // --- input blocking --------------------------------------------------------------------
    // The counter is above 0, or a timed level's time is over or a moves level has no moves
    // left (queued bonus moves counted) while bomb mode is off.
    bool inputBlocked() const;
    static bool InputBlockedBy(const Level* level, bool bombModeActive, int inputBlockedCounter,
                               int queuedBonusMovesCount);
    void BlockInput();
    // Below 0 the counter stays at 0 and "UnblockInput called without BlockInput first!" is
    // thrown: an unmatched unblock must never leave the next block without effect.
    void UnblockInput();
    int inputBlockedCounter() const { return inputBlockedCounter_; }
    // Changes whenever every outstanding block is dropped at once (clear, continue), so a
    // block taken before cannot be given back afterwards (see InputBlock).
    int inputBlockEpoch() const { return inputBlockEpoch_; }
    // Gives back a block of that epoch; logs instead of throwing.
    void ReleaseInputBlock(int epoch) noexcept;

    // --- finishable tasks ------------------------------------------------------------------
    void StartFinishableCoroutine(Engine::Routine coroutine, std::string name = "routine");
    void QueueFinishableCoroutine(Engine::Routine coroutine, std::string name = "routine");
    int runningCoroutinesCount() const { return runningCoroutinesCount_; }
    Shared::View::CoroutineQueueComponent& coroutineQueueComponent() const;

    // --- bomb mode ---------------------------------------------------------------------------
    bool bombModeActive() const { return bombModeActive_; }
    void ActivateBombMode();
    void DeactivateBombMode();

    // --- the level's course ------------------------------------------------------------------
    // Puts the level in place (step 1 of the level start): fixes its energy cost and copies
    // what the screen reads of it. The previous level must have been cleared.
    void TakeLevel(std::unique_ptr<Level> level);
    void CheckTimeOver();
    // Stops the level's tasks and routines, removes its views and the level, and resets
    // every per-level field.
    void ClearLevel();
    void Continue();
    // The energy the level costs, fixed when it was taken; null for levels of no group.
    const Shared::Model::Currencies::LevelEnergyPayment* energyPayment() const {
        return energyPayment_ ? &*energyPayment_ : nullptr;
    }

    // Event handlers, public for the hubs' subscriptions.
    void OnMove(Level& level, Model::Levels::MoveReason moveReason);
    void OnFinished(Level& level);
    void OnOpenPopup(Main::View::PopupView& popupView);
    void OnClosePopupFinished(Main::View::PopupView& popupView);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine StartFinishableCoroutineCo(Engine::Routine coroutine, std::string name, int levelGeneration);
    Engine::Routine OnMoveCo();
    Engine::Routine CheckTimeOverCo();
    void PayEnergyOnFirstMove();
    void EndPopupPause();
    bool IsOwnLevel(const Level& level) const { return &level == level_.get(); }

    static const Shared::Model::Log& log();

    std::unique_ptr<Level> level_;
    std::optional<Shared::Model::Currencies::LevelEnergyPayment> energyPayment_;
    bool levelRunning_ = false;
    bool levelViewInitialized_ = false;
    bool isCurrentMapLevelNumberUncapped_ = false;
    bool bombModeActive_ = false;
    bool pausedDueToPopup_ = false;
    int layerOffset_ = 0;
    int inputBlockedCounter_ = 0;
    int inputBlockEpoch_ = 0;
    int runningCoroutinesCount_ = 0;
    // Counts the levels taken and cleared; a task remembers the one it was started for.
    int levelGeneration_ = 0;
    std::vector<Engine::RoutineHandle> levelRoutines_;
    Engine::Ref<Shared::View::CoroutineQueueComponent> coroutineQueueComponent_;
    Engine::Ref<Engine::GameObject> canvasGameAndUiTransform_;
    Engine::Ref<Engine::GameObject> backgroundsTransform_;
    std::vector<Engine::Subscription> subscriptions_;
};

}  // namespace Tavorin::Tessaro::Game::View
