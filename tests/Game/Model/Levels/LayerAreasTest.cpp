// A layer answers the free rule's area questions from bits it keeps beside its cells. Those
// answers must stay what the cells themselves say (a cell counts when it holds a tile that is
// not removed, and that is opaque unless any tile counts) through every way a board changes:
// removals, tiles put back (also under a tile that has taken their cells since), swaps, tiles
// lifted off and placed elsewhere, placements refused for a clash, see-through ghosts, falls.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Services/Services.h"
#include "Game/Model/Deal/DealTestSupport.h"
#include "Game/Model/Levels/BoardTestSupport.h"
#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/Tile.h"
#include "Game/Model/Tiles/TileFactory.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
namespace {

using Testing::SwapPlaces;
using Tiles::Tile;

bool Counts(const Tile* tile, bool anyTile) { return tile && !tile->removed() && (anyTile || tile->opaque()); }

bool CellsEmpty(const Layer& layer, int left, int top, int width, int height, bool anyTile) {
    for (int x = left; x < left + width; ++x)
        for (int y = top; y < top + height; ++y)
            if (Counts(layer.GetCell(x, y), anyTile)) return false;
    return true;
}

bool CellsFull(const Layer& layer, int left, int top, int width, int height) {
    for (int x = left; x < left + width; ++x)
        for (int y = top; y < top + height; ++y)
            if (!Counts(layer.GetCell(x, y), false)) return false;
    return true;
}

// The first answer of the layer that its cells contradict, or "" when all agree. Areas run
// past the matrix on every side; the tile questions take every place a tile may stand.
std::string FirstDisagreement(const Layer& layer) {
    std::ostringstream out;
    const auto report = [&](const char* question, int x, int y, int w, int h, bool got) {
        out << "layer " << layer.index << " " << question << " (" << x << ", " << y << ", " << w << " x " << h << ") answered "
            << got;
    };
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{1, 1}, Size{1, 2}, Size{2, 2}, Size{3, 1}, Size{2, 3}, Size{0, 2}}) {
        for (int left = -6; left <= 23; ++left) {
            for (int top = -6; top <= 25; ++top) {
                for (const bool anyTile : {false, true}) {
                    const bool got = layer.IsAreaEmpty(left, top, size.width, size.height, anyTile);
                    if (got != CellsEmpty(layer, left, top, size.width, size.height, anyTile)) {
                        report(anyTile ? "empty of any tile" : "empty of opaque tiles", left, top, size.width, size.height, got);
                        return out.str();
                    }
                }
                const bool full = layer.IsAreaFull(left, top, size.width, size.height);
                if (full != CellsFull(layer, left, top, size.width, size.height)) {
                    report("full", left, top, size.width, size.height, full);
                    return out.str();
                }
            }
        }
    }
    for (int x = -3; x <= 18; ++x) {
        for (int y = -3; y <= 20; ++y) {
            const bool left = layer.IsOpaqueBeside(x, y, -1), right = layer.IsOpaqueBeside(x, y, 2);
            const bool over = layer.IsOpaqueOver(x, y), fullOver = layer.IsFullOver(x, y);
            if (left == CellsEmpty(layer, x - 1, y, 1, 2, false)) report("opaque left of a tile at", x, y, 2, 2, left);
            else if (right == CellsEmpty(layer, x + 2, y, 1, 2, false)) report("opaque right of a tile at", x, y, 2, 2, right);
            else if (over == CellsEmpty(layer, x, y, 2, 2, false)) report("opaque over a tile at", x, y, 2, 2, over);
            else if (fullOver != CellsFull(layer, x, y, 2, 2)) report("full over a tile at", x, y, 2, 2, fullOver);
            else continue;
            return out.str();
        }
    }
    return "";
}

std::string FirstDisagreement(const Level& level) {
    for (const auto& layer : level.layers())
        if (auto found = FirstDisagreement(*layer); !found.empty()) return found;
    return "";
}

Tile* RandomTile(Level& level) {
    const auto& tiles = level.allTiles().items();
    return tiles[static_cast<std::size_t>(Engine::Services::SharedRandom().Range(0, static_cast<int>(tiles.size())))];
}

// Off its layer and onto a random place of a random layer (a place that clashes with a
// standing tile is refused: ChangeBoard).
void MoveSomewhere(Level& level, Tile& tile) {
    auto& random = Engine::Services::SharedRandom();
    tile.SetLayer(nullptr);
    tile.SetX(random.Range(-3, 19));
    tile.SetY(random.Range(-3, 21));
    tile.SetLayer(level.GetLayer(random.Range(1, level.layerCount())));
}

void ChangeOneTile(Level& level) {
    auto& random = Engine::Services::SharedRandom();
    Tile* tile = RandomTile(level);
    if (tile->layer() && tile->layer()->index == 0) return;
    const int kind = random.Range(0, 12);
    if (kind < 4) {
        tile->SetRemoved(true);
    } else if (kind < 7) {
        tile->SetRemoved(false);  // wherever it is, whoever holds its cells now
    } else if (kind < 9) {
        Tile* other = RandomTile(level);
        if (other != tile && tile->layer() && other->layer() && other->layer()->index > 0 && !tile->removed() &&
            !other->removed())
            SwapPlaces(*tile, *other);
    } else if (kind < 11) {
        MoveSomewhere(level, *tile);
    } else {
        level.Validate(false);
        level.FallDown();
    }
}

// A placement that clashes with a standing tile (a move, a swap or a fall onto a tile put back
// in the meantime) is refused and leaves the tile off the board: one more state to check.
void ChangeBoard(Level& level) {
    try {
        ChangeOneTile(level);
    } catch (const std::logic_error&) {
    }
}

void AddGhosts(Level& level, int count) {
    for (int i = 0; i < count; ++i) {
        auto* ghost = level.Adopt(Tiles::TileFactory::NewInstance("GhostTile"));
        ghost->name = "Ghost" + std::to_string(i);
        level.AddTile(*ghost);
        try {
            MoveSomewhere(level, *ghost);
        } catch (const std::logic_error&) {
        }
    }
}

class LayerAreasTest : public ::testing::TestWithParam<const char*> {};

TEST_P(LayerAreasTest, answersAgreeWithTheCellsAfterEveryChange) {
    Engine::Services::Log().SetConsoleOutput(false);
    Engine::Services::SharedRandom().Seed(23);
    auto level = Deal::Testing::MakeLevel(Deal::Testing::FixtureText(GetParam()));
    ASSERT_EQ(FirstDisagreement(*level), "") << "as loaded";
    AddGhosts(*level, 6);
    ASSERT_EQ(FirstDisagreement(*level), "") << "with ghosts";
    for (int step = 0; step < 120; ++step) {
        for (int change = step % 3; change >= 0; --change) ChangeBoard(*level);
        ASSERT_EQ(FirstDisagreement(*level), "") << "step " << step;
    }
    level->Reset();
    EXPECT_EQ(FirstDisagreement(*level), "") << "after a reset";
}

INSTANTIATE_TEST_SUITE_P(Boards, LayerAreasTest, ::testing::Values("nominal.json", "pyramid.json", "towers.json", "mixed.json"));

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Levels
