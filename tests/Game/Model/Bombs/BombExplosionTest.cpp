// Bombs thrown onto small boards and played out the way the headless play loop plays them:
// the board after the explosion shows what each kind's hit rules did to every kind of tile.
#include "Game/Model/Tiles/BombExplosion.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <optional>

#include "Engine/Services/Services.h"
#include "Game/Model/Bombs/BombTestSupport.h"
#include "Game/Model/Levels/LevelInitializer.h"
#include "Game/Model/Levels/LevelPlayer.h"
#include "Game/Model/Tiles/BreakerBombTile.h"
#include "Game/Model/Tiles/GhostTile.h"
#include "Game/Model/Tiles/LockTile.h"
#include "Game/Model/Tiles/PreviewTile.h"
#include "Game/Model/Tiles/SingleTile.h"
#include "Game/Model/Tiles/ViralSpawnTile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {
namespace {

using Levels::LevelPlayer;
using Levels::Testing::MakeLevel;
using Levels::Testing::TileAt;
using Testing::BoardText;
using Testing::MakeBomb;

struct ExplosionCase {
    const char* name;
    const char* kind;
    std::vector<std::vector<std::string>> layers;
    int tileX, tileY;
    // The board after the explosion has settled, floor first (see BoardText).
    std::vector<std::string> after;
    std::optional<Boosters::BoosterName> followingBooster = std::nullopt;
};

void PrintTo(const ExplosionCase& c, std::ostream* os) { *os << c.name; }

class BombExplosionTableTest : public ::testing::TestWithParam<ExplosionCase> {};

TEST_P(BombExplosionTableTest, leavesTheBoardAsTheKindsHitRulesSay) {
    const auto& c = GetParam();
    Engine::Services::SharedRandom().Seed(7);
    auto level = MakeLevel(c.layers);
    auto* bomb = MakeBomb(*level, c.kind);
    auto target = bomb->GetTarget(c.tileX, c.tileY, c.tileX, c.tileY);
    ASSERT_TRUE(target.isAffecting);
    BombExplosion explosion(target);
    LevelPlayer player(*level);
    ASSERT_TRUE(player.Explode(explosion));
    EXPECT_EQ(BoardText(*level), c.after);
    EXPECT_EQ(explosion.followingBooster, c.followingBooster);
    EXPECT_TRUE(bomb->removed()) << "the bomb is used up";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BombExplosionTableTest,
    ::testing::Values(
        // The line bomb throws plain tiles off and handles the others in place: the multi
        // tile takes one hit, the fog lifts and the tile stays, the lock takes a hit. The
        // partners of the thrown tiles become single tiles and clear themselves once free.
        ExplosionCase{"lineBombOnARow",
                      "Horizontal",
                      {{"F F F F F", "F F"}, {"s1 m2 f3 s2 l2", "s3 s1 _ _ _"}},
                      4,
                      0,
                      {"F@0,0 F@2,0 F@4,0 F@6,0 F@8,0 F@0,2 F@2,2", "s3@4,0 l@8,0 s3@0,2"}},
        // A blocked floor tile in view is unblocked, not removed.
        ExplosionCase{"lineBombOnAFloorTile", "Vertical", {{"F", "F", "F"}, {"s1", "s1", "_"}}, 0, 2, {"F@0,0 F@0,2 F-@0,4"}},
        // A key tile sends its key to the lock and is thrown; the floor tile in the gap is
        // in view and unblocked.
        ExplosionCase{"lineBombOnAKey", "Horizontal2", {{"F F F F"}, {"k1 s1 _ l3"}}, 0, 0, {"F@0,0 F@2,0 F-@4,0 F@6,0", "l*2@6,0"}},
        // A fogged key keeps its place: only the fog and the key go, and without its key it
        // is a plain tile.
        ExplosionCase{"magnetOnAFoggedKey",
                      "Magnet",
                      {{"F F F F", "_", "F"}, {"k1+f s2 s2 l3", "_", "s1"}},
                      0,
                      0,
                      {"F@0,0 F@2,0 F@4,0 F@6,0 F@0,4", "s1@0,0 s2@2,0 s2@4,0 l*2@6,0 s1@0,4"}},
        // The hammer opens the ice, which turns into a plain tile; clears fog; hits a lock
        // once; takes a plain tile and leaves its partner as a single tile.
        ExplosionCase{"hammerOnIce", "Hammer", {{"F F"}, {"i1 s1"}}, 0, 0, {"F@0,0 F@2,0", "s1@0,0 s1@2,0"}},
        ExplosionCase{"hammerOnFog", "Hammer", {{"F F"}, {"f1 s1"}}, 0, 0, {"F@0,0 F@2,0", "s1@0,0 s1@2,0"}},
        ExplosionCase{"hammerOnALock", "Hammer", {{"F F F"}, {"l3 s1 s1"}}, 0, 0, {"F@0,0 F@2,0 F@4,0", "l*2@0,0 s1@2,0 s1@4,0"}},
        ExplosionCase{"hammerOnAPlainTile", "Hammer", {{"F F F", "F"}, {"s1 s2 s1", "s2"}, {"_ _ s3", "s3"}}, 0, 0,
                      {"F@0,0 F@2,0 F@4,0 F@0,2", "s2@2,0 z@4,0 s2@0,2", "s3@4,0 s3@0,2"}},
        ExplosionCase{"hammerOnABooster", "Hammer", {{"F F"}, {"h h"}}, 0, 0, {"F@0,0 F@2,0"}, Boosters::BoosterName::Horizontal},
        // The joker takes anything outright: a lock with three keys to go, an ice tile.
        ExplosionCase{"jokerOnALock", "Joker", {{"F F F"}, {"l3 s1 s1"}}, 0, 0, {"F@0,0 F@2,0 F@4,0", "s1@2,0 s1@4,0"}},
        ExplosionCase{"jokerOnIce", "Joker", {{"F F F"}, {"i1 s2 s1"}, {"_ _ s2"}}, 0, 0, {"F@0,0 F@2,0 F@4,0", "s2@2,0 z@4,0", "s2@4,0"}},
        ExplosionCase{"jokerOnABooster", "Joker", {{"F F"}, {"S S"}}, 2, 0, {"F@0,0 F@2,0"}, Boosters::BoosterName::Switch},
        // The breaker: one hit on the floor tile in view, the rest to blockers (one block off
        // the ice, which turns plain, two hits on the triple tile), and a last hit that takes
        // the free plain tile; the ice it leaves without a partner clears itself as a single.
        ExplosionCase{"breaker", "Breaker", {{"F F F F F"}, {"i1 M2 s2 s1 _"}}, 0, 0, {"F@0,0 F@2,0 F@4,0 F@6,0 F-@8,0", "M2@2,0 s2@4,0"}},
        // The add-on bombs hand out their add-ons and change nothing else: the infection gives
        // way to the moves icon, and a moves changer's own bonus gives way to it too, which
        // leaves it a plain tile; the time bomb passes over a tile with an add-on and the
        // moves changer.
        ExplosionCase{"moves", "Moves", {{"F F F"}, {"s1+v s1 C2"}}, 2, 0, {"F@0,0 F@2,0 F@4,0", "s1+m@0,0 s1+m@2,0 s+m@4,0"}},
        ExplosionCase{"time", "Time", {{"F F F"}, {"s1 s1+F C2"}}, 0, 0, {"F@0,0 F@2,0 F@4,0", "s1+t@0,0 s1+F@2,0 C@4,0"}},
        ExplosionCase{"fixer", "Fixer", {{"F F F"}, {"s1 s1 s2+t"}}, 0, 0, {"F@0,0 F@2,0 F@4,0", "s1+F@0,0 s1+F@2,0 s2+t@4,0"}},
        // The switch gives the landing tile's icon to its neighbour. That leaves three tiles
        // of icon 1 and one of icon 2: one of each becomes a single tile, never the landing
        // or the switched tile; the free one clears itself, the covered one waits.
        ExplosionCase{"switch", "Switch", {{"F F F F"}, {"s1 s2 s3 s1"}, {"_ _ s2 s3"}}, 0, 0,
                      {"F@0,0 F@2,0 F@4,0 F@6,0", "s1@0,0 s1@2,0 s3@4,0 z@6,0", "s3@6,0"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The icons whose tiles can no longer all be paired off, with the solves they still need:
// an odd number of solves, or one multi tile needing more solves than all its partners give.
std::map<int, int> UnpairableIcons(const Levels::Level& level) {
    std::map<int, std::vector<int>> solves;
    for (const auto* tile : level.remainingTiles())
        if (const auto* icon = dynamic_cast<const IconTile*>(tile)) solves[icon->iconNumber].push_back(icon->requiredSolveCount);
    std::map<int, int> unpairable;
    for (const auto& [icon, counts] : solves) {
        const int sum = std::accumulate(counts.begin(), counts.end(), 0);
        const int most = *std::max_element(counts.begin(), counts.end());
        if (sum % 2 != 0 || most > sum - most) unpairable[icon] = sum;
    }
    return unpairable;
}

bool HasPlaceholderTiles(const Levels::Level& level) {
    for (const auto& layer : level.layers())
        for (const auto* tile : layer->allTiles)
            if (!tile->removed() && (dynamic_cast<const GhostTile*>(tile) || dynamic_cast<const PreviewTile*>(tile))) return true;
    return false;
}

const char* const KINDS[] = {"Horizontal", "Horizontal2", "Vertical", "Vertical2", "Magnet", "Hammer", "Joker",
                             "Breaker",    "Fixer",       "Switch",   "Rain",      "Moves",  "Time"};

// A dealt board with a tile of most kinds: ice, multi tiles, a key and its lock, fog, a moves
// changer, an infected tile, tiles stacked on a second layer and floor tiles left in view.
std::unique_ptr<Levels::Level> DealtBoard(int seed) {
    Engine::Services::SharedRandom().Seed(static_cast<std::uint64_t>(seed));
    auto level = MakeLevel({{"F F F F F F F", "F F F F F F F", "F F F F F F F"},
                            {"i s s k s m s", "s f s M s C1 s", "l1 _ s s+v s _ s"},
                            {"_ s _ s _ s _"}},
                           "\"totalMovesCount\": 0, \"iconsCount\": 6");
    level->Initialize();
    return level;
}

class EveryBombKindTest : public ::testing::TestWithParam<const char*> {
protected:
    // The kind's bomb thrown on its best target after its ghosts were shown; the board after
    // it settled.
    std::vector<std::string> Play(int seed) {
        level = DealtBoard(seed);
        EXPECT_EQ(level->levelInitializer().uninitializedCount(), 0);
        EXPECT_TRUE(UnpairableIcons(*level).empty()) << "the deal pairs every icon";
        auto* bomb = MakeBomb(*level, GetParam());
        const auto best = BombTile::GetBestTarget(bomb->GetBombTargets());
        EXPECT_TRUE(best) << GetParam() << " finds no target";
        if (!best) return {};
        auto target = *best;
        bomb->CreateGhostTiles(target);
        BombExplosion explosion(target);
        LevelPlayer player(*level);
        EXPECT_TRUE(player.Explode(explosion));
        return BoardText(*level);
    }

    std::unique_ptr<Levels::Level> level;
};

TEST_P(EveryBombKindTest, canBeAimedAndExplodedAndLeavesABoardThatCanBeCleared) {
    for (const int seed : {1, 2, 3}) {
        const auto before = BoardText(*DealtBoard(seed));
        const auto after = Play(seed);
        EXPECT_NE(after, before) << GetParam() << " changed nothing, seed " << seed;
        EXPECT_EQ(UnpairableIcons(*level), (std::map<int, int>{})) << GetParam() << " left a tile without a partner, seed " << seed << "\n" << ::testing::PrintToString(before) << "\n" << ::testing::PrintToString(after);
        EXPECT_FALSE(HasPlaceholderTiles(*level)) << GetParam() << ", seed " << seed;
        EXPECT_EQ(level->movesCount, 0) << "a bomb is no move";
        // The same seed plays the same explosion.
        EXPECT_EQ(Play(seed), after) << GetParam() << ", seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryBombKindTest, ::testing::ValuesIn(KINDS), [](const auto& info) { return std::string(info.param); });

TEST(BombExplosionTest, aBombThatTakesTheLastTilesWinsTheLevelWithoutAMove) {
    auto level = MakeLevel({{"F F"}, {"s1 s1"}}, "\"totalMovesCount\": 5", "[{\"name\": \"tiles\", \"requiredCount\": -1}]");
    auto* bomb = MakeBomb(*level, "Horizontal");
    auto target = bomb->GetTarget(0, 0, 0, 0);
    BombExplosion explosion(target);
    LevelPlayer player(*level);
    ASSERT_TRUE(player.Explode(explosion));
    EXPECT_TRUE(level->finished);
    EXPECT_EQ(level->finishReason, Levels::FinishReason::Success);
    EXPECT_EQ(level->movesCount, 0);
    EXPECT_EQ(level->solvedTilesCount, 2);
    EXPECT_EQ(explosion.removedTiles().size(), 2u);
    EXPECT_THROW(explosion.Run(), std::logic_error) << "a bomb explodes once";

    // Nothing more explodes on a finished level.
    auto* second = MakeBomb(*level, "Joker");
    auto secondTarget = second->GetTarget(0, 0, 0, 0);
    BombExplosion late(secondTarget);
    EXPECT_FALSE(player.Explode(late));
    EXPECT_FALSE(second->removed());
}

TEST(BombExplosionTest, aHammerOnAViralSpawnTileWindsItUpAndRemovesNothing) {
    auto level = MakeLevel({{"F F F"}, {"w s1 s1"}});
    auto* spawner = TileAt<ViralSpawnTile>(*level, 1, 0, 0);
    for (const int counter : {1, 2}) {
        spawner->counter = counter;
        auto* bomb = MakeBomb(*level, "Hammer");
        auto target = bomb->GetTarget(0, 0, 0, 0);
        ASSERT_EQ(target.affectedTiles, std::vector<Tile*>{spawner});
        BombExplosion explosion(target);
        explosion.Run();
        EXPECT_EQ(spawner->counter, counter + 1);
        EXPECT_FALSE(spawner->removed());
        EXPECT_TRUE(explosion.removedTiles().empty());
    }
    // At three the hammer no longer aims at it.
    auto* bomb = MakeBomb(*level, "Hammer");
    const auto targets = Testing::CellsOf(bomb->bombTargetTiles());
    EXPECT_FALSE(targets.contains({0, 0}));
}

TEST(BombExplosionTest, keysOfTheBombSpreadOverTheLocksThatCanStillTakeOne) {
    // Two keys in the line, two locks that need one key each; the first lock is hit by the
    // bomb too, so the second key must find the other lock.
    auto level = MakeLevel({{"F F F F F F"}, {"l1 k1 k1 s2 s2 l1"}});
    auto* bomb = MakeBomb(*level, "Horizontal");
    auto target = bomb->GetTarget(4, 0, 4, 0);
    ASSERT_EQ(target.affectedTiles.size(), 5u);
    BombExplosion explosion(target);
    LevelPlayer player(*level);
    player.Explode(explosion);
    EXPECT_TRUE(TileAt(*level, 1, 0, 0)->removed());
    EXPECT_TRUE(TileAt(*level, 1, 10, 0)->removed());
    EXPECT_EQ(TileAt<LockTile>(*level, 1, 0, 0)->queuedSolvesCount, 0);
}

struct BonusCase {
    const char* kind;
    // What the level gains once the bomb's two tiles have left the board.
    int bonusMoves;
    int bonusSeconds;
    // Taken by a line bomb instead of being matched: one tile is thrown, its partner becomes
    // a single tile that clears itself, and both pay.
    bool thrown;
};

TEST(BombBonusTest, theMovesIconsAndClocksOfABombArePaidWhenTheirTilesLeaveTheBoard) {
    const BonusCase cases[] = {{"Moves", 2, 0, false}, {"Moves", 2, 0, true}, {"Time", 0, 2 * LevelPlayer::TIME_BONUS_SECONDS, false}};
    for (const auto& c : cases) {
        // A free pair in a column; another pair stacked on itself lies outside the area.
        auto level = MakeLevel({{"F _ F", "F"}, {"s1 _ s2", "s1"}, {"_ _ s2"}},
                               c.kind == std::string("Time") ? "\"totalMovesCount\": 0, \"totalSeconds\": 60" : "\"totalMovesCount\": 5");
        level->Initialize();
        LevelPlayer player(*level);
        const int secondsBefore = level->remainingSeconds();
        auto* bomb = MakeBomb(*level, c.kind);
        auto target = bomb->GetTarget(0, 0, 0, 0);
        ASSERT_EQ(target.affectedTiles.size(), 2u) << c.kind;
        BombExplosion explosion(target);
        player.Explode(explosion);
        EXPECT_EQ(level->bonusMovesCount, 0) << "nothing is paid while the tiles are on the board";
        EXPECT_EQ(level->remainingSeconds(), secondsBefore);

        if (c.thrown) {
            auto* line = MakeBomb(*level, "Horizontal");
            auto lineTarget = line->GetTarget(0, 0, 0, 0);
            BombExplosion second(lineTarget);
            player.Explode(second);
        } else {
            ASSERT_TRUE(player.PlayPair(*TileAt(*level, 1, 0, 0), *TileAt(*level, 1, 0, 2)));
        }
        EXPECT_EQ(level->bonusMovesCount, c.bonusMoves) << c.kind << (c.thrown ? " thrown" : " matched");
        EXPECT_EQ(level->remainingSeconds(), secondsBefore + c.bonusSeconds) << c.kind;
        // Paid once only.
        player.Settle();
        EXPECT_EQ(level->bonusMovesCount, c.bonusMoves);
    }
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Tiles
