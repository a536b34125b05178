/*
 * Checks add-ons on small boards built from text rows: which tile classes the factory accepts for
 * an add-on, how one is copied, and what enclosures, fog, moves icons, fixers and infections do.
 * The tests build a level, fetch a tile by layer and position, and cast its add-on to the concrete
 * class where they need that class's own methods. Tests on fog and infections call Validate after
 * taking a tile away, before asking the add-on again. Fixer tests set partner ids by hand and call
 * GetPairToFix repeatedly, because each pair it returns is marked and changes the next answer.
 */
#include "Game/Model/AddOns/AddOn.h"

#include <gtest/gtest.h>

#include <set>

#include "Game/Model/AddOns/AddOnFactory.h"
#include "Game/Model/AddOns/EnclosedAddOn.h"
#include "Game/Model/AddOns/FixerAddOn.h"
#include "Game/Model/AddOns/FogAddOn.h"
#include "Game/Model/AddOns/MoveAddOn.h"
#include "Game/Model/AddOns/ViralAddOn.h"
#include "Game/Model/Levels/BoardTestSupport.h"
#include "Game/Model/Tiles/IconTile.h"
#include "Game/Model/Tiles/MovesChangerTile.h"
#include "Game/Model/Tiles/TileFactory.h"
#include "Game/Model/Tiles/ViralSpawnTile.h"
#include "TestSupport/CaseNames.h"

