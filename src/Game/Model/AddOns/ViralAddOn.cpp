/*
 * Ties an infected tile to the level's spawners: solving it pauses their spawning unless a bomb
 * was the cause, and a search finds the nearest one. Both do without a result when the tile has no
 * level.
 */
#include "Game/Model/AddOns/ViralAddOn.h"

#include <limits>

#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/BombTile.h"
#include "Game/Model/Tiles/MovesChangerTile.h"
#include "Game/Model/Tiles/StandardTile.h"
#include "Game/Model/Tiles/TileKind.h"
#include "Game/Model/Tiles/ViralSpawnTile.h"

namespace Tavorin::Tessaro::Game::Model::AddOns {

bool ViralAddOn::IsCompatibleWith(const Tiles::Tile& tile) const {
    return Tiles::TileAs<const Tiles::StandardTile>(&tile) || Tiles::TileAs<const Tiles::MovesChangerTile>(&tile);
}

void ViralAddOn::SolveSpecial(Tiles::Tile* causer) {
    if (Tiles::TileAs<const Tiles::BombTile>(causer)) return;
    if (auto* level = tile().level()) Tiles::ViralSpawnTile::PauseSpawns(*level);
}

// Only accessible tiles are searched, so a covered spawner is passed over even if it is nearer.
Tiles::ViralSpawnTile* ViralAddOn::FindClosestViralSpawnTile() const {
    const auto* level = tile().level();
    if (!level) return nullptr;
    Tiles::ViralSpawnTile* closest = nullptr;
    long best = std::numeric_limits<long>::max();
    for (auto* candidate : level->accessibleTiles()) {
        auto* spawner = Tiles::TileAs<Tiles::ViralSpawnTile>(candidate);
        if (!spawner) continue;
        const long dx = spawner->x() - tile().x();
        const long dy = spawner->y() - tile().y();
        // Offsets (3, 4) give 25 and beat (5, 1) with 26, without needing a square root.
        const long squared = dx * dx + dy * dy;  // same order as the straight-line distance
        // The strict comparison keeps the first of equally near spawners.
        if (squared < best) {
            best = squared;
            closest = spawner;
        }
    }
    return closest;
}

}  // namespace Tavorin::Tessaro::Game::Model::AddOns
