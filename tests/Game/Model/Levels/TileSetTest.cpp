// A tile set keeps the order tiles were added in and says where each member stands in it; the
// place must follow every removal, from the front, the middle and the back, and a tile added
// again goes to the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "Engine/Services/Services.h"
#include "Game/Model/Levels/TileSet.h"
#include "Game/Model/Tiles/Tile.h"
#include "Game/Model/Tiles/TileFactory.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
namespace {

using Tiles::Tile;

TEST(TileSetTest, eachMembersPlaceFollowsEveryAdditionAndRemoval) {
    Engine::Services::SharedRandom().Seed(11);
    auto& random = Engine::Services::SharedRandom();
    std::vector<std::unique_ptr<Tile>> made;
    for (int i = 0; i < 12; ++i) made.push_back(Tiles::TileFactory::NewInstance("StandardTile"));

    TileSet<> tiles;
    std::vector<const Tile*> order;  // what the set should hold, in its order
    for (int step = 0; step < 300; ++step) {
        Tile* tile = made[static_cast<std::size_t>(random.Range(0, static_cast<int>(made.size())))].get();
        const auto at = std::find(order.begin(), order.end(), tile);
        if (at == order.end()) {
            ASSERT_TRUE(tiles.Add(tile));
            order.push_back(tile);
        } else {
            ASSERT_FALSE(tiles.Add(tile)) << "a member is not added twice";
            ASSERT_TRUE(tiles.Remove(tile));
            order.erase(at);
        }
        ASSERT_EQ(std::vector<const Tile*>(tiles.begin(), tiles.end()), order) << "step " << step;
        for (const auto& each : made) {
            const auto found = std::find(order.begin(), order.end(), each.get());
            const std::size_t expected =
                found == order.end() ? TileSet<>::NOT_A_MEMBER : static_cast<std::size_t>(found - order.begin());
            ASSERT_EQ(tiles.IndexOf(each.get()), expected) << "step " << step;
            ASSERT_EQ(tiles.Contains(each.get()), found != order.end()) << "step " << step;
        }
    }
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Levels
