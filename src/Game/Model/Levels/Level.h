#pragma once
// One level's board and play state: its layers and tiles, the tile sets recomputed after
// every change, the selection, moves, timer, goals and the finish state.
//
// A level owns every tile and add-on it ever made (an arena): replaced tiles, original
// tiles of single tiles, ghosts and previews stay valid until the level goes, so views and
// controllers may keep plain pointers to them for the level's lifetime.
#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "Engine/Core/DateTime.h"
#include "Game/Model/Boosters/BoosterName.h"
#include "Game/Model/Levels/IconNumbers.h"
#include "Game/Model/Levels/LevelEnums.h"
#include "Game/Model/Levels/LevelTileSets.h"
#include "Game/Model/Levels/LevelTimer.h"
#include "Game/Model/Levels/TileKindCensus.h"
#include "Game/Model/Levels/TileSet.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {
class Tile;
class PairTile;
class FloorTile;
class LockTile;
class SingleTile;
class ViralSpawnTile;
}  // namespace Tavorin::Tessaro::Game::Model::Tiles

namespace Tavorin::Tessaro::Game::Model::AddOns {
class AddOn;
}

namespace Tavorin::Tessaro::Game::Model::Goals {
class Goal;
}

namespace Tavorin::Tessaro::Game::Model::Boosters {
class Booster;
}

namespace Tavorin::Tessaro::Shared::Model::Areas {
class AreaConfig;
}

namespace Tavorin::Tessaro::Game::Model::Levels {

class Layer;
class LevelHint;
class BoosterTilesSpawner;
class LevelContext;
class LevelInitializer;
class LevelProgress;

class Level : public LevelTimer {
public:
    using Mode = Levels::Mode;
    using FinishReason = Levels::FinishReason;
    using MoveReason = Levels::MoveReason;
    using LevelGroupType = Levels::LevelGroupType;

    static constexpr int ICON_NUMBERS_COUNT = IconNumbers::COUNT;
    static constexpr int WIDTH = 7;
    static constexpr int HEIGHT = 8;
    static constexpr int OVERSCAN = 3;
    static constexpr int TILE_SIZE = 2;
    // What a level file leaves out.
    static constexpr int DEFAULT_ICONS_COUNT = 25;
    static constexpr int DEFAULT_BOMBS_PERCENT = 5;
    static constexpr int DEFAULT_ICON_SHUFFLE_INTERVAL = 5;
    static constexpr int DEFAULT_FLOOR_TILES_SPAWN_INTERVAL = 7;

    // Reads the level from `levelJsonText`, or from its file in the context's catalogue when
    // none is given. A broken level throws LevelFileError; no half-built level is ever
    // returned. Without a context the level reads the game's own models (GameLevelContext).
    Level(std::string levelGroup, int number, std::optional<std::string> levelJsonText = std::nullopt,
          std::shared_ptr<const LevelContext> context = nullptr);
    ~Level() override;
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    // Settings of the level file.
    std::string levelGroup;
    int number = 0;
    std::string name;
    std::string comment;
    bool hard = false;
    Engine::DateTime modifiedAt{};
    Boosters::BoosterName boosterName = Boosters::BoosterName::None;
    int boosterLevel = 1;  // used on level-event levels
    int iconsCount = DEFAULT_ICONS_COUNT;
    int minIconNumber = 0;
    int maxIconNumber = ICON_NUMBERS_COUNT - 1;
    int keysCount = 0;
    int totalMovesCount = 0;  // 0 or less: no moves limit
    int totalSeconds = 0;     // 0 or less: untimed
    int bombsPercent = DEFAULT_BOMBS_PERCENT;
    int viralSpawnTilesPercent = 0;
    int iconShuffleIntervalStart = DEFAULT_ICON_SHUFFLE_INTERVAL;
    int iconShuffleIntervalEnd = DEFAULT_ICON_SHUFFLE_INTERVAL;
    int bottomShuffleCount = 0;
    int floorTilesSpawnInterval = DEFAULT_FLOOR_TILES_SPAWN_INTERVAL;
    // Boosters whose tiles the file places itself.
    std::set<Boosters::BoosterName> forcedBoosterNames;

