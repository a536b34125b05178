// The census remembers which kinds a set of tiles holds and which add-ons they carry; its
// answers must follow every change, tiles arriving, leaving and coming back, add-ons laid and
// taken off, whichever question was asked before.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Services/Services.h"
#include "Game/Model/AddOns/FogAddOn.h"
#include "Game/Model/Levels/TileKindCensus.h"
#include "Game/Model/Tiles/IconTile.h"
#include "Game/Model/Tiles/KeyTile.h"
#include "Game/Model/Tiles/LockTile.h"
#include "Game/Model/Tiles/SingleTile.h"
#include "Game/Model/Tiles/StandardTile.h"
#include "Game/Model/Tiles/TileFactory.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
namespace {

using Tiles::Tile;

template <typename T>
bool AnyOf(const TileSet<>& tiles) {
    for (const Tile* tile : tiles)
        if (dynamic_cast<const T*>(tile)) return true;
    return false;
}

bool AnyFog(const TileSet<>& tiles) {
    for (const Tile* tile : tiles)
        if (dynamic_cast<const AddOns::FogAddOn*>(tile->addOn())) return true;
    return false;
}

bool AnySpecialIcon(const TileSet<>& tiles) {
    for (const Tile* tile : tiles)
        if (dynamic_cast<const Tiles::IconTile*>(tile) && !dynamic_cast<const Tiles::StandardTile*>(tile)) return true;
    return false;
}

TEST(TileKindCensusTest, answersFollowEveryChangeOfTheSet) {
    Engine::Services::SharedRandom().Seed(3);
    auto& random = Engine::Services::SharedRandom();
    const char* const kinds[] = {"StandardTile", "StandardTile", "KeyTile",  "IceTile",
                                 "LockTile",     "SingleTile",   "FloorTile"};
    std::vector<std::unique_ptr<Tile>> made;
    for (int i = 0; i < 24; ++i) made.push_back(Tiles::TileFactory::NewInstance(kinds[i % std::size(kinds)]));

    TileSet<> tiles;
    TileKindCensus census;
    for (int step = 0; step < 400; ++step) {
        Tile* tile = made[static_cast<std::size_t>(random.Range(0, static_cast<int>(made.size())))].get();
        if (step % 2 == 1 && dynamic_cast<Tiles::StandardTile*>(tile)) {
            // Fog comes or goes on a tile, in the set or not; the set itself stays the same.
            if (tile->addOn()) {
                tile->RemoveAddOn<AddOns::FogAddOn>();
            } else {
                tile->AddAddOn<AddOns::FogAddOn>();
            }
        } else if (!tiles.Add(tile)) {
            tiles.Remove(tile);
        }
        // Ask in a different order each step, so an answer is reused across changes.
        switch (step % 3) {
            case 0:
                ASSERT_EQ(census.Holds<Tiles::KeyTile>(tiles), AnyOf<Tiles::KeyTile>(tiles)) << "step " << step;
                break;
            case 1:
                ASSERT_EQ(census.Holds<Tiles::LockTile>(tiles), AnyOf<Tiles::LockTile>(tiles)) << "step " << step;
                break;
            default: break;
        }
        ASSERT_EQ((census.HoldsOtherThan<Tiles::IconTile, Tiles::StandardTile>(tiles)), AnySpecialIcon(tiles))
            << "step " << step;
        ASSERT_EQ(census.Holds<Tiles::SingleTile>(tiles), AnyOf<Tiles::SingleTile>(tiles)) << "step " << step;
        ASSERT_EQ(census.HoldsAddOn<AddOns::FogAddOn>(tiles), AnyFog(tiles)) << "step " << step;
    }
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Levels
