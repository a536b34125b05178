#pragma once
// The level screen's central component and its front door: it holds the level being played,
// judges it when its last finishable task ends, keeps bomb mode, and continues, gives up,
// pauses or clears the level. The rest is done by parts it owns, one job each, reached through
// the members below: the start sequence (LevelStartSequence), the tile views (LevelTileViews),
// touches and taps (LevelTouchInput), the hint (LevelHintTimer), the input blocks
// (LevelInputBlocks), the finishable tasks (LevelTasks), the pause while popups are open
// (LevelPopupPause) and the end sequences (LevelEndSequences).
#include <array>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Event.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Scene/Vector.h"
#include "Game/Model/Levels/LevelEnums.h"
#include "Game/Model/Levels/LevelPlayer.h"
#include "Game/View/LevelHintTimer.h"
#include "Game/View/LevelInputBlocks.h"
#include "Game/View/LevelPopupPause.h"
#include "Game/View/LevelStartSequence.h"
#include "Game/View/LevelTasks.h"
#include "Game/View/LevelTileViews.h"
#include "Game/View/LevelTouchInput.h"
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

namespace Tavorin::Tessaro::Game::View::Tiles {
class TileView;
}

namespace Tavorin::Tessaro::Game::View {

class LevelEndSequences;

class LevelView final : public Shared::View::SingletonBaseView<LevelView> {
public:
    using Level = Model::Levels::Level;
    using Tile = Model::Tiles::Tile;

    static constexpr float CHECK_TIME_OVER_INTERVAL = 0.5f;
    static constexpr float VIRAL_SPAWN_TILES_HINT_INTERVAL = LevelHintTimer::VIRAL_SPAWN_TILES_HINT_INTERVAL;
    static constexpr float BUILD_UP_LAYER_DURATION = LevelStartSequence::BUILD_UP_LAYER_DURATION;
    static constexpr const char* TILE_TIP_TEMPLATE = LevelHintTimer::TILE_TIP_TEMPLATE;
    static constexpr const char* TILES_TEMPLATE_PREFIX = LevelTileViews::TILES_TEMPLATE_PREFIX;
    // Beside the level view, under the canvas it shares with the hud: the backgrounds, one
    // child per level group, named after it, of which the level's own is shown.
    struct Parts {
        static constexpr const char* BACKGROUNDS = "Backgrounds";
    };

    LevelView();
    ~LevelView() override;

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
    // One of them plays when a tile is flipped; the other when the board starts to build.
    std::vector<Engine::AudioClip> tileSelectedSounds;
    Engine::AudioClip startSound;

    // Starts the level's start sequence and returns; `coroutineOnLevelStart` (the start
    // effect of a power-up chosen before the level) runs near its end.
    void StartLevel(std::unique_ptr<Level> level, std::optional<Engine::Routine> coroutineOnLevelStart = std::nullopt);
    void SetVisible(bool visible);

    Level* level() const { return level_.get(); }
    bool levelRunning() const { return levelRunning_; }
    bool levelViewInitialized() const { return levelViewInitialized_; }
    bool isCurrentMapLevelNumberUncapped() const { return isCurrentMapLevelNumberUncapped_; }
    int layerOffset() const { return layerOffset_; }
    bool pausedDueToPopup() const { return popupPause_->pausedDueToPopup(); }
    Engine::Vector2 offset() const { return offset_; }
    int hintInterval() const { return hints_->hintInterval(); }
    double nextHintAt() const { return hints_->nextHintAt(); }
    const std::optional<std::array<Tile*, 2>>& hintPair() const { return hints_->hintPair(); }
    // The two hint markers, made on first use; null before.
    Engine::GameObject* hintView(int index) const { return hints_->hintView(index); }

    // --- the parts ---------------------------------------------------------------------------
    LevelTileViews& tileViews() const { return *tileViews_; }
    LevelTouchInput& touchInput() const { return *touchInput_; }
    LevelHintTimer& hints() const { return *hints_; }