    // Play state.
    int movesCount = 0;
    int bonusMovesCount = 0;
    bool collectingOrbs = false;
    int collectedOrbs = 0;
    int initialRemainingTilesCount = 0;
    int runningSingleTileSolves = 0;
    int reshufflesCount = 0;
    int floorTilesRevealedCount = 0;
    int solvedTilesCount = 0;
    int remainingLockTilesCount = 0;
    int receivingLockTilesCount = 0;
    bool hasLockTiles = false;
    bool finished = false;
    FinishReason finishReason = FinishReason::Success;
    std::optional<std::array<Tiles::PairTile*, 2>> lastSolvedPairTiles;  // selected tile first

    // The tile sets, recomputed by Validate whenever a layer was invalid (LevelTileSets).
    const std::vector<Tiles::Tile*>& accessibleTiles() const { return tileSets_.accessibleTiles(); }
    const std::vector<Tiles::PairTile*>& accessiblePairTiles() const { return tileSets_.accessiblePairTiles(); }
    const std::vector<Tiles::Tile*>& solvableTiles() const { return tileSets_.solvableTiles(); }
    const std::vector<Tiles::Tile*>& removedTiles() const { return tileSets_.removedTiles(); }
    const std::vector<Tiles::Tile*>& remainingTiles() const { return tileSets_.remainingTiles(); }
    const TileSet<>& allTiles() const { return allTiles_; }
    const TileSet<Tiles::FloorTile>& allFloorTiles() const { return tileSets_.allFloorTiles(); }
    // Whether any tile of the level, removed or not, is of kind T (TileKindCensus).
    template <typename T>
    bool HoldsTileKind() const {
        return tileKindCensus_.Holds<T>(allTiles_);
    }
    // Whether any tile of the level, removed or not, carries an add-on of kind T now.
    template <typename T>
    bool CarriesAddOnKind() const {
        return tileKindCensus_.HoldsAddOn<T>(allTiles_);
    }
    std::vector<Tiles::SingleTile*> remainingSingleTiles() const;
    std::vector<Tiles::ViralSpawnTile*> remainingViralSpawnTiles() const;
    int accessiblePairsCount() const;

    // Tiles: the level keeps every tile it adopts until it goes.
    Tiles::Tile* Adopt(std::unique_ptr<Tiles::Tile> tile);
    template <typename T>
    T* Adopt(std::unique_ptr<T> tile) {
        T* raw = tile.get();
        Adopt(std::unique_ptr<Tiles::Tile>(std::move(tile)));
        return raw;
    }
    // Puts an adopted tile into the level's tile set (the loader and spawners call it).
    void AddTile(Tiles::Tile& tile) { allTiles_.Add(&tile); }
    void RemoveTile(Tiles::Tile& tile) { allTiles_.Remove(&tile); }
    // Keeps a detached add-on alive for the level's lifetime.
    void RetireAddOn(std::unique_ptr<AddOns::AddOn> addOn);

    // Geometry.
    const std::vector<std::unique_ptr<Layer>>& layers() const { return layers_; }
    int layerCount() const { return static_cast<int>(layers_.size()); }
    Layer* GetLayer(int index) const;
    Layer& AddLayer();
    Tiles::Tile* GetTileAtPosition(int x, int y) const;
    Layer& GetFirstEmptyLayer();
    void FallDown();
    // Notes on every layer where no tile can fall that a fall pass would drop nothing there.
    void NoteSettledLayers();

    void Validate(bool force = false);
    // The dealer's simulated play validates after every pair it takes but only looks at the
    // remaining and free tiles; while deferred, validation leaves the solvable and floor tile
    // sets out, and ending the deferral works them out once if a validation left them out.
    void DeferDerivedTileSets(bool deferred);
    void Reset();
    void ReplaceTile(Tiles::Tile& oldTile, Tiles::Tile& newTile, bool triggerEvent);
    int GetNextPartnerId() { return currentPartnerId_++; }

    // Goals (filled by the loader).
    std::vector<std::unique_ptr<Goals::Goal>> goals;

