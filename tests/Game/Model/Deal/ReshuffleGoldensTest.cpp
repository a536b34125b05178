// The reshuffle's results, pinned: boards of several kinds, dealt and played down with fixed
// seeds, then reshuffled; every try's outcome, the try kept, each remaining tile's place,
// icon and partner and the next draw of the shared random numbers must print exactly the
// stored text under tests/fixtures/goldens/reshuffles. A cheaper reshuffle must draw the same
// numbers in the same order and leave the same board; TESSARO_UPDATE_GOLDENS=1 rewrites the
// files when a change of the reshuffle is meant.
#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>

#include "DealTestSupport.h"
#include "Game/Model/Levels/LevelReshuffler.h"
#include "TestSupport/DealerOrder.h"
#include "TestSupport/Goldens.h"

namespace Tavorin::Tessaro::Game::Model::Deal::Testing {
namespace {

using Levels::LevelReshuffler;

struct ReshuffleCase {
    const char* name;
    const char* group;  // "Map" for a shipped level, otherwise a fixture of the deal's tests
    int number;
    // Played down in the dealer's order to this many tiles and made stuck; 0: the fresh deal
    // as it stands, as the level screen's reshuffle button finds it.
    std::size_t remaining;
};

void PrintTo(const ReshuffleCase& c, std::ostream* out) { *out << c.name; }

const ReshuffleCase kCases[] = {
    // The frame benchmark's board: 160 tiles, five tries.
    {"map180_fresh", "Map", 180, 0},
    // Every try leaves a tile over, so the best try is put back; then the lone tile's 65 tries.
    {"odd_31", "odd.json", 0, 31},
    {"odd_1", "odd.json", 0, 1},
    // Tiles of many kinds, pinned ones among them, half played.
    {"mixed_60", "mixed.json", 0, 60},
    // Keys with locks and multi tiles; ice with enclosures; viral spawn pairs dealt anew.
    {"map039_40", "Map", 39, 40},
    {"map102_40", "Map", 102, 40},
    {"map061_50", "Map", 61, 50},
};

std::string ShippedLevelText(int number) {
    std::string file = std::to_string(number);
    file.insert(0, 3 - file.size(), '0');
    std::ifstream in(std::string(TESSARO_RESOURCE_DIR) + "/Config/Levels/Map/" + file + ".json", std::ios::binary);
    if (!in) throw std::runtime_error("missing level " + file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::unique_ptr<Level> LevelOf(const ReshuffleCase& c) {
    if (std::string(c.group) == "Map")
        return std::make_unique<Level>("Map", c.number, ShippedLevelText(c.number), std::make_shared<Levels::DetachedLevelContext>());
    return MakeLevel(FixtureText(c.group));
}

std::string Printed(const LevelReshuffler::Result& result, const Level& level) {
    std::ostringstream out;
    out << "tries " << result.tries << ", kept " << result.keptTry << "\n";
    for (const auto& outcome : result.outcomes)
        out << "try: pair " << outcome.hasSolvablePair << ", left over " << outcome.uninitialized << ", solvable "
            << outcome.solvableCount << "\n";
    out << "solvable now " << level.solvableTiles().size() << ", free " << level.accessibleTiles().size() << "\n";
    for (const Tile* tile : level.remainingTiles()) {
        const auto* icon = dynamic_cast<const IconTile*>(tile);
        out << tile->name << " " << tile->shortClassName() << " layer " << (tile->layer() ? tile->layer()->index : -1) << " at "
            << tile->x() << "," << tile->y() << " icon " << (icon ? icon->iconNumber : -1) << " partner " << tile->partnerId
            << (tile->isAccessible() ? " free" : "") << "\n";
    }
    out << "next draw " << Engine::Services::SharedRandom().NextUInt32() << "\n";
    return out.str();
}

class ReshuffleGoldenTest : public ::testing::TestWithParam<std::tuple<ReshuffleCase, int>> {};

TEST_P(ReshuffleGoldenTest, leavesTheStoredBoard) {
    const auto& [c, seed] = GetParam();
    Engine::Services::SharedRandom().Seed(static_cast<std::uint64_t>(seed));
    auto level = LevelOf(c);
    level->Initialize();
    if (c.remaining > 0) {
        TestSupport::PlayDownTo(*level, c.remaining);
        TestSupport::MakeStuck(*level);
    }
    const auto result = LevelReshuffler(*level).Reshuffle();
    EXPECT_NO_THROW(level->Validate(true));
    EXPECT_TRUE(TestSupport::MatchesTextGolden(
        "reshuffles/" + std::string(c.name) + "-seed" + std::to_string(seed) + ".txt", Printed(result, *level)));
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<ReshuffleCase, int>>& info) {
    return std::string(std::get<0>(info.param).name) + "_seed" + std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Boards, ReshuffleGoldenTest, ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Range(1, 3)),
                         CaseName);

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Deal::Testing
