// What a chest holds: the currency draw, the booster split and the extra move or time.
#include "Shared/Model/Chests/TreasureDraw.h"

#include <gtest/gtest.h>

#include <climits>
#include <numeric>

#include "Engine/Services/Services.h"
#include "Game/Model/Boosters/Booster.h"
#include "Game/Model/Levels/LevelProgress.h"
#include "Shared/Model/Chests/BoosterTreasure.h"
#include "Shared/Model/Chests/ChestTestWorld.h"
#include "Shared/Model/Chests/CurrencyTreasure.h"
#include "Shared/Model/Chests/CurrentChest.h"
#include "Shared/Model/Chests/ExtraMoveTreasure.h"
#include "Shared/Model/Chests/ExtraTimeTreasure.h"
#include "Shared/Model/Currencies/Currency.h"

namespace Tavorin::Tessaro::Shared::Model::Chests {
namespace {

using Game::Model::Boosters::Booster;
using Game::Model::Boosters::BoosterName;
using Game::Model::Levels::LevelProgress;
using Testing::AreaChest;
using Testing::ChestTestWorld;
using Testing::TestBooster;
using Treasures = std::vector<std::unique_ptr<Treasure>>;

// Counts by dynamic_cast, so a class derived from T would count too; each match adds true as 1.
template <typename T>
int CountOf(const Treasures& treasures) {
    int n = 0;
    for (const auto& t : treasures) n += dynamic_cast<const T*>(t.get()) != nullptr;
    return n;
}

// Sums the cards over the booster treasures and skips the other kinds, which fail the cast.
int BoosterCards(const Treasures& treasures) {
    int cards = 0;
    for (const auto& t : treasures)
        if (const auto* b = dynamic_cast<const BoosterTreasure*>(t.get())) cards += b->cardsIncrease();
    return cards;
}

// Relies on the draw putting the currency last, and throws when another kind is there. The list
// must not be empty, since back() on an empty vector is undefined. The result refers into the
// list, so it may be used only while the list lives.
const CurrencyTreasure& CurrencyOf(const Treasures& treasures) {
    const auto* currency = dynamic_cast<const CurrencyTreasure*>(treasures.back().get());
    if (currency == nullptr) throw std::logic_error("the last treasure is not the currency");
    return *currency;
}

// A world where the current level's statistics draw nothing, so every draw is the chest's own.
class TreasureDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.SetCurrentMapLevel(2);
        // No losses against a threshold of 100 keeps the extra move and time out of the draw.
        // Levels 1 to 20 cover each level the tests below choose.
        for (int level = 1; level <= 20; ++level) world.SetLosses(level, 0, 100);
    }
    Treasures DrawSilver() { return TreasureDraw(Silver()).Draw(); }
    // Steps on once at most, so it relies on Silver coming directly after the chest the world
    // starts with.
    static const Chest& Silver() {
        auto& chest = CurrentChest::FindOrInitialze();
        if (chest.material() != ChestMaterial::Silver) chest.NextChest();
        return chest;
    }

    ChestTestWorld world;
};

TEST_F(TreasureDrawTest, noDiamondsAlwaysGivesCoinsInRange) {
    // In a Silver row the first two numbers bound the coins, both ends included, the third is the
    // number of cards to share out and the last is the most diamonds. Here there are no cards and
    // no diamonds, which leaves the currency as the only treasure.
    world.SetAreaChests({{"Wooden"}, {"Silver", 20, 40, 0, 0, 0}});
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        Engine::Services::SharedRandom().Seed(seed);
        const auto treasures = DrawSilver();
        ASSERT_EQ(treasures.size(), 1u);
        const auto& currency = CurrencyOf(treasures);
        EXPECT_EQ(currency.currency().name(), "Coins");
        EXPECT_GE(currency.valueIncrease(), 20);
        EXPECT_LE(currency.valueIncrease(), 40);
    }
}