    // Selection and moves.
    Tiles::Tile* selectedTile() const { return selectedTile_; }
    void SetSelectedTile(Tiles::Tile* tile);
    void ClearSelectedTile() { SetSelectedTile(nullptr); }
    void ValidateSelectedTile();
    void TilesSolved(MoveReason moveReason);
    void PerformMove(MoveReason moveReason);
    void ConvertToStandardTiles();
    bool SolveSingleTiles();
    void UpdateGoals();
    void CheckFinished(FinishCheck check = FinishCheck::Full);
    // Tiles remain and none of them is free: only a reshuffle (or the end) goes on from here.
    bool stuck() const { return solvableTiles().empty() && !remainingTiles().empty(); }
    void TriggerFinished(FinishReason reason);
    Tiles::LockTile* QueueSolveClosestLock(const Tiles::Tile& causer);
    // A key queued for that lock arrives: the lock takes its hit (none once it has gone) and
    // the board settles.
    void DeliverKey(Tiles::LockTile& lock, Tiles::Tile& key);

    // A key tile that turned into a standard tile still counts for the key goal when it
    // goes, so a cleared board always reaches the goal.
    void MarkConvertedKeyTile(const Tiles::Tile& tile) { convertedKeyTiles_.insert(&tile); }
    bool IsConvertedKeyTile(const Tiles::Tile& tile) const { return convertedKeyTiles_.contains(&tile); }

    // Timer (LevelTimer): after a finish, play goes on with the pause of the finish released.
    void Continue();
    void ContinueWithMoves(int count);

    // Run once by the level screen before the tile views are built.
    void Initialize();

    // What the level reads of the player's world.
    const LevelContext& context() const { return *context_; }
    LevelHint& levelHint() const { return *levelHint_; }
    // The level's dealer, made by Initialize; it also hands out icons during play.
    LevelInitializer& levelInitializer() const;
    // Made by Initialize; it keeps count of the booster pairs of this level.
    BoosterTilesSpawner& boosterTilesSpawner() const;

    // Derived properties.
    LevelGroupType levelGroupType() const;
    Mode mode() const;
    LevelProgress* levelProgress() const;
    int remainingMovesCount() const;
    bool supportsBoosters() const;
    std::string areaTrackingName() const;
    std::string levelTrackingName() const;
    bool wouldLoseLevelEventEnergy() const;
    bool wouldLoseEnergy() const;
    // The player's booster of this level, or null when the level names none.
    Boosters::Booster* booster() const;
    int userBoosterLevel() const;
    const Shared::Model::Areas::AreaConfig& areaConfig() const;
    // Seconds before a hint shows; two thirds of the area's on a timed level.
    int hintInterval() const;
    bool isCurrentMapLevelNumberUncapped() const;
    bool isCurrentMapLevelNumberCapped() const;
    std::string friendlyName() const;
    bool wouldLoseGoldenPin() const;
    bool wouldLoseOrbs() const;

private:
    // Works the tile sets out after a validation; null `touched`: a layer was worked out whole.
    void UpdateTileSets(const std::vector<Tiles::Tile*>* touched);
    // The starting seconds: the stored ones for a map level, else the file's.
    int TimerStartingSeconds() const override;
    int TimerTotalSeconds() const override { return totalSeconds; }
    int MovesBudget() const;

    std::shared_ptr<const LevelContext> context_;

    std::vector<std::unique_ptr<Tiles::Tile>> tileArena_;
    std::vector<std::unique_ptr<AddOns::AddOn>> retiredAddOns_;
    std::vector<std::unique_ptr<Layer>> layers_;
    TileSet<> allTiles_;
    LevelTileSets tileSets_;
    std::unordered_set<const Tiles::Tile*> convertedKeyTiles_;
    Tiles::Tile* selectedTile_ = nullptr;
    int currentPartnerId_ = 0;
    std::unique_ptr<LevelHint> levelHint_;
    std::unique_ptr<LevelInitializer> levelInitializer_;
    std::unique_ptr<BoosterTilesSpawner> boosterTilesSpawner_;

    std::vector<Tiles::Tile*> touchedTiles_;  // scratch of Validate
    mutable TileKindCensus tileKindCensus_;
};

}  // namespace Tavorin::Tessaro::Game::Model::Levels