    // --- tile views ------------------------------------------------------------------------
    // The tile's view, made from the template "Tiles/<class>" when missing; placed in both cases.
    Tiles::TileView& AddTileView(Tile& tile) { return tileViews_->Add(tile); }
    // A tile on the board gets its view; a removed tile loses the one it has. Null when it has none.
    Tiles::TileView* UpdateTileView(Tile& tile) { return tileViews_->Update(tile); }
    Tiles::TileView* GetTileViewAtPosition(int anchorX, int anchorY) const {
        return tileViews_->AtPosition(anchorX, anchorY);
    }
    // The level view's child of that name (a tile view), or null.
    Engine::GameObject* FindTileGameObject(const std::string& name) const;
    // Centres the bounding box of every tile position on the level view.
    void CalculatePositionsOffset();

    // --- touch, hint, sounds -------------------------------------------------------------------
    void ProcessTouchInput() { touchInput_->ProcessTouchInput(); }
    // True when the tap is consumed here: input blocked, a tutorial restriction, or bomb mode.
    bool HandleTileViewClick(Tiles::TileView& tileView) { return touchInput_->HandleTileViewClick(tileView); }
    void PlaySelectedSound();
    void ShowHint() { hints_->ShowHint(); }
    void ShowHintViews(bool show) { hints_->ShowHintViews(show); }
    void SetActiveTileNames(const std::vector<std::string>& tileNames) { touchInput_->SetActiveTileNames(tileNames); }
    void ResetActiveTileNames() { touchInput_->ResetActiveTileNames(); }
    const std::optional<std::set<std::string>>& activeTileNames() const { return touchInput_->activeTileNames(); }
    // Every remaining key tile drops its key once no lock is left (after a lock was removed).
    void MakeKeysDisappearIfRequired() { tileViews_->MakeKeysDisappearIfRequired(); }
    // Every remaining tile's view recomputes its blocked look on its next update.
    void ResetShowAsBlocked() { tileViews_->ResetShowAsBlocked(); }
    // Debug: solves the hint's pair as two taps would.
    void FakeSolve();

    // --- input blocking --------------------------------------------------------------------
    // The counter is above 0, or a timed level's time is over or a moves level has no moves
    // left (queued bonus moves counted) while bomb mode is off.
    bool inputBlocked() const;
    static bool InputBlockedBy(const Level* level, bool bombModeActive, int inputBlockedCounter,
                               int queuedBonusMovesCount) {
        return LevelInputBlocks::InputBlockedBy(level, bombModeActive, inputBlockedCounter, queuedBonusMovesCount);
    }
    void BlockInput() { inputBlocks_.BlockInput(); }
    // Below 0 the counter stays at 0 and "UnblockInput called without BlockInput first!" is
    // thrown: an unmatched unblock must never leave the next block without effect.
    void UnblockInput() { inputBlocks_.UnblockInput(); }
    int inputBlockedCounter() const { return inputBlocks_.inputBlockedCounter(); }
    // Changes whenever every outstanding block is dropped at once (clear, continue), so a
    // block taken before cannot be given back afterwards (see InputBlock).
    int inputBlockEpoch() const { return inputBlocks_.inputBlockEpoch(); }
    // Changes whenever a level is taken or cleared (see LevelHandle).
    int levelGeneration() const { return levelGeneration_; }
    // Gives back a block of that epoch; logs instead of throwing.
    void ReleaseInputBlock(int epoch) noexcept { inputBlocks_.ReleaseInputBlock(epoch); }

    // --- finishable tasks ------------------------------------------------------------------
    // See LevelTasks: clearing the level stops them with everything they await.
    void StartFinishableCoroutine(Engine::Routine coroutine, std::string name = "routine");
    void QueueFinishableCoroutine(Engine::Routine coroutine, std::string name = "routine");
    void StartPayOutCoroutine(Engine::Routine coroutine, std::string name);
    // Every running finishable task, pay-outs included.
    int runningCoroutinesCount() const { return tasks().runningCount(); }
    Shared::View::CoroutineQueueComponent& coroutineQueueComponent() const { return tasks().queue(); }
    LevelTasks& tasks() const;

    // --- bomb mode ---------------------------------------------------------------------------
    bool bombModeActive() const { return bombModeActive_; }
    void ActivateBombMode();
    void DeactivateBombMode();