TEST_F(TreasureDrawTest, theLargestCoinsATableMayHoldAreDrawnWithoutOverflow) {
    // The upper bound is included in the draw, so turning it into an exclusive end by adding 1 in
    // int would overflow at INT_MAX.
    world.SetAreaChests({{"Wooden"}, {"Silver", INT_MAX - 1, INT_MAX, 0, 0, 0}});
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        Engine::Services::SharedRandom().Seed(seed);
        const int coins = CurrencyOf(DrawSilver()).valueIncrease();
        EXPECT_GE(coins, INT_MAX - 1);
    }
}

TEST_F(TreasureDrawTest, diamondsWhenTheirDrawIsAboveZeroElseCoins) {
    world.SetAreaChests({{"Wooden"}, {"Silver", 20, 40, 0, 0, 2}});
    int diamondsChests = 0;
    for (std::uint64_t seed = 1; seed <= 90; ++seed) {
        // Diamonds are drawn first, then coins; both draws are always made.
        Engine::Random replay(seed);
        // Range leaves out its upper end, so these calls give 0 to 2 diamonds and 20 to 40 coins.
        // The same seed repeats the chest's numbers only while the chest makes these two draws
        // first and in this order.
        const int diamonds = replay.Range(0, 3);
        const int coins = replay.Range(20, 41);
        Engine::Services::SharedRandom().Seed(seed);
        const auto treasures = DrawSilver();
        const auto& currency = CurrencyOf(treasures);
        if (diamonds > 0) {
            ++diamondsChests;
            EXPECT_EQ(currency.currency().name(), "Diamonds");
            EXPECT_EQ(currency.valueIncrease(), diamonds);
        } else {
            EXPECT_EQ(currency.currency().name(), "Coins");
            EXPECT_EQ(currency.valueIncrease(), coins);
        }
    }
    // Two of the three possible diamond draws are above zero, so about 60 of the 90 chests should
    // hold diamonds. The wide bounds allow for chance, and staying below 90 shows that coins came
    // up as well.
    EXPECT_GT(diamondsChests, 30);
    EXPECT_LT(diamondsChests, 90);
}

TEST_F(TreasureDrawTest, atMostThreeBoosterTreasuresAndFourInAllGivingEveryCard) {
    // Level 15 lies past the unlock levels 2 to 6 of the five boosters, so all of them are
    // candidates.
    world.SetCurrentMapLevel(15);
    world.SetAreaChests({{"Wooden"}, {"Silver", 20, 40, 30, 0, 0}});
    world.SetBoosters({{"Moves", 2, {0, 5, 500}},
                       {"Breaker", 3, {0, 200}},
                       {"Fixer", 4, {0, 200}},
                       {"Magnet", 5, {0, 200}},
                       {"Switch", 6, {0, 200}}});
    // Puts Moves past its first upgrade; before that it would hold back the other boosters' cards.
    // The table holds running totals, so with 5 cards it still misses 495 of 500, far more than
    // the 30 on offer.
    world.StoreInt("Booster.Moves.LevelNumber", 2);
    world.StoreInt("Booster.Moves.Cards", 5);
    for (bool extraMove : {false, true}) {
        for (std::uint64_t seed = 1; seed <= 80; ++seed) {
            ChestTestWorld::Restart();
            // Set again for each seed because a draw that reaches the threshold moves it on. With
            // 9 losses and a threshold of 9 the extra move is due; with 0 against 100 it is not.
            world.SetLosses(15, extraMove ? 9 : 0, extraMove ? 9 : 100);
            Engine::Services::SharedRandom().Seed(seed);
            const auto treasures = DrawSilver();
            const int boosters = CountOf<BoosterTreasure>(treasures);
            EXPECT_GE(boosters, 1);
            // The extra move takes one of the booster places: either three boosters and the
            // currency, or two boosters, the extra move and the currency, four treasures at most
            // both ways.
            EXPECT_LE(boosters, extraMove ? 2 : 3);
            EXPECT_LE(treasures.size(), 4u);
            EXPECT_EQ(CountOf<ExtraMoveTreasure>(treasures), extraMove ? 1 : 0);
            // No booster misses enough to cap its share, so the last pick takes what is left.
            EXPECT_EQ(BoosterCards(treasures), 30);
            // Boosters first, then the extra move, then the currency.
            for (int i = 0; i < boosters; ++i) EXPECT_NE(dynamic_cast<BoosterTreasure*>(treasures[i].get()), nullptr);
            if (extraMove) {
                EXPECT_NE(dynamic_cast<ExtraMoveTreasure*>(treasures[boosters].get()), nullptr);
            }
            EXPECT_NO_THROW(CurrencyOf(treasures));
            // Each booster at most once.
            for (int i = 0; i < boosters; ++i)
                for (int j = i + 1; j < boosters; ++j)
                    EXPECT_NE(&static_cast<BoosterTreasure&>(*treasures[i]).booster(),
                              &static_cast<BoosterTreasure&>(*treasures[j]).booster());
        }
    }
}

