#pragma once
// The level's dealer. It turns a freshly loaded board into a playable deal by playing the
// board itself: it takes tiles that are free now, gives each pair the same icon and marks
// the pair removed, so the tiles below and beside become free, until nothing is free. Every
// pair formed that way can be taken in that order, so the deal can be cleared unless tiles
// were left over. It then swaps some hidden icons to make the deal harder to read, and every
// reshuffle deals the remaining tiles the same way. During play it hands out least-used
// icons for tiles made on the fly.
//
// Every random draw goes through the shared generator, so a seed fixes a deal.
#include <array>
#include <set>
#include <string>
#include <vector>

#include "Game/Model/Levels/IconNumbers.h"
#include "Game/Model/Levels/IconShuffles.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {
class Tile;
class IconTile;
class SingleTile;
class MultiBlockingTile;
class LockTile;
}  // namespace Tavorin::Tessaro::Game::Model::Tiles

namespace Tavorin::Tessaro::Game::Model::Levels {

class Level;

class LevelInitializer {
public:
    static constexpr int MAX_TRIES = 10;

    explicit LevelInitializer(Level& level);

    // The whole deal, once per level.
    void Initialize();
    // Deals the remaining tiles again (the reshuffle's re-deal); returns how many tiles the
    // last try left over, 0 when the simulated play cleared the board.
    int ReInitialize(bool makeTilesCountEven, bool allowVisibleChanges);
    // The same re-deal a pass at a time: StartReInitialize, then ReInitializePass until it
    // returns true; reInitializeLeftOver() then holds what ReInitialize returns.
    void StartReInitialize();
    bool ReInitializePass(bool makeTilesCountEven, bool allowVisibleChanges);
    int reInitializeLeftOver() const { return reInitializeLeftOver_; }
    // The desired icon, or for -1 the least-used icon of the level's set; either is counted.
    // -1 when the level has no icons to give.
    int GetTileIconNumber(int desiredIconNumber);
    int GetNextPartnerId();

    // Icon shuffles of the deal (IconShuffles).
    std::vector<Tiles::IconTile*> GetValidIconTiles(bool coveredOnly) const { return iconShuffles_.GetValidIconTiles(coveredOnly); }
    void ShuffleIconsRandomly(bool coveredOnly) { iconShuffles_.ShuffleIconsRandomly(coveredOnly); }
    bool SwapIcons(Tiles::IconTile& tile1, Tiles::IconTile& tile2, bool allowTowers) {
        return iconShuffles_.SwapIcons(tile1, tile2, allowTowers);
    }
    bool IsIconAbove(const Tiles::IconTile& tile, int iconNumber) const { return iconShuffles_.IsIconAbove(tile, iconNumber); }
    // How deeply the tile is buried: 0 on the top layer, 1 with nothing on it, plus one for
    // every tile stacked above.
    int CountTilesAbove(const Tiles::Tile& tile) const { return iconShuffles_.CountTilesAbove(tile); }
    void ShuffleBottom() { iconShuffles_.ShuffleBottom(); }

    // Counts the board's solves per icon again from the icons the tiles show now (after a
    // reshuffle put back an earlier try).
    void InitializeIconNumberCounts();