    // --- the level's course ------------------------------------------------------------------
    // Puts the level in place (step 1 of the level start): fixes its energy cost and copies
    // what the screen reads of it. The previous level must have been cleared.
    void TakeLevel(std::unique_ptr<Level> level);
    void CheckTimeOver();
    // Runs the reshuffle as a finishable task.
    void Reshuffle();
    // Stops the level's tasks and routines, removes its views and the level, and resets
    // every per-level field.
    void ClearLevel();
    void Continue();
    void ContinueWithJokerBomb();
    // Gives up the running level; nothing once it has finished (its end sequence owns it).
    void GiveUp();
    // Opens the pause popup; nothing while input is blocked or once the level has finished.
    void Pause();
    // Queued for the map entry after an orb score was submitted.
    static Engine::Routine PlayOrbEventAddAnimationCo(int collectedOrbs, std::string orbEventMemberGroupId);
    // The energy the level costs, fixed when it was taken; null for levels of no group.
    Shared::Model::Currencies::LevelEnergyPayment* energyPayment() { return energyPayment_ ? &*energyPayment_ : nullptr; }

    // The level screen's log; its parts write to it too.
    static const Shared::Model::Log& log();

    // Event handlers, public for the hubs' subscriptions.
    void OnMove(Level& level, Model::Levels::MoveReason moveReason);
    void OnSelectedTileChanged(Level& level, Tile* tile);
    void OnUnsolvable(Level& level);
    void OnTileReplaced(Level& level, Tile& oldTile, Tile& newTile);
    void OnFinished(Level& level);
    void OnOpenPopup(Main::View::PopupView& popupView);
    void OnClosePopupFinished(Main::View::PopupView& popupView);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    friend class LevelEndSequences;
    friend class LevelStartSequence;
    friend class LevelTasks;

    Engine::Routine OnUnsolvableCo();
    Engine::Routine ReshuffleCo();
    // What no controller animates: single tiles nobody clears leave the board, and tiles that
    // left it pay their moves icon, clock or moves change, each once.
    void SettleUnanimatedEffects();
    void StartSingleTileSolvesIfAny();
    // The end of the last finishable task: settle the board and judge the level.
    void CheckFinishedWhenIdle();
    Engine::Routine OnMoveCo();
    Engine::Routine CheckTimeOverCo();
    void PayEnergyOnFirstMove();
    bool IsOwnLevel(const Level& level) const { return &level == level_.get(); }

    std::unique_ptr<Level> level_;
    std::optional<Shared::Model::Currencies::LevelEnergyPayment> energyPayment_;
    bool levelRunning_ = false;
    bool levelViewInitialized_ = false;
    // From taking the level to the end of its start sequence (the build-up, the banner, the
    // booster pair): a task that ends meanwhile leaves its finish check to the start's end.
    bool startRunning_ = false;
    bool finishCheckHeld_ = false;
    bool isCurrentMapLevelNumberUncapped_ = false;
    bool bombModeActive_ = false;
    int layerOffset_ = 0;
    Engine::Vector2 offset_;
    // Presentation draws (the floor tiles' idle stagger) stay off the shared generator, so the
    // deal and every rule drawing from it play the same with or without a screen.
    std::mt19937 presentationRandom_{20240611u};
    std::unique_ptr<LevelStartSequence> startSequence_;
    std::unique_ptr<LevelEndSequences> endSequences_;
    std::unique_ptr<LevelTileViews> tileViews_;
    std::unique_ptr<LevelTouchInput> touchInput_;
    std::unique_ptr<LevelHintTimer> hints_;
    std::unique_ptr<LevelPopupPause> popupPause_;
    LevelInputBlocks inputBlocks_{log()};
    Engine::Ref<LevelTasks> tasks_;
    std::unique_ptr<Model::Levels::LevelPlayer> levelPlayer_;
    // Counts the levels taken and cleared; a task remembers the one it was started for.
    int levelGeneration_ = 0;
    Engine::Ref<Engine::GameObject> canvasGameAndUiTransform_;
    Engine::Ref<Engine::GameObject> backgroundsTransform_;
    std::vector<Engine::Subscription> subscriptions_;
};

}  // namespace Tavorin::Tessaro::Game::View