TEST_F(TreasureDrawTest, cardsAreCutToWhatTheBoosterStillMisses) {
    world.SetCurrentMapLevel(15);
    world.SetAreaChests({{"Wooden"}, {"Silver", 20, 40, 10, 0, 0}});
    // Breaker's top total is 4 and none are owned, so it can take 4 of the chest's 10 cards. The
    // other 6 have no taker and must show up in the log line checked below.
    world.SetBoosters({{"Moves", 2, {0, 5}}, {"Breaker", 3, {0, 2, 4}}});
    world.StoreInt("Booster.Moves.LevelNumber", 2);  // at its top level: no candidate
    world.StoreInt("Booster.Moves.Cards", 5);
    std::vector<std::string> lines;
    // Declared after the vector it fills, so it is destroyed before it.
    auto capture = Engine::Services::Log().OnLine().Subscribe([&](const Engine::LogLine& l) { lines.push_back(l.message); });
    const auto treasures = DrawSilver();
    ASSERT_EQ(treasures.size(), 2u);
    const auto& booster = dynamic_cast<const BoosterTreasure&>(*treasures.front());
    EXPECT_EQ(booster.booster().name(), BoosterName::Breaker);
    EXPECT_EQ(booster.cardsIncrease(), 4);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Chest: Not all cards given! Still got 6"), lines.end());
}

TEST_F(TreasureDrawTest, noCandidateGivesOnlyTheCurrency) {
    world.SetCurrentMapLevel(3);
    world.SetAreaChests({{"Wooden"}, {"Silver", 20, 40, 10, 0, 0}});
    // Moves unlocks only at 6, and a booster whose unlock level equals the current level does not
    // count yet, so the 10 cards find no candidate and give no treasure.
    world.SetBoosters({{"Moves", 6, {0, 5}}, {"Breaker", 3, {0, 4}}});  // Breaker unlocks at 3: not before level 3
    const auto treasures = DrawSilver();
    ASSERT_EQ(treasures.size(), 1u);
    EXPECT_NO_THROW(CurrencyOf(treasures));
}

struct ForcedMovesCase {
    int levelNumber;
    int expectedMovesCards;  // 0: no booster treasure at all
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to describe a failing
// case, in place of a dump of its bytes.
void PrintTo(const ForcedMovesCase& c, std::ostream* out) { *out << "level " << c.levelNumber; }

// The first base brings the drawing fixture, the second only GetParam(), so the tests share one
// setup with the plain ones above.
class ForcedMovesTest : public TreasureDrawTest, public ::testing::WithParamInterface<ForcedMovesCase> {};

// Until its first upgrade the Moves booster holds back every other card; past level 10 it
// gets at least the cards it misses for that upgrade, and two more.
TEST_P(ForcedMovesTest, movesBoosterBeforeItsFirstUpgrade) {
    world.SetCurrentMapLevel(GetParam().levelNumber);
    world.SetAreaChests({{"Wooden"}, {"Silver", 20, 40, 3, 0, 0}});
    world.SetBoosters({{"Moves", 2, {0, 5, 15, 40}}, {"Breaker", 2, {0, 100}}, {"Fixer", 2, {0, 100}}});
    world.StoreInt("Booster.Moves.Cards", 1);  // misses 4 for level 2
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        ChestTestWorld::Restart();
        Engine::Services::SharedRandom().Seed(seed);
        const auto treasures = DrawSilver();
        if (GetParam().expectedMovesCards == 0) {
            EXPECT_EQ(CountOf<BoosterTreasure>(treasures), 0);
            continue;
        }
        // The chest offers 3 cards, but Moves misses 5 - 1 = 4 for its first upgrade, so the
        // amount is raised to 4 + 2 = 6. Breaker and Fixer are unlocked as well and must still get
        // nothing.
        ASSERT_EQ(CountOf<BoosterTreasure>(treasures), 1);
        const auto& moves = dynamic_cast<const BoosterTreasure&>(*treasures.front());
        EXPECT_EQ(moves.booster().name(), BoosterName::Moves);
        EXPECT_EQ(moves.cardsIncrease(), GetParam().expectedMovesCards);
    }
}

