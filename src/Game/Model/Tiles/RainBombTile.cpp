/*
 * Finds places around the anchor that are built over, and fills them with pairs of new tiles.
 * Aiming and exploding share FreePlaces, so the rating, the preview and the real rain follow the
 * same rule. Previews run through GenerateTiles without touching the deal and are later taken off
 * by RemovePreviewTiles, while real tiles draw their icons from the level initializer and are
 * handed to the explosion. The level is validated after changes so that later steps see the
 * current board.
 */
#include "Game/Model/Tiles/RainBombTile.h"

#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelInitializer.h"
#include "Game/Model/Tiles/BombExplosion.h"
#include "Game/Model/Tiles/PreviewTile.h"
#include "Game/Model/Tiles/StandardTile.h"
#include "Game/Model/Tiles/TileFactory.h"
#include "Game/Model/Tiles/TileKind.h"
#include "Shared/Model/Log.h"
#include "Shared/Model/ModelRegistry.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {
namespace {
const Shared::Model::Log& log() { return Shared::Model::Log::Of<RainBombTile>(); }
}  // namespace

int RainBombTile::spawnedCount = 0;

namespace {
// The game never resets the count; tests start from 0 each time.
const bool spawnedCountResetRegistered = [] {
    Shared::Model::ModelRegistry::RegisterReset([] { RainBombTile::spawnedCount = 0; });
    return true;
}();
}  // namespace

void RainBombTile::InitializeBombTarget(BombTarget& bombTarget) {
    level()->Validate(false);
    bombTarget.affectedTiles.clear();
    const int places = static_cast<int>(FreePlaces(bombTarget.anchorX, bombTarget.anchorY, bombTarget.area.count).size());
    // The count is already even, so a single suitable place comes out as 0 and the target is not
    // affecting.
    bombTarget.isAffecting = places > 0;
    bombTarget.rating = Rating(places, 0, 0, 0);
}

bool RainBombTile::TileExistedAt(int fineX, int fineY) const {
    // A see-through ghost only marks a place; it builds nothing.
    for (const auto& layer : level()->layers())
        if (const auto* tile = layer->GetTileAtPosition(fineX, fineY); tile && tile->opaque()) return true;
    return false;
}

// A tile is two fine units wide and high. A place at (12, 10) needs tiles at (12, 10), (13, 10),
// (12, 11) and (13, 11), which may belong to different tiles and layers.
bool RainBombTile::CheckPosition(int fineX, int fineY) const {
    return TileExistedAt(fineX, fineY) && TileExistedAt(fineX + 1, fineY) && TileExistedAt(fineX, fineY + 1) &&
           TileExistedAt(fineX + 1, fineY + 1);
}

std::vector<std::pair<int, int>> RainBombTile::FreePlaces(int anchorX, int anchorY, int count) const {
    std::vector<std::pair<int, int>> places;
    for (const auto& p : TILE_POSITIONS) {
        if (static_cast<int>(places.size()) >= count) break;
        // Offsets are in tiles and the anchor in fine units, hence the factor 2: an offset of -1
        // from anchor 10 gives 8.
        const int x = anchorX + static_cast<int>(2 * p.x);
        const int y = anchorY + static_cast<int>(2 * p.y);
        if (CheckPosition(x, y)) places.emplace_back(x, y);
    }
    // Five places become four. The last one found is dropped, so earlier entries of TILE_POSITIONS
    // take precedence.
    if (places.size() % 2 == 1) places.pop_back();
    return places;
}

