/*
 * Pairs icon tiles by number and hands that number on to tiles made from this one, either a
 * partner or the standard tile that takes its place. A replacement is adopted by the level and
 * given its icon, add-on and key mark before it takes over the position.
 */
#include "Game/Model/Tiles/IconTile.h"

#include "Game/Model/AddOns/AddOn.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/KeyTile.h"
#include "Game/Model/Tiles/TileKind.h"
#include "Game/Model/Tiles/TileFactory.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

bool IconTile::WillSolve(const Tile& tile) const {
    // A tile of a kind without an icon gives null here and so does not pair.
    const auto* other = TileAs<const IconTile>(&tile);
    return other && other->iconNumber == iconNumber;
}

std::unique_ptr<Tile> IconTile::CreatePartner(bool reset) const {
    auto partner = PairTile::CreatePartner(reset);
    // The cast relies on the base class making an icon tile for the partner.
    static_cast<IconTile&>(*partner).iconNumber = iconNumber;
    return partner;
}

void IconTile::ReplaceWithStandardTile() {
    auto* currentLevel = level();
    if (!currentLevel) throw std::logic_error("Cannot replace " + ToString() + " without a level");
    auto created = TileFactory::NewInstance("StandardTile");
    auto& standard = static_cast<IconTile&>(*currentLevel->Adopt(std::move(created)));
    standard.iconNumber = iconNumber;
    if (addOn()) addOn()->CopyTo(standard);
    // A tile that already stands in for a key tile passes the mark on as well, so the level keeps
    // track of it through repeated replacements.
    if (Tiles::TileAs<const KeyTile>(this) || currentLevel->IsConvertedKeyTile(*this)) {
        currentLevel->MarkConvertedKeyTile(standard);
    }
    // Taken before the swap, so the log shows the tile as it was on the board.
    const std::string oldText = ToString();
    standard.ReplaceAtPosition(*this, true);
    Shared::Model::Log::Of<IconTile>().Debug("Replaced " + oldText + " with new standard tile " + standard.ToString());
}

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
