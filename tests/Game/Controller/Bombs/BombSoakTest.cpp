// Shipped booster levels played on the level screen with taps from a fixed seed: pairs, the
// booster pairs whenever they are free, and every bomb aimed at a random tile and thrown.
// After each bomb the level must be free again: no block left, bomb mode off, and one view for
// every tile still on the board.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "Game/Controller/Bombs/BombFlowFixture.h"
#include "Game/Model/Levels/LevelHint.h"
#include "Game/Model/Tiles/PairTile.h"

namespace Tavorin::Tessaro::Game::Controller {
namespace {

using Testing::BombFlowFixture;

// One shipped level for the soak: name becomes the suffix of the generated test's name, and file
// is looked up under Config/Levels/Map.
struct SoakCase {
    const char* name;
    const char* file;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SoakCase; without it a failing case is printed as raw bytes.
void PrintTo(const SoakCase& c, std::ostream* os) { *os << c.name; }

// Copies the file through its stream buffer in one go. A file that cannot be opened gives an empty
// string here, not an error.
std::string ReadLevel(const std::string& file) {
    std::ifstream in(std::filesystem::path(TESSARO_RESOURCE_DIR) / "Config" / "Levels" / "Map" / file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class BombSoakTest : public BombFlowFixture, public ::testing::WithParamInterface<SoakCase> {
protected:
    // Waits until the test can make its next move. Aiming counts as settled whatever the other
    // flags say, because the bomb then waits for the loop to throw it.
    bool Settled() {
        return app.RunUntil([&] { return !view->level() || view->level()->finished || (!view->inputBlocked() && !bombs().bombInProcess()) || bombs().aiming(); },
                            900);
    }
    // A finished level or a new aim also ends the wait, and the checks below are then skipped. A
    // failed ASSERT leaves only this helper, not the test that called it.
    void ExpectFree(int bomb) {
        SCOPED_TRACE("after bomb " + std::to_string(bomb));
        ASSERT_TRUE(app.RunUntil([&] { return view->level()->finished || (!bombs().bombInProcess() && !view->bombModeActive() && !view->inputBlocked()) || bombs().aiming(); },
                                 900));
        if (view->level()->finished || bombs().aiming()) return;
        EXPECT_EQ(view->inputBlockedCounter(), 0);
        app.RunFrames(2);
        for (auto* tile : view->level()->remainingTiles()) EXPECT_NE(ViewOf(*tile), nullptr) << tile->ToString();
    }
};

TEST_P(BombSoakTest, everyBombEndsWithTheLevelFree) {
    const auto& c = GetParam();
    Model::Boosters::Booster::FindByName(Model::Boosters::BoosterName::Hammer);  // the table loads
    view->StartLevel(std::make_unique<Model::Levels::Level>("Soak", 1, ReadLevel(c.file)));
    ASSERT_TRUE(RunUntilPlayable());
    ASSERT_NE(view->level()->booster(), nullptr);
    // mt19937 gives the same numbers on every platform. Only the re-aiming draws from it; the
    // pairs come from the hint.
    std::mt19937 taps(20261219u);
    int bombsThrown = 0;
    // A step is one throw or one pair of taps. The step limit ends the run even if the level never
    // finishes.
    for (int step = 0; step < 400 && !view->level()->finished && bombsThrown < 6; ++step) {
        ASSERT_TRUE(Settled());
        if (view->level()->finished) break;
        if (bombs().aiming()) {
            // Re-aim at a random tile now and then, then throw.
            const auto& remaining = view->level()->remainingTiles();
            if (!remaining.empty() && taps() % 2 == 0)
                if (auto* tileView = ViewOf(*remaining[taps() % remaining.size()])) bombs().HandleTileViewClick(*tileView);
            app.RunFrames(20);
            ASSERT_TRUE(app.RunUntil([&] { return bombs().aiming(); }, 120));
            ASSERT_TRUE(bombs().Activate());
            ExpectFree(++bombsThrown);
            continue;
        }
        const auto boosters = BoosterTiles();
        if (boosters.size() == 2 && boosters[0]->isAccessible() && boosters[1]->isAccessible()) {
            Tap(*boosters[0]);
            Tap(*boosters[1]);
            continue;
        }
        const auto pair = view->level()->levelHint().GetBestSolvablePair();
        // Running out of pairs is no failure in itself: the check after the loop holds with one
        // bomb thrown and fails with none.
        if (!pair) break;
        Tap(*(*pair)[0]);
        Tap(*(*pair)[1]);
    }
    EXPECT_GT(bombsThrown, 0) << "the soak must reach a bomb";
}

// GoogleTest needs unique suffixes of letters, digits or underscores, hence horizontal2 beside
// horizontal.
INSTANTIATE_TEST_SUITE_P(ShippedLevels, BombSoakTest,
                         ::testing::Values(SoakCase{"horizontal", "010.json"}, SoakCase{"vertical", "016.json"},
                                           SoakCase{"magnet", "022.json"}, SoakCase{"time", "028.json"},
                                           SoakCase{"breaker", "035.json"}, SoakCase{"fixer", "045.json"},
                                           SoakCase{"switch", "055.json"}, SoakCase{"rain", "070.json"},
                                           SoakCase{"moves", "006.json"}, SoakCase{"horizontal2", "100.json"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Controller