// Levels 10 and 11 sit on either side of the limit: at 10 the chest still gives no cards, at 11
// the forced amount applies.
INSTANTIATE_TEST_SUITE_P(Levels, ForcedMovesTest,
                         ::testing::Values(ForcedMovesCase{8, 0}, ForcedMovesCase{10, 0}, ForcedMovesCase{11, 6},
                                           ForcedMovesCase{12, 6}));

struct ExtraCase {
    const char* mode;
    int lostCount;
    // 0 means that no threshold has been set for the level yet.
    int nextTreasureLostCount;
    int expectedMoves;    // extra move treasures
    int expectedTime;     // extra time treasures
    bool thresholdMoves;  // the next help moves 8 to 12 losses on
};

void PrintTo(const ExtraCase& c, std::ostream* out) { *out << c.mode << ", lost " << c.lostCount << " times, next treasure at " << c.nextTreasureLostCount; }

class ExtraMoveOrTimeTest : public TreasureDrawTest, public ::testing::WithParamInterface<ExtraCase> {};

TEST_P(ExtraMoveOrTimeTest, forALevelLostAgainAndAgain) {
    const auto& c = GetParam();
    world.SetCurrentMapLevel(5);
    // The catalogue holds one mode per level in order, so the fifth entry is the mode of level 5,
    // the current one.
    world.SetCatalogue({"Moves", "Moves", "Moves", "Moves", c.mode});
    world.SetLosses(5, c.lostCount, c.nextTreasureLostCount);
    const auto treasures = DrawSilver();
    EXPECT_EQ(CountOf<ExtraMoveTreasure>(treasures), c.expectedMoves);
    EXPECT_EQ(CountOf<ExtraTimeTreasure>(treasures), c.expectedTime);
    // Read back from the store, so a moved threshold must have been saved by the draw and not just
    // kept in memory. After 9 losses it has to lie between 17 and 21.
    const int next = world.StoredInt("LevelProgress.5.NextTreasureLostCount");
    if (c.thresholdMoves) {
        EXPECT_GE(next, c.lostCount + 8);
        EXPECT_LE(next, c.lostCount + 12);
    } else if (c.nextTreasureLostCount != 0) {
        EXPECT_EQ(next, c.nextTreasureLostCount);
    }
}

// Solve levels get neither treasure, yet reaching the threshold still moves it. With 8 losses
// against 9 nothing happens. With 3 losses and no threshold, nothing is given either, but one
// between 11 and 15 is stored.
INSTANTIATE_TEST_SUITE_P(
    Modes, ExtraMoveOrTimeTest,
    ::testing::Values(ExtraCase{"Moves", 9, 9, 1, 0, true}, ExtraCase{"Time", 9, 9, 0, 1, true},
                      ExtraCase{"Solve", 9, 9, 0, 0, true}, ExtraCase{"Moves", 8, 9, 0, 0, false},
                      // A level never helped before sets its first threshold from its losses.
                      ExtraCase{"Moves", 3, 0, 0, 0, true}));

// The current chest is Silver while the area lists only Wooden, so the draw must end in an
// exception and not in an empty or currency-only list.
TEST_F(TreasureDrawTest, materialTheAreaDoesNotListFailsBeforeAnyDraw) {
    world.SetAreaChests({{"Wooden"}});
    EXPECT_THROW(DrawSilver(), std::out_of_range);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model::Chests
