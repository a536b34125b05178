/*
 * Gives blocked floor tiles with goal number 0 new places on layer 0. RespawnAll collects those
 * tiles, removes the dynamic ones and marks the others solved, then asks SpawnOrReuseOne for one
 * replacement per tile. That method scans the places within the board's span, sorts them into free
 * places and floor tiles that can be blocked again, and draws one at random. The order matters:
 * old tiles are cleared before the first draw, and later draws work on the board that earlier ones
 * left.
 */
#include "Game/Model/Levels/LevelFloorTilesSpawner.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "Engine/Services/Services.h"
#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/FloorTile.h"
#include "Game/Model/Tiles/TileFactory.h"
#include "Game/Model/Tiles/TileKind.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
namespace {

const Shared::Model::Log& log() { return Shared::Model::Log::Of<LevelFloorTilesSpawner>(); }

// Highest start cell of a place, included in the scan; a place is two cells wide and high, so it
// reaches x 13 and y 15.
constexpr int MAX_PLACE_X = 12;
constexpr int MAX_PLACE_Y = 14;
constexpr std::pair<int, int> PLACE_CELLS[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};

// A tile blocked again by an earlier draw fails this test, so one pass does not pick it twice.
bool Reusable(const Tiles::FloorTile& tile) { return !tile.blocked && !tile.solving && tile.goalNumber() == 0; }

// The cells the board spans: every tile the level holds, gone or not, in any layer, so the
// board keeps its size while it is cleared. A place outside it is no place on the floor:
// the screen centres the board on this span, and a floor tile there would lie off the board.
struct BoardSpan {
    int minX = 0, minY = 0, endX = 0, endY = 0;  // end: one past the last cell
    bool Holds(int x, int y) const { return x >= minX && y >= minY && x + 2 <= endX && y + 2 <= endY; }
};

BoardSpan SpanOf(const Level& level) {
    // Reversed extremes, so the first tile sets all four bounds. With no tiles, minX stays at the
    // largest int and Holds refuses the places scanned.
    BoardSpan span{std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), std::numeric_limits<int>::min(),
                   std::numeric_limits<int>::min()};
    for (const auto* tile : level.allTiles()) {
        span.minX = std::min(span.minX, tile->x());
        span.minY = std::min(span.minY, tile->y());
        span.endX = std::max(span.endX, tile->x() + 2);
        span.endY = std::max(span.endY, tile->y() + 2);
    }
    return span;
}

}  // namespace

int LevelFloorTilesSpawner::dynamicFloorTileCounter_ = 0;

void LevelFloorTilesSpawner::RespawnAll(std::vector<Tiles::FloorTile*>& oldFloorTiles, std::vector<Tiles::FloorTile*>& newFloorTiles) {
    oldFloorTiles.clear();
    newFloorTiles.clear();
    // Listed first, so that no tile is removed while allFloorTiles is being walked.
    std::vector<Tiles::FloorTile*> stuck;
    for (auto* floor : level_->allFloorTiles()) {
        if (floor->blocked && !floor->solving && !floor->removed() && floor->goalNumber() == 0) stuck.push_back(floor);
    }
    for (auto* floor : stuck) {
        log().Debug("blocked: " + floor->ToString());
        // SpawnOrReuseOne marks the tiles it makes as dynamic, and such tiles are removed; others
        // stay, unblocked, and may be drawn again below.
        if (floor->dynamic) {
            floor->SetRemoved(true);
            level_->Validate(false);
        } else {
            floor->blocked = false;
            floor->SetSolved(true);
        }
        oldFloorTiles.push_back(floor);
    }
    log().Debug("Spawning new: " + std::to_string(stuck.size()));
    for (std::size_t i = 0; i < stuck.size(); ++i) newFloorTiles.push_back(SpawnOrReuseOne());
    // A reused or missing place adds no tile, and so validates nothing after the stuck tiles
    // counted as solved; the views ask the free rule right after.
    level_->Validate(false);
}

Tiles::FloorTile* LevelFloorTilesSpawner::SpawnOrReuseOne() {
    std::vector<std::pair<int, int>> freePlaces;
    std::vector<Tiles::FloorTile*> reusable;
    auto* floorLayer = level_->GetLayer(0);
    const BoardSpan span = SpanOf(*level_);
    for (int y = 0; y <= MAX_PLACE_Y; ++y) {
        for (int x = 0; x <= MAX_PLACE_X; ++x) {
            if (!span.Holds(x, y)) continue;
            // Layers above the floor start at 1; one tile over one of the four cells rules the
            // place out.
            bool covered = false;
            for (int index = 1; index < level_->layerCount() && !covered; ++index) {
                for (const auto& [dx, dy] : PLACE_CELLS) covered = covered || level_->GetLayer(index)->GetTileAtPosition(x + dx, y + dy);
            }
            if (covered) continue;
            Tiles::Tile* found = nullptr;
            // The first tile met on the four cells decides. The same floor tile can be met from
            // neighbouring places and then stands in the list more than once, which raises its
            // share in the draw.
            for (const auto& [dx, dy] : PLACE_CELLS) {
                if ((found = floorLayer->GetTileAtPosition(x + dx, y + dy))) break;
            }
            if (!found) {
                freePlaces.emplace_back(x, y);
            } else if (auto* floor = Tiles::TileAs<Tiles::FloorTile>(found); floor && Reusable(*floor)) {
                reusable.push_back(floor);
            }
        }
    }
    log().Debug("potentialPositions.Count=" + std::to_string(freePlaces.size()));
    log().Debug("foundClearedFloorTiles.Count=" + std::to_string(reusable.size()));
    if (freePlaces.empty() && reusable.empty()) return nullptr;
    // One draw covers both lists: with 5 free places and 3 reusable entries, 0 to 4 pick a free
    // place and 6 picks reusable[1].
    const int r = Engine::Services::SharedRandom().Range(0, static_cast<int>(freePlaces.size() + reusable.size()));
    if (r >= static_cast<int>(freePlaces.size())) {
        auto* reused = reusable[static_cast<std::size_t>(r) - freePlaces.size()];
        reused->blocked = true;
        log().Debug("FT: Reuse " + reused->ToString());
        return reused;
    }
    const auto [x, y] = freePlaces[static_cast<std::size_t>(r)];
    // The cast relies on the factory making a FloorTile for this name. Position and layer are set
    // before AddTile, so the tile is already placed when it joins the level.
    auto& floor = static_cast<Tiles::FloorTile&>(*level_->Adopt(Tiles::TileFactory::NewInstance("FloorTile")));
    floor.dynamic = true;
    floor.name = "Tile_DF_" + std::to_string(dynamicFloorTileCounter_++);
    floor.SetX(x);
    floor.SetY(y);
    floor.SetLayer(floorLayer);
    level_->AddTile(floor);
    log().Debug("FT: New " + floor.ToString() + "  " + std::to_string(x) + "/" + std::to_string(y));
    level_->Validate(false);
    return &floor;
}

}  // namespace Tavorin::Tessaro::Game::Model::Levels
