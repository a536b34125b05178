/*
 * Plays single tiles through whole levels loaded from fixtures: a test finds its tiles by layer
 * and cell, initializes the level, taps pairs or calls the tile directly, then reads the tiles'
 * state. One test covers singles that solve themselves once free; the others cover two singles
 * linked as peers, whose counters fall with each matched pair until both places switch back to
 * other tiles. PairedPeers builds the usual starting point, and MatchBottomRow supplies the
 * matched pairs. The shared random generator is state common to the tests, so the two that try
 * several seeds set it before loading a level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "Engine/Services/Services.h"
#include "Game/Model/AddOns/EnclosedAddOn.h"
#include "Game/Model/Levels/LevelEvents.h"
#include "Game/Model/Levels/LevelInitializer.h"
#include "Game/Model/Singles/SinglesFixtures.h"
#include "Game/Model/Tiles/BoosterTile.h"
#include "Game/Model/Tiles/SingleTile.h"
#include "Game/Model/Tiles/StandardTile.h"
#include "Game/Model/Tiles/TileFactory.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Game::Model::Singles {
namespace {

using Levels::MoveReason;
using Testing::At;
using Testing::LoadFixture;
using Testing::Tap;
using Tiles::SingleTile;
using Tiles::StandardTile;

TEST(SingleTileTest, solvesItselfOnceFreeCountingSolvedNeighboursAsGone) {
    auto level = LoadFixture("self-solving");
    level->Initialize();
    level->TilesSolved(MoveReason::NoMove);
    // Row 0: the outer two are free at once; the middle one then only has solved neighbours.
    for (int x : {0, 2, 4}) {
        auto* single = At<SingleTile>(*level, 1, x, 0);
        ASSERT_NE(single, nullptr);
        // The tile at x = 2 has the singles at 0 and 4 beside it. Both are solved but still on the
        // board, so it can only be solved if solved neighbours no longer block.
        EXPECT_TRUE(single->solved()) << x;
        EXPECT_FALSE(single->removed()) << "the controller removes it, not the solve";
    }
    // Row 1: an unsolved neighbour on each side holds it until the pair is matched.
    auto* held = At<SingleTile>(*level, 1, 2, 2);
    EXPECT_FALSE(held->solved());
    // The two taps match the tiles at x = 0 and x = 4, on either side of the held one at x = 2;
    // its solve follows from the match without a further call here.
    Tap(At(*level, 1, 0, 2), At(*level, 1, 4, 2));
    EXPECT_TRUE(held->solved());
    // Three solves from row 0 plus the held tile make 4.
    EXPECT_EQ(level->runningSingleTileSolves, 4);
}

// The two pointers refer to tiles of the level held beside them, so they are good only as long as
// this struct keeps that level.
struct PeerSetUp {
    std::unique_ptr<Levels::Level> level;
    SingleTile* first;
    SingleTile* second;
};

// The singles are looked up by cell before Initialize, which links them; callers get them already
// paired, with their counters at 3.
PeerSetUp PairedPeers() {
    PeerSetUp setUp{LoadFixture("peers"), nullptr, nullptr};
    setUp.first = At<SingleTile>(*setUp.level, 1, 2, 0);
    setUp.second = At<SingleTile>(*setUp.level, 1, 2, 2);
    setUp.level->Initialize();
    return setUp;
}

// The three pairs of the bottom row, matched from the outside in; none frees a single tile.
void MatchBottomRow(Levels::Level& level, int pairs) {
    // Pair i joins x = 2i with x = 12 - 2i: 0 and 12, 2 and 10, then 4 and 8. A fourth pair would
    // name the same cell twice, x = 6, so pairs must not exceed 3.
    for (int i = 0; i < pairs; ++i) Tap(At(level, 1, 2 * i, 4), At(level, 1, 12 - 2 * i, 4));
}

TEST(SingleTileTest, countersPairAsPeersAndCountOnlyMatchedPairs) {
    auto s = PairedPeers();
    ASSERT_EQ(s.first->peer, s.second);
    EXPECT_EQ(s.second->peer, s.first);
    EXPECT_EQ(s.first->counter, 3);
    EXPECT_EQ(s.second->counter, 3);
    // Reshuffles and board changes without a move leave the counters alone.
    s.level->TilesSolved(MoveReason::NoMove);
    s.level->PerformMove(MoveReason::Reshuffle);
    EXPECT_EQ(s.first->counter, 3);
    MatchBottomRow(*s.level, 2);
    // Two matched pairs take the counter from 3 to 1, one short of the switch back.
    EXPECT_EQ(s.first->counter, 1);
    EXPECT_EQ(s.second->counter, 1);
    EXPECT_FALSE(s.first->switchedBack);
}

TEST(SingleTileTest, afterThreeMatchedPairsBothPeersSwitchBackToTheOriginalAndItsNewPartner) {
    auto s = PairedPeers();
    // The level takes ownership of the new tile, and the raw pointer stays for the checks below.
    auto* original = s.level->Adopt(std::make_unique<StandardTile>());
    original->iconNumber = 7;
    s.first->originalTile = original;
    s.second->originalTile = original;  // whichever switches first brings it back
    int replacements = 0;
    auto subscription = Levels::LevelEvents::instance().OnTileReplaced.Subscribe(
        [&](Levels::Level&, Tiles::Tile& oldTile, Tiles::Tile&) { replacements += dynamic_cast<SingleTile*>(&oldTile) ? 1 : 0; });
    MatchBottomRow(*s.level, 3);
    EXPECT_TRUE(s.first->switchedBack);
    EXPECT_TRUE(s.second->switchedBack);
    EXPECT_TRUE(s.first->removed());
    EXPECT_TRUE(s.second->removed());
    EXPECT_EQ(replacements, 2);
    // The cells are read anew because the singles have been replaced there. One original cannot
    // fill two cells, so one holds it and the other a different tile with the same icon, 7; either
    // order is accepted.
    auto* top = At<StandardTile>(*s.level, 1, 2, 0);
    auto* below = At<StandardTile>(*s.level, 1, 2, 2);
    ASSERT_NE(top, nullptr);
    ASSERT_NE(below, nullptr);
    EXPECT_NE(top, below);
    EXPECT_TRUE(top == original || below == original);
    EXPECT_EQ(top->iconNumber, 7);
    EXPECT_EQ(below->iconNumber, 7);
    EXPECT_TRUE(s.level->remainingSingleTiles().empty());
}

TEST(SingleTileTest, withoutAnOriginalTheSwitchBackDealsANewStandardPairOfTheDealsLeastUsedIcon) {
    // The board shows icons 1 to 5 only, so the lowest icon of the whole range (0) is the one
    // a pick from the range would take; the deal holds 25 icons drawn from the range.
    bool sawZeroOutsideTheDeal = false;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        Engine::Services::SharedRandom().Seed(seed);
        auto s = PairedPeers();
        auto& dealer = s.level->levelInitializer();
        const auto& dealt = dealer.iconNumbers();
        // This must be a copy taken before the match, since the switch back raises the dealer's
        // count.
        const auto countsBefore = dealer.iconNumberCounts();
        int fewest = 1000;
        // The minimum runs over dealt icons only. With dealt icons used 4, 2 and 3 times, fewest
        // is 2, and the pick must be an icon whose count was 2 and is 3 afterwards.
        for (int icon : dealt) fewest = std::min(fewest, countsBefore[static_cast<std::size_t>(icon)]);
        sawZeroOutsideTheDeal |= std::find(dealt.begin(), dealt.end(), 0) == dealt.end();

        MatchBottomRow(*s.level, 3);
        auto* top = At<StandardTile>(*s.level, 1, 2, 0);
        auto* below = At<StandardTile>(*s.level, 1, 2, 2);
        ASSERT_NE(top, nullptr) << seed;
        ASSERT_NE(below, nullptr) << seed;
        const int icon = top->iconNumber;
        EXPECT_EQ(below->iconNumber, icon) << seed;
        ASSERT_NE(std::find(dealt.begin(), dealt.end(), icon), dealt.end()) << "icon " << icon << " was never dealt, seed " << seed;
        EXPECT_EQ(countsBefore[static_cast<std::size_t>(icon)], fewest) << seed;
        // Both new tiles show the icon, yet its count rises by one: the pair counts once.
        EXPECT_EQ(dealer.iconNumberCounts()[static_cast<std::size_t>(icon)], fewest + 1) << "the dealer counts the pick, seed " << seed;
    }
    // If 0 had been dealt under every seed, the test could not tell a pick from the deal from a
    // pick from the whole range.
    EXPECT_TRUE(sawZeroOutsideTheDeal) << "no seed showed the range's lowest icon outside the deal";
}

TEST(SingleTileTest, withoutAnOriginalOrAnyDealtIconTheSinglesStayOnTheBoard) {
    TestSupport::ExpectedErrorLog expectedErrors;
    PeerSetUp s{LoadFixture("peers"), nullptr, nullptr};
    // The icon count has to be zero before Initialize, so PairedPeers, which initializes at once,
    // cannot be used here.
    s.level->iconsCount = 0;
    s.first = At<SingleTile>(*s.level, 1, 2, 0);
    s.second = At<SingleTile>(*s.level, 1, 2, 2);
    s.level->Initialize();
    ASSERT_EQ(s.first->peer, s.second);
    MatchBottomRow(*s.level, 3);
    EXPECT_FALSE(s.first->switchedBack);
    EXPECT_FALSE(s.first->removed());
    EXPECT_EQ(At(*s.level, 1, 2, 0), s.first);
    EXPECT_EQ(At(*s.level, 1, 2, 2), s.second);
}

TEST(SingleTileTest, anEnclosureReturnsOnlyWithATileThatAcceptsIt) {
    auto s = PairedPeers();
    // The enclosures are added after the peers are linked, so they play no part in the pairing.
    s.first->AddAddOn<AddOns::EnclosedAddOn>();
    s.second->AddAddOn<AddOns::EnclosedAddOn>();
    // A booster tile cannot be enclosed: switching back to it must not fail.
    auto* booster = s.level->Adopt(Tiles::TileFactory::NewInstance("MagnetBoosterTile"));
    s.first->originalTile = booster;
    s.second->originalTile = booster;
    MatchBottomRow(*s.level, 3);
    auto* top = At(*s.level, 1, 2, 0);
    auto* below = At(*s.level, 1, 2, 2);
    ASSERT_NE(top, nullptr);
    ASSERT_NE(below, nullptr);
    EXPECT_TRUE(dynamic_cast<Tiles::BoosterTile*>(top));
    EXPECT_TRUE(dynamic_cast<Tiles::BoosterTile*>(below));
    // The enclosure is dropped with the single it sat on; neither booster carries it over.
    EXPECT_EQ(top->addOn(), nullptr);
    EXPECT_EQ(below->addOn(), nullptr);
}

TEST(SingleTileTest, solvingOnePeerReleasesTheOther) {
    auto s = PairedPeers();
    s.first->Solve(s.first);
    EXPECT_EQ(s.first->peer, nullptr);
    EXPECT_EQ(s.second->peer, nullptr);
    // The link is cleared on both sides, and the peer left over has its counter set to -1 instead
    // of the 3 it started with.
    EXPECT_EQ(s.second->counter, -1);
}

// Peers are chosen by visibility: fully visible, then partly covered, then fully covered;
// a fogged one never.
TEST(SingleTileTest, peersArePickedByVisibilityAndNeverUnderFog) {
    // The same order must come out under each seed, so the ranking may not depend on the draw.
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        Engine::Services::SharedRandom().Seed(seed);
        auto level = LoadFixture("peer-choice");
        auto* chooser = At<SingleTile>(*level, 1, 2, 0);
        level->Initialize();
        // The cells stand in the order they should be chosen: fully visible, partly covered, fully
        // covered.
        const std::pair<int, int> expected[] = {{2, 2}, {2, 4}, {10, 4}};
        for (const auto& [x, y] : expected) {
            auto* wanted = At<SingleTile>(*level, 1, x, y);
            ASSERT_NE(wanted, nullptr) << x << "," << y;
            ASSERT_EQ(chooser->peer, wanted) << "seed " << seed << " at " << x << "," << y;
            // Taking the peer out of the running leaves the next best.
            wanted->requiredSolveCount = 0;
            // Both ends of the link are cleared so that InitializePeer chooses afresh.
            chooser->peer = nullptr;
            wanted->peer = nullptr;
            chooser->InitializePeer();
        }
        EXPECT_EQ(chooser->peer, nullptr) << "the fogged tile is no candidate";
    }
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Singles
