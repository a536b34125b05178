// The hammer and the joker on the level screen: thrown at one tile of each kind, each ends
// with the board that headless play (LevelPlayer::Explode) gives for the same target, the
// tiles it leaves alone come in by activator, and a booster tile taken brings that booster's
// bomb next.
#include <gtest/gtest.h>

#include <optional>

#include "Engine/Services/Services.h"
#include "Game/Controller/Bombs/BombFlowFixture.h"
#include "Game/Controller/SingleTilesController.h"
#include "Game/Model/Bombs/BombTestSupport.h"
#include "Game/Model/Levels/LevelPlayer.h"
#include "Game/Model/Tiles/BombExplosion.h"

namespace Tavorin::Tessaro::Game::Controller {
namespace {

using Model::Boosters::BoosterName;
using Testing::BombFlowFixture;

constexpr const char* kSettings = "\"totalMovesCount\": 0";
constexpr unsigned kDealSeed = 5;
constexpr unsigned kExplosionSeed = 11;

struct SingleTileCase {
    const char* name;
    BoosterName bomb;
    std::vector<std::string> row;  // one row over an empty floor; the target is its first tile
    std::optional<BoosterName> following = std::nullopt;
};

void PrintTo(const SingleTileCase& c, std::ostream* os) { *os << c.name; }

// Below the row under test, a row whose ends pair, so the level can go on after the bomb
// and neither side reaches the end of a level that has no free pair.
std::vector<std::vector<std::string>> Layers(const SingleTileCase& c) {
    auto rows = c.row;
    rows.push_back("s7 s8 s8 s7");
    return {{"_"}, rows};
}

// What headless play does with the same bomb on the same tile of the same deal.
struct Headless {
    std::vector<std::string> dealt;
    std::vector<std::string> after;
    int singleTiles = 0;
    std::optional<BoosterName> following;
};

Headless PlayHeadless(const SingleTileCase& c) {
    Headless result;
    auto level = Model::Levels::Testing::MakeLevel(Layers(c), kSettings);
    Engine::Services::SharedRandom().Seed(kDealSeed);
    level->Initialize();
    result.dealt = Model::Tiles::Testing::BoardText(*level);
    auto* bomb = Model::Tiles::Testing::MakeBomb(*level, Shared::Model::EnumUtil::Name(c.bomb));
    auto target = bomb->GetTarget(0, 0, 0, 0);
    EXPECT_TRUE(target.isAffecting);
    Model::Levels::LevelPlayer player(*level);
    Engine::Services::SharedRandom().Seed(kExplosionSeed);
    Model::Tiles::BombExplosion explosion(target);
    player.Explode(explosion);
    result.after = Model::Tiles::Testing::BoardText(*level);
    result.singleTiles = static_cast<int>(explosion.newTiles().size());
    result.following = explosion.followingBooster;
    return result;
}

class SingleTileBombsTest : public BombFlowFixture, public ::testing::WithParamInterface<SingleTileCase> {
protected:
    SingleTilesController& singles() const { return ControllerSingletons::Instance<SingleTilesController>(); }
};

TEST_P(SingleTileBombsTest, leaveTheBoardOfHeadlessPlayFlyingAnActivatorPerSingleTileAndBringTheBombThatFollows) {
    const auto& c = GetParam();
    const Headless expected = PlayHeadless(c);
    ASSERT_EQ(expected.following, c.following);

    Engine::Services::SharedRandom().Seed(kDealSeed);
    auto* level = Start(Layers(c), kSettings);
    ASSERT_EQ(Model::Tiles::Testing::BoardText(*level), expected.dealt) << "both must start from the same deal";
    bombs().SpawnBombDedicated(c.bomb, nullptr);
    ASSERT_TRUE(RunUntilAiming());
    auto* first = TileAt(1, 0, 0);
    if (bombs().currentBombTarget()->anchorX != 0 || bombs().currentBombTarget()->anchorY != 0) {
        bombs().HandleTileViewClick(*ViewOf(*first));
        ASSERT_TRUE(app.RunUntil([&] { return bombs().currentBombTarget() && bombs().currentBombTarget()->tileX == 0; }, 60));
    }
    ASSERT_EQ(bombs().currentBombTarget()->affectedTiles, std::vector<Model::Tiles::Tile*>{first});
    const int flightsBefore = singles().flightsStarted();
    const int cutShortBefore = singles().flightsEndedWithoutLanding();
    Engine::Services::SharedRandom().Seed(kExplosionSeed);
    ASSERT_TRUE(bombs().Activate());
    if (c.following) {
        // The next bomb is asked for once this one has ended: the board is the explosion's.
        ASSERT_TRUE(app.RunUntil([&] { return bombs().bombInProcess() && bombs().booster()->name() == *c.following; }, 600));
        EXPECT_EQ(Model::Tiles::Testing::BoardText(*level), expected.after);
        ASSERT_TRUE(RunUntilAiming());
        EXPECT_EQ(bombs().bombTile()->name, "SPAWNED_BOMB_0");
    } else {
        ASSERT_TRUE(RunUntilBombEnded());
        ASSERT_TRUE(app.RunUntil([&] { return view->runningCoroutinesCount() == 0; }, 600));
        EXPECT_EQ(Model::Tiles::Testing::BoardText(*level), expected.after);
        // One live view per tile still on the board.
        for (auto* tile : level->remainingTiles()) EXPECT_NE(ViewOf(*tile), nullptr) << tile->ToString();
    }
    EXPECT_EQ(singles().flightsStarted() - flightsBefore, expected.singleTiles);
    EXPECT_EQ(singles().flightsEndedWithoutLanding() - cutShortBefore, 0) << "every activator lands";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SingleTileBombsTest,
    ::testing::Values(SingleTileCase{"hammerOnFog", BoosterName::Hammer, {"f1 s1 s2 s2"}},
                      SingleTileCase{"hammerOnIce", BoosterName::Hammer, {"i1 s1 s2 s2"}},
                      SingleTileCase{"hammerOnALock", BoosterName::Hammer, {"l3 s1 s1 s2 s2"}},
                      SingleTileCase{"hammerOnASpreadingTile", BoosterName::Hammer, {"w s1 s1"}},
                      SingleTileCase{"hammerOnAPlainTile", BoosterName::Hammer, {"s1 s2 s1 s2 s3 s3"}},
                      SingleTileCase{"hammerOnABoosterTile", BoosterName::Hammer, {"h h s1 s1 s2 s2"}, BoosterName::Horizontal},
                      SingleTileCase{"jokerOnIce", BoosterName::Joker, {"i1 s1 s2 s2"}},
                      SingleTileCase{"jokerOnALock", BoosterName::Joker, {"l3 s1 s1 s2 s2"}},
                      SingleTileCase{"jokerOnAPlainTile", BoosterName::Joker, {"s1 s2 s1 s2 s3 s3"}},
                      SingleTileCase{"jokerOnABoosterTile", BoosterName::Joker, {"h h s1 s1 s2 s2"}, BoosterName::Horizontal}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Controller