std::vector<Tile*> RainBombTile::GenerateTiles(int anchorX, int anchorY, int count, bool preview) {
    // Only a dealt level has icons to hand out; ask before the board changes.
    auto* dealer = preview ? nullptr : &level()->levelInitializer();
    level()->Validate(false);
    const auto places = FreePlaces(anchorX, anchorY, count);
    // The count is compared after trimming: with 8 wanted and 5 places found, 4 are used and 4 are
    // logged as missing.
    if (static_cast<int>(places.size()) < count) {
        log().Debug("No more positions available - missing tiles: " + std::to_string(count - static_cast<int>(places.size())));
    }
    // Fetched once, before the first tile goes in, so the whole rain shares one layer. Asking
    // again inside the loop could give another layer, as this one is no longer empty.
    auto& layer = level()->GetFirstEmptyLayer();
    std::vector<Tile*> tiles;
    int iconNumber = -1;
    int partnerId = -1;
    for (std::size_t k = 0; k < places.size(); ++k) {
        // Even indexes start a pair and draw its icon and partner id; the odd index after it
        // reuses both.
        if (!preview && k % 2 == 0) {
            // Each pair takes the deal's least-used icon for both of its tiles.
            iconNumber = dealer->GetTileIconNumber(-1);
            if (iconNumber < 0) {
                log().Error("No icons to rain on level " + level()->levelGroup + "/" + std::to_string(level()->number));
                // Leaving here happens at the start of a pair, so the tiles placed so far are
                // still complete pairs.
                break;
            }
            partnerId = level()->GetNextPartnerId();
        } else if (!preview) {
            // Asks for the icon already chosen, so that the deal counts its second use; the result
            // is not needed.
            dealer->GetTileIconNumber(iconNumber);
        }
        tiles.push_back(AddTileAtPosition(layer, places[k].first, places[k].second, preview, iconNumber, partnerId));
    }
    level()->FallDown();
    if (preview) {
        for (auto* tile : tiles) tile->SetRemoved(true);
        level()->Validate(false);
    }
    return tiles;
}

Tile* RainBombTile::AddTileAtPosition(Levels::Layer& layer, int fineX, int fineY, bool preview, int iconNumber, int partnerId) {
    auto* tile = level()->Adopt(TileFactory::NewInstance(preview ? "PreviewTile" : "StandardTile"));
    // The number is read before it goes up, and previews share the counter: after previews 0 to 7
    // the next real tile is TILE_RAIN_8.
    tile->name = (preview ? "TILE_RAIN_PREVIEW_" : "TILE_RAIN_") + std::to_string(spawnedCount);
    // A preview tile fails this cast and stays without an icon or partner id.
    if (auto* standard = Tiles::TileAs<StandardTile>(tile)) {
        standard->iconNumber = iconNumber;
        standard->partnerId = partnerId;
    }
    tile->SetX(fineX);
    tile->SetY(fineY);
    tile->SetLayer(&layer);
    ++spawnedCount;
    level()->AddTile(*tile);
    level()->Validate(false);
    return tile;
}

void RainBombTile::RemovePreviewTiles() {
    // Works on a snapshot because RemoveTile changes the level's tiles during the loop.
    for (auto* tile : level()->allTiles().Snapshot()) {
        if (!Tiles::TileAs<PreviewTile>(tile)) continue;
        tile->SetRemoved(true);
        tile->SetLayer(nullptr);
        level()->RemoveTile(*tile);
    }
    level()->Validate(false);
}

void RainBombTile::SetFalling(const std::vector<Tile*>& tiles, bool falling) {
    for (auto* tile : tiles) tile->SetRemoved(falling);
    // Validated once after all the flags are set, so no tile is judged against a half-switched
    // group.
    level()->Validate(false);
}

void RainBombTile::RemovePlaceholderTiles(BombTarget& bombTarget) {
    RemovePreviewTiles();
    BombTile::RemovePlaceholderTiles(bombTarget);
}

void RainBombTile::Explode(BombExplosion& explosion) {
    Solve(this);
    level()->Validate(false);
    const auto& target = explosion.target();
    const auto tiles = GenerateTiles(target.anchorX, target.anchorY, TILES_COUNT, false);
    log().Debug(std::to_string(tiles.size()) + " new tiles raining down!");
    for (auto* tile : tiles) explosion.AddNewTile(*tile);
    // The rain is no matched pair, so it is reported as NoMove, a reason that leaves the counters
    // of single tiles alone.
    level()->TilesSolved(Levels::MoveReason::NoMove);
}

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