namespace Tavorin::Tessaro::Game::Model::AddOns {
namespace {

using Levels::MoveReason;
using Levels::Testing::MakeLevel;
using Levels::Testing::TileAt;

// Bottom layer for the boards below. Codes in a row stand two units apart and so do rows, so the
// eighth code is at x 14 and the third row at y 4; TileAt takes the layer first, then x and y.
const std::string floor8 = Levels::Testing::FloorRow(8);

struct CompatibilityCase {
    const char* addOn;
    // The full list of accepted class names. A class missing here must be refused, so a tile class
    // added to the factory's table is tested as refused until it is listed.
    std::set<std::string> accepts;
};

// Googletest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct; without it a failing case has no readable parameter.
void PrintTo(const CompatibilityCase& c, std::ostream* out) { *out << c.addOn; }

class AddOnCompatibilityTest : public ::testing::TestWithParam<CompatibilityCase> {};

TEST_P(AddOnCompatibilityTest, eachKindAcceptsExactlyItsTileClasses) {
    const auto& c = GetParam();
    for (const auto& [code, className] : Tiles::TileFactory::typesByShortType()) {
        auto tile = Tiles::TileFactory::NewInstance(className);
        if (c.accepts.contains(className)) {
            EXPECT_NO_THROW(AddOnFactory::NewInstance(c.addOn, *tile)) << c.addOn << " on " << className;
        } else {
            // A try block instead of EXPECT_THROW, because the message is compared too.
            // ADD_FAILURE only records the failure, so the loop goes on to the remaining classes.
            try {
                AddOnFactory::NewInstance(c.addOn, *tile);
                ADD_FAILURE() << c.addOn << " accepted " << className;
            } catch (const std::invalid_argument& e) {
                EXPECT_EQ(std::string(e.what()), std::string(c.addOn) + " is not compatible with " + className);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, AddOnCompatibilityTest,
    ::testing::Values(CompatibilityCase{"EnclosedAddOn", {"StandardTile", "MovesChangerTile", "KeyTile", "SingleTile"}},
                      CompatibilityCase{"FixerAddOn", {"StandardTile"}},
                      CompatibilityCase{"FogAddOn",
                                        {"SingleTile", "StandardTile", "KeyTile", "BreakerBoosterTile", "MagnetBoosterTile",
                                         "MovesBoosterTile", "HorizontalBoosterTile", "Horizontal2BoosterTile",
                                         "RainBoosterTile", "SwitchBoosterTile", "VerticalBoosterTile",
                                         "Vertical2BoosterTile"}},
                      CompatibilityCase{"MoveAddOn", {"StandardTile", "MovesChangerTile"}},
                      CompatibilityCase{"TimeAddOn", {"StandardTile"}},
                      CompatibilityCase{"ViralAddOn", {"StandardTile", "MovesChangerTile"}}),
    TestSupport::NameFrom<&CompatibilityCase::addOn>{});

TEST(AddOnTest, copyToGivesAFreshAddOnOfTheSameClassAndRefusesAnOccupiedSlot) {
    auto level = MakeLevel({{floor8}, {"s+t s s+m"}});
    auto* source = TileAt(*level, 1, 0, 0);
    auto* target = TileAt(*level, 1, 2, 0);
    source->addOn()->CopyTo(*target);
    ASSERT_NE(target->addOn(), nullptr);
    EXPECT_EQ(target->addOn()->shortType(), "t");
    EXPECT_NE(target->addOn(), source->addOn());
    // The copy must point back at the tile it was put on, not at the tile it came from.
    EXPECT_EQ(&target->addOn()->tile(), target);
    try {
        source->addOn()->CopyTo(*TileAt(*level, 1, 4, 0));
        FAIL();
    } catch (const std::logic_error& e) {
        // The message names the add-on already in the slot, here the one at x 4, not the one being
        // copied.
        EXPECT_EQ(std::string(e.what()), TileAt(*level, 1, 4, 0)->ToString() + " already has an add-on: MoveAddOn");
    }
}

struct EnclosureCase {
    const char* description;
    const char* row;  // the enclosed tile stands at x 2
    // True as soon as one side is open; both sides need a tile for the enclosure to hold.
    bool canReveal;
};

void PrintTo(const EnclosureCase& c, std::ostream* out) { *out << c.description; }

class EnclosedAddOnTest : public ::testing::TestWithParam<EnclosureCase> {};

TEST_P(EnclosedAddOnTest, holdsWhileATileStandsOnBothSides) {
    const auto& c = GetParam();
    auto level = MakeLevel({{floor8}, {c.row}});
    auto* enclosure = dynamic_cast<EnclosedAddOn*>(TileAt(*level, 1, 2, 0)->addOn());
    ASSERT_NE(enclosure, nullptr);
    EXPECT_EQ(enclosure->CanReveal(), c.canReveal) << c.description;
}

// Enclosed neighbours count as tiles too, which keeps the middle of a closed row shut. In "s s+e"
// x 0 is taken but x 4 is empty, so the result is true. Case names come from the descriptions and
// googletest needs them unique.
INSTANTIATE_TEST_SUITE_P(Sides, EnclosedAddOnTest,
                         ::testing::Values(EnclosureCase{"ice left, enclosure right", "i s+e s+e", false},
                                           EnclosureCase{"ice left, plain right", "i s+e s", false},
                                           EnclosureCase{"plain tiles on both sides", "s s+e s", false},
                                           EnclosureCase{"middle of a closed row", "s s+e s+e s+e s", false},
                                           EnclosureCase{"half-offset ice left", "01i s+e k+e", false},
                                           EnclosureCase{"half-offset plain tile right", "s s+e 01s", false},
                                           EnclosureCase{"plain left, nothing right", "s s+e", true},
                                           EnclosureCase{"nothing beside", "_ s+e", true}),
    TestSupport::NameFrom<&EnclosureCase::description>{});

TEST(EnclosedAddOnTest, removingANeighbourLetsItBeRevealed) {
    for (const char* row : {"i s+e s+e", "s s+e s"}) {
        auto level = MakeLevel({{floor8}, {row}});
        auto* enclosure = dynamic_cast<EnclosedAddOn*>(TileAt(*level, 1, 2, 0)->addOn());
        // Only the left neighbour goes while the one at x 4 stays, so a single open side is
        // enough. CanReveal sees the removal without a Validate call in between.
        TileAt(*level, 1, 0, 0)->SetRemoved(true);
        EXPECT_TRUE(enclosure->CanReveal()) << row;
    }
}

TEST(FogAddOnTest, fogStaysWhileCoveredAndGoesOnTheFirstMoveAfterWhichTheTileIsFree) {
    auto level = MakeLevel({{floor8}, {"f1"}, {"s2"}});
    auto* fogged = TileAt(*level, 1, 0, 0);
    // The tile on layer 2 still covers the fog, so this move must leave it in place.
    level->PerformMove(MoveReason::SolvePair);
    EXPECT_NE(fogged->addOn(), nullptr);
    int updates = 0;
    auto subscription = fogged->OnUpdated.Subscribe([&] { ++updates; });
    TileAt(*level, 2, 0, 0)->SetRemoved(true);
    level->Validate(false);
    // Drops whatever updates the removal and validation raised, so that the count below belongs to
    // the move alone.
    updates = 0;
    // A move with the reason NoMove is enough to lift uncovered fog.
    level->PerformMove(MoveReason::NoMove);
    EXPECT_EQ(fogged->addOn(), nullptr);
    EXPECT_EQ(updates, 1);
}

TEST(MoveAddOnTest, movesChangerLosesItsModifierWhenTheAddOnIsMade) {
    auto level = MakeLevel({{floor8}, {"C3"}});
    auto* changer = TileAt<Tiles::MovesChangerTile>(*level, 1, 0, 0);
    EXPECT_EQ(changer->movesModifier, 3);
    // Built directly on the tile rather than through the factory: constructing it is what clears
    // the modifier.
    MoveAddOn addOn(*changer);
    EXPECT_EQ(changer->movesModifier, 0);
}

// Four unmatched tiles of icon 1 pair as (1st, 2nd) and (3rd, 4th); the pair with exactly one
// free tile rates 100 above the pair of two free tiles.
TEST(FixerAddOnTest, pairsUnmatchedTilesInOrderAndTakesTheHighestRating) {
    auto level = MakeLevel({{floor8}, {"s9+F s1 s5 s1 _ s1 _ s1"}});
    int partner = 0;
    // Four different ids, so no two tiles share one and all four count as unmatched.
    for (int x : {2, 6, 10, 14}) TileAt(*level, 1, x, 0)->partnerId = partner++;
    auto* fixer = dynamic_cast<FixerAddOn*>(TileAt(*level, 1, 0, 0)->addOn());
    Levels::Testing::CapturedLog log;
    auto pair = fixer->GetPairToFix();
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->pairTile1, TileAt(*level, 1, 2, 0));
    EXPECT_EQ(pair->pairTile2, TileAt(*level, 1, 6, 0));
    // One free tile brings 100 and the pair's place on layer 1 brings 2: x 2 is shut in by x 0 and
    // x 4, while x 6 is open on its right.
    EXPECT_EQ(pair->rating, 102);
    // Marked below zero, pair number 0 included, so the fixed pair is not offered again.
    EXPECT_EQ(pair->pairTile1->partnerId, -1);
    // An id n becomes -n - 1, so 0 turns into -1 and 1 into -2; plain negation would leave 0
    // unmarked.
    EXPECT_EQ(pair->pairTile2->partnerId, -2);
    EXPECT_TRUE(log.Contains("pair to fix: "));
    auto next = fixer->GetPairToFix();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->pairTile1, TileAt(*level, 1, 10, 0));
    // Both tiles are free, which brings 10 instead of 100, plus the same 2 for the layer.
    EXPECT_EQ(next->rating, 12);
}

TEST(FixerAddOnTest, fallsBackToIntactPairsAndReportsNothingToFix) {
    auto level = MakeLevel({{floor8}, {"s9+F s1 _ s1 _ s2 s2"}});
    auto* fixer = dynamic_cast<FixerAddOn*>(TileAt(*level, 1, 0, 0)->addOn());
    // Each icon's two tiles share an id here, so nothing is unmatched and the fixer has to turn to
    // intact pairs.
    for (int x : {2, 6}) TileAt(*level, 1, x, 0)->partnerId = 0;
    for (int x : {10, 12}) TileAt(*level, 1, x, 0)->partnerId = 1;
    Levels::Testing::CapturedLog log;
    auto pair = fixer->GetPairToFix();
    ASSERT_TRUE(pair);
    EXPECT_TRUE(log.Contains("using fallback fix list"));
    // Both intact pairs are free (+10) with one partner id (+100) on layer 1: 112 each.
    EXPECT_EQ(pair->rating, 112);
    auto second = fixer->GetPairToFix();
    // Both pairs have been handed out and marked by now, so the third call returns an empty result
    // instead of repeating one.
    auto third = fixer->GetPairToFix();
    EXPECT_TRUE(second);
    EXPECT_FALSE(third);
    EXPECT_TRUE(log.Contains("Found nothing to fix"));
}

TEST(FixerAddOnTest, oddUnmatchedTileStaysOutAndNeitherFreeAddsNothing) {
    auto level = MakeLevel({{floor8}, {"s9+F s1 s1 s8 _ s1"}});
    TileAt(*level, 1, 2, 0)->partnerId = 0;
    // The ids deliberately run against the board order: x 10 has id 1 and x 4 has id 2. Pairing by
    // id would join x 2 with x 10, but tiles are taken by position.
    TileAt(*level, 1, 10, 0)->partnerId = 1;
    TileAt(*level, 1, 4, 0)->partnerId = 2;  // unmatched, blocked on both sides
    auto* fixer = dynamic_cast<FixerAddOn*>(TileAt(*level, 1, 0, 0)->addOn());
    auto pair = fixer->GetPairToFix();
    ASSERT_TRUE(pair);
    // Unmatched in order: x2 and x4, both blocked on both sides; x10 is odd and stays out.
    EXPECT_EQ(pair->pairTile1, TileAt(*level, 1, 2, 0));
    EXPECT_EQ(pair->pairTile2, TileAt(*level, 1, 4, 0));
    // With neither tile free only the 2 for layer 1 remains.
    EXPECT_EQ(pair->rating, 2);
}

TEST(ViralAddOnTest, closestFreeSpawnerByStraightLineDistance) {
    // From (6, 0): spawners at (0, 0) 6 away, (14, 0) 8 away and (10, 4) about 5.7 away.
    auto level = MakeLevel({{floor8, floor8, floor8}, {"w _ _ s+v _ _ _ w", "_", "_ _ _ _ _ w"}});
    auto* infection = dynamic_cast<ViralAddOn*>(TileAt(*level, 1, 6, 0)->addOn());
    // The choice depends on the measure: counted along the axes, (10, 4) would be 4 + 4 = 8 away
    // and lose to the spawner at distance 6.
    EXPECT_EQ(infection->FindClosestViralSpawnTile(), TileAt<Tiles::ViralSpawnTile>(*level, 1, 10, 4));
    TileAt(*level, 1, 10, 4)->SetRemoved(true);
    level->Validate(false);
    // With the nearest spawner gone, 6 to the left beats 8 to the right.
    EXPECT_EQ(infection->FindClosestViralSpawnTile(), TileAt<Tiles::ViralSpawnTile>(*level, 1, 0, 0));
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::AddOns
