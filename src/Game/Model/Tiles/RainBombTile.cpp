#include "Game/Model/Tiles/RainBombTile.h"

#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelInitializer.h"
#include "Game/Model/Tiles/PreviewTile.h"
#include "Game/Model/Tiles/StandardTile.h"
#include "Game/Model/Tiles/TileFactory.h"
#include "Shared/Model/Log.h"
#include "Shared/Model/ModelRegistry.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {
namespace {
const Shared::Model::Log& log() {
    static const auto instance = Shared::Model::Log::For<RainBombTile>();
    return instance;
}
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
    bombTarget.isAffecting = places > 0;
    bombTarget.rating = Rating(places, 0, 0, 0);
}

bool RainBombTile::TileExistedAt(int fineX, int fineY) const {
    for (const auto& layer : level()->layers())
        if (layer->GetTileAtPosition(fineX, fineY)) return true;
    return false;
}

bool RainBombTile::CheckPosition(int fineX, int fineY) const {
    return TileExistedAt(fineX, fineY) && TileExistedAt(fineX + 1, fineY) && TileExistedAt(fineX, fineY + 1) &&
           TileExistedAt(fineX + 1, fineY + 1);
}

std::vector<std::pair<int, int>> RainBombTile::FreePlaces(int anchorX, int anchorY, int count) const {
    std::vector<std::pair<int, int>> places;
    for (const auto& p : TILE_POSITIONS) {
        if (static_cast<int>(places.size()) >= count) break;
        const int x = anchorX + static_cast<int>(2 * p.x);
        const int y = anchorY + static_cast<int>(2 * p.y);
        if (CheckPosition(x, y)) places.emplace_back(x, y);
    }
    if (places.size() % 2 == 1) places.pop_back();
    return places;
}

std::vector<Tile*> RainBombTile::GenerateTiles(int anchorX, int anchorY, int count, bool preview) {
    auto places = FreePlaces(anchorX, anchorY, count);
    if (static_cast<int>(places.size()) < count) {
        log().Debug("No more positions available - missing tiles: " + std::to_string(count - static_cast<int>(places.size())));
    }
    auto& layer = level()->GetFirstEmptyLayer();
    std::vector<Tile*> tiles;
    int previousIcon = -1;
    for (std::size_t k = 0; k < places.size(); ++k) {
        int iconNumber = -1;
        if (!preview) {
            // Pairs of icons from the deal: a least-used icon, then the same again.
            iconNumber = level()->levelInitializer().GetTileIconNumber(k % 2 == 0 ? -1 : previousIcon);
            if (iconNumber < 0) {
                log().Error("No icons to rain on level " + level()->levelGroup + "/" + std::to_string(level()->number));
                break;
            }
            previousIcon = iconNumber;
        }
        tiles.push_back(AddTileAtPosition(layer, places[k].first, places[k].second, preview, iconNumber));
    }
    level()->FallDown();
    return tiles;
}

Tile* RainBombTile::AddTileAtPosition(Levels::Layer& layer, int fineX, int fineY, bool preview, int iconNumber) {
    auto* tile = level()->Adopt(TileFactory::NewInstance(preview ? "PreviewTile" : "StandardTile"));
    tile->name = (preview ? "TILE_RAIN_PREVIEW_" : "TILE_RAIN_") + std::to_string(spawnedCount);
    if (auto* standard = dynamic_cast<StandardTile*>(tile)) standard->iconNumber = iconNumber;
    tile->SetX(fineX);
    tile->SetY(fineY);
    tile->SetLayer(&layer);
    ++spawnedCount;
    level()->AddTile(*tile);
    level()->Validate(false);
    return tile;
}

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