    const std::array<int, IconNumbers::COUNT>& iconNumberCounts() const { return iconNumberCounts_; }
    const std::vector<int>& iconNumbers() const { return iconNumbers_; }
    int viralSpawnPairsToSpawnCount() const { return viralSpawnPairsToSpawnCount_; }
    int viralSpawnPairsSpawnedCount() const { return viralSpawnPairsSpawnedCount_; }
    float spawnViralSpawnInterval() const { return spawnViralSpawnInterval_; }
    float nextViralSpawnPairAtRemainingTilesCount() const { return nextViralSpawnPairAtRemainingTilesCount_; }
    int keyTilesToPlaceCount() const { return keyTilesToPlaceCount_; }
    // Tiles the deal of Initialize left over (0 when its simulated play cleared the board).
    int uninitializedCount() const { return uninitializedCount_; }
    // The order in which the last pass of the simulated play took the tiles: each step is a
    // pair, or one tile that needed no partner (a single tile or a hit on a blocker).
    const std::vector<std::vector<Tiles::Tile*>>& lastPassOrder() const { return lastPassOrder_; }

private:
    void ComputeSpawnCounts();
    void UpdateLevelProgress();
    void ComputeKeyTilesToPlaceCount();
    void InitializeIconNumbers();
    void InitializeMultiTiles();
    int GetMultiTileIconNumber();
    int InitializeTiles(bool makeTilesCountEven, bool allowVisibleChanges);
    void CollectPassTiles();
    bool InitializeSingleTiles();
    bool InitializeViralSpawnPair();
    void InitializeViralSpawnPairInTiles(std::vector<Tiles::Tile*> accessibleStandardTiles);
    bool InitializeOneAccessibleTile(bool allowVisibleChanges);
    template <typename T>
    bool InitializeAccessiblePairOf();
    bool InitializeBlocker();
    bool InitializeIconTiles(const std::vector<Tiles::IconTile*>& iconTiles,
                             const std::vector<Tiles::IconTile*>& iconTileCandidates, bool forceIconOverride);
    void PairTiles(Tiles::Tile& first, Tiles::Tile& second);
    // Books one solve; a tile whose solves are all booked leaves the board (true).
    bool Book(Tiles::Tile& tile);
    void InitializedTile(Tiles::Tile& tile);
    void SpawnKeyTiles();
    template <typename From>
    void ReplaceTiles(const std::string& toTypeName, int count, bool keepAddOn);
    void InitializeFloorTiles();
    void LogList(const std::string& title, const std::vector<Tiles::Tile*>& tiles) const;
    void SetIcon(Tiles::IconTile& tile, int iconNumber);

    Level& level_;
    IconShuffles iconShuffles_;
    int viralSpawnPairsToSpawnCount_ = 3;
    int viralSpawnPairsSpawnedCount_ = 0;
    float spawnViralSpawnInterval_ = 0;
    float nextViralSpawnPairAtRemainingTilesCount_ = 0;
    std::set<int> multiTileIconNumbers_;
    int keyTilesToPlaceCount_ = 0;
    int uninitializedCount_ = 0;
    std::array<int, IconNumbers::COUNT> iconNumberCounts_{};
    std::vector<int> iconNumbers_;
    // Tiles solved at the end of a re-deal try (only when the tile count is made even).
    std::vector<Tiles::Tile*> tilesToSolve_;
    std::vector<std::vector<Tiles::Tile*>> lastPassOrder_;
    // The re-deal under way: passes made, and the tiles the last one left over.
    int reInitializePasses_ = 0;
    int reInitializeLeftOver_ = 0;

    // The single, multi-blocking and lock tiles at the start of the current pass, in the
    // board's order.
    std::vector<Tiles::SingleTile*> passSingleTiles_;
    std::vector<Tiles::MultiBlockingTile*> passMultiBlockingTiles_;
    std::vector<Tiles::LockTile*> passLockTiles_;
    // Tiles the current pass made (the viral spawn pairs), in the order made.
    std::vector<Tiles::Tile*> tilesCreated_;
    // Working lists of the steps, kept so that a step of the play allocates nothing.
    std::vector<Tiles::Tile*> snapshotScratch_, kindScratch_;
    std::vector<Tiles::SingleTile*> freeSinglesScratch_;
    std::vector<Tiles::IconTile*> multiWithIconScratch_, singleWithIconScratch_, withIconScratch_, withoutIconScratch_;
    std::vector<Tiles::IconTile*> pendingScratch_, candidatesScratch_;
};

}  // namespace Tavorin::Tessaro::Game::Model::Levels
