/*
 * Checks boosters from their configured table through stored progress to upgrades, payment and
 * events. The table is read on a lookup, and a booster takes its cards and level from the settings
 * store, so a test prepares resources and store first and looks the booster up afterwards. Tests
 * without the fixture run on the shipped table; the fixture puts a small table of one Moves
 * booster in front of it, which keeps the card sums easy to follow. A test that needs a second
 * stored state resets the model registry before writing new values.
 */
#include "Game/Model/Boosters/Booster.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "Engine/Services/Services.h"
#include "Game/Model/Boosters/BoostersConfig.h"
#include "Game/Model/Boosters/BoostersSelector.h"
#include "Map/Model/MapModel.h"
#include "Shared/Model/Currencies/DiamondsCurrency.h"
#include "Shared/Model/ModelRegistry.h"
#include "TestSupport/BrokenJson.h"
#include "TestSupport/ExpectedErrorLog.h"
#include "TestSupport/TempDirectory.h"

namespace Tavorin::Tessaro::Game::Model::Boosters {
namespace {
using Shared::Model::EnumUtil;
using Shared::Model::Currencies::Currency;
using ::testing::HasSubstr;

Engine::ISettingsStore& store() { return Engine::Services::Settings(); }

// Returns the message of a thrown std::exception, or "no error" when the call completes. A throw
// that fails to happen therefore shows up as a readable text mismatch, and the exact wording can
// be compared.
template <typename F>
std::string ErrorOf(F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no error";
}

TEST(BoostersTableTest, shippedTableHoldsEveryBoosterButNone) {
    const auto& all = Booster::FindAll();
    ASSERT_EQ(all.size(), 14u);
    for (auto name : EnumUtil::GetValues<BoosterName>()) {
        Booster* booster = Booster::FindByName(name);
        // None is an enum value without a table entry, so the lookup has to give null rather than
        // throw.
        if (name == BoosterName::None) {
            EXPECT_EQ(booster, nullptr);
            continue;
        }
        ASSERT_NE(booster, nullptr) << EnumUtil::Name(name);
        EXPECT_EQ(booster->name(), name);
        EXPECT_FALSE(booster->friendlyName().empty());
        // levels() is indexed by level number, not from zero: entry 1 is the first level.
        EXPECT_EQ(booster->levels()[1].cards, 0) << "level 1 needs no cards";
        EXPECT_GE(booster->unlockLevel(), 1);
    }
}

TEST(BoostersTableTest, shippedTableMakesASteadyProgression) {
    // Map levels 1 to 4 have no booster; the Moves booster is the first, on level 6, in the
    // overview place the upgrade tutorial points at.
    const Booster& moves = *Booster::FindByName(BoosterName::Moves);
    EXPECT_EQ(moves.unlockLevel(), 6);
    EXPECT_EQ(moves.reelIndex(), 2);
    EXPECT_EQ(moves.position(), 0);
    std::set<int> unlockLevels;
    for (const Booster* booster : Booster::FindAll()) {
        // A negative reel index means the booster has no place in the overview, so the progression
        // rules below are not applied to it.
        if (booster->reelIndex() < 0) continue;
        SCOPED_TRACE(EnumUtil::Name(booster->name()));
        EXPECT_GE(booster->unlockLevel(), moves.unlockLevel());
        EXPECT_LE(booster->unlockLevel(), 180);
        // insert().second is false when the level is already in the set, so two placed boosters
        // sharing an unlock level fail here.
        EXPECT_TRUE(unlockLevels.insert(booster->unlockLevel()).second) << "one new booster at a time";
        // Five levels (the characters show levels 1 to 5), each saving more than the one before.
        ASSERT_EQ(booster->configuredLevelsCount(), 5);
        for (int n = 2; n <= 5; ++n) {
            const auto& level = booster->levels()[static_cast<std::size_t>(n)];
            const auto& before = booster->levels()[static_cast<std::size_t>(n - 1)];
            // The two savings are added because a booster may improve either moves or time; the
            // sum has to grow whichever one it uses.
            EXPECT_GT(level.movesSavedCount + level.timeSaved, before.movesSavedCount + before.timeSaved);
            // Each upgrade asks for at least as many new cards as the one before.
            const int step = level.cards - before.cards;
            // Card totals are cumulative, so a step is the difference of two neighbours. With n =
            // 2 this reads entry 0, which lies before level 1 and has no meaning as a step; the
            // comparison therefore starts at n = 3. With totals 0, 5, 15 the steps would be 5 and
            // then 10.
            const int stepBefore = before.cards - booster->levels()[static_cast<std::size_t>(n - 2)].cards;
            if (n > 2) {
                EXPECT_GE(step, stepBefore);
            }
        }
    }
    // The overview's three reels of three places are all taken.
    auto& selector = BoostersSelector::instance();
    // The reels are filled from the booster table here, so this has to come before they are read.
    selector.Initialize();
    ASSERT_EQ(selector.boostersReels().size(), 3u);
    for (const auto& reel : selector.boostersReels())
        for (const Booster* booster : reel->boosters()) EXPECT_NE(booster, nullptr) << "reel " << reel->reelIndex();
    EXPECT_EQ(selector.boostersReels()[2]->boosters()[0], &moves);
    // Places on a reel run from 0 to 2, so 3 is the first one past the end.
    EXPECT_THROW(selector.boostersReels()[0]->Set(3, nullptr), std::out_of_range);
}

TEST(BoostersTableTest, onlyBoostersWithEnoughCardsOfferAnUpgrade) {
    EXPECT_TRUE(Booster::FindAllWithUpgradeAvailable().empty()) << "a fresh install has no cards";
    Booster& moves = *Booster::FindByName(BoosterName::Moves);
    // Exactly the total of level 2 is enough: the limit is inclusive. The comparison below is by
    // pointer, so it also proves that the list holds the shared booster and not a copy.
    moves.SetCards(moves.levels()[2].cards);
    EXPECT_EQ(Booster::FindAllWithUpgradeAvailable(), std::vector<Booster*>{&moves});
}

// A table of one Moves booster with card totals 0, 5, 15, 35, unlocked on level 25.
class BoosterCardsTest : public ::testing::Test {
protected:
    // Writes the table before any test body looks up a booster. The fourth level leaves out
    // movesSavedCount on purpose: only the cards are required for a level.
    void SetUp() override {
        WriteTable(R"({"Moves": {"description": "Moves Description", "unlockText": "Moves Unlock",
            "reelIndex": 2, "position": 0, "friendlyName": "Moves", "friendlyBombName": "Moves Bomb",
            "unlockLevel": 25, "levels": [{"movesSavedCount": 1, "cards": 0}, {"movesSavedCount": 2, "cards": 5},
            {"movesSavedCount": 3.5, "cards": 15}, {"cards": 35}]}})");
    }

    // Writes the table and installs fresh resources that search the fixture folder first. A test
    // may call it again to replace the table, but must do so before the first lookup or after a
    // registry reset, since a loaded table is not read again.
    void WriteTable(const std::string& text) {
        std::filesystem::create_directories(folder.path() / "Config");
        std::ofstream(folder.path() / "Config" / "Boosters.json") << text;
        // The map model reads the areas too, so the shipped folder stays behind the fixture one.
        auto roots = Engine::FileResources::DefaultRoots();
        // Earlier roots win, so the fixture's Boosters.json hides the shipped one while other
        // files are still found in the default roots.
        roots.insert(roots.begin(), folder.path());
        Engine::Services::SetResources(std::make_shared<Engine::FileResources>(roots));
    }

    Booster& moves() { return *Booster::FindByName(BoosterName::Moves); }

    // The booster as a stored record would give it.
    Booster& StoredMoves(int cards, int levelNumber) {
        // The values go in before the lookup because the booster reads its record when it is
        // created. Once it exists, changing the store alone does not change it; callers reset the
        // registry first.
        store().SetInt("Booster.Moves.Cards", cards);
        store().SetInt("Booster.Moves.LevelNumber", levelNumber);
        return moves();
    }

    TestSupport::TempDirectory folder;
};

TEST_F(BoosterCardsTest, availableLevelIsTheHighestTheCardsReach) {
    // The pairs sit on both sides of the totals 0, 5, 15 and 35: 14 cards still give level 2, 16
    // give level 3, and 500 stay at level 4, the last in the table.
    const std::pair<int, int> cases[] = {{0, 1}, {4, 1}, {5, 2}, {14, 2}, {16, 3}, {35, 4}, {500, 4}};
    for (const auto& [cards, available] : cases) {
        // Drops the booster of the previous round, so that the next lookup reads the newly stored
        // cards.
        Shared::Model::ModelRegistry::ResetAllForTests();
        EXPECT_EQ(StoredMoves(cards, 1).availableLevelNumber(), available) << cards << " cards";
        EXPECT_EQ(moves().upgradeAvailable(), available > 1) << cards << " cards";
    }
}

TEST_F(BoosterCardsTest, upgradeWithCardsRaisesOneLevelPerCall) {
    // 16 cards pass the total of level 3 (15) but not that of level 4 (35). From level 1 that
    // allows two upgrades, and the third call has to throw without changing the level or raising
    // the event.
    Booster& booster = StoredMoves(16, 1);
    int upgrades = 0;
    auto subscription = booster.OnUpgrade().Subscribe([&] { ++upgrades; });
    booster.Upgrade();
    EXPECT_EQ(booster.levelNumber(), 2);
    booster.Upgrade();
    EXPECT_EQ(booster.levelNumber(), 3);
    EXPECT_EQ(upgrades, 2);
    EXPECT_EQ(ErrorOf([&] { booster.Upgrade(); }), "No upgrade available - get more cards!");
    EXPECT_EQ(booster.levelNumber(), 3);
    // The level is read back from the store to show that an upgrade saves itself without a
    // separate Save call.
    EXPECT_EQ(store().GetInt("Booster.Moves.LevelNumber", 0), 3);
    EXPECT_FLOAT_EQ(booster.movesSavedCount(), 3.5f);
}

TEST_F(BoosterCardsTest, upgradeWithDiamondsBuysTheMissingCards) {
    // At level 2 the bar runs from 5 to 15 cards. 12 cards fill 12 - 5 = 7 of 10 and leave 3
    // missing, which cost 6 diamonds.
    Booster& booster = StoredMoves(12, 2);
    EXPECT_EQ(booster.cardsInThisLevel(), 7);
    EXPECT_EQ(booster.totalCardsInThisLevel(), 10);
    EXPECT_EQ(booster.missingCardsInThisLevel(), 3);
    EXPECT_EQ(booster.diamondsUpgradePrice(), 6);
    EXPECT_FALSE(booster.upgradeAvailable());

    std::vector<std::string> lines;
    // Subscribed before paying, since the tracking line is written during the payment. The
    // returned subscription is kept in a variable so that it lasts until the lines are checked.
    auto logged = Engine::Services::Log().OnLine().Subscribe(
        [&](const Engine::LogLine& line) { lines.push_back(line.message); });
    ASSERT_TRUE(booster.PayForUpgrade());
    // The 6 diamonds come off a starting balance of 50.
    EXPECT_EQ(Currency::diamonds().value(), 44);
    EXPECT_EQ(booster.cards(), 15);
    EXPECT_EQ(store().GetInt("Booster.Moves.Cards", 0), 15);
    EXPECT_THAT(lines, ::testing::Contains(HasSubstr("TrackPayWithDiamonds: 6, UpgradeBooster")));
    EXPECT_EQ(booster.levelNumber(), 2) << "paying buys the cards; the upgrade is its own step";
    booster.Upgrade();
    EXPECT_EQ(booster.levelNumber(), 3);
}

TEST_F(BoosterCardsTest, paymentIsRefusedWithoutNeedOrDiamonds) {
    // 15 cards already reach level 3, so nothing is missing. Paying without need is a caller's
    // error and throws, whereas too few diamonds is an ordinary outcome reported as false.
    Booster& booster = StoredMoves(15, 2);
    EXPECT_EQ(ErrorOf([&] { booster.PayForUpgrade(); }), "No need to pay!");

    // After this reset the reference above must not be used any more; the booster is looked up
    // anew with the values stored below.
    Shared::Model::ModelRegistry::ResetAllForTests();
    // One diamond short of the price of 6, so the refusal must leave both cards and balance as
    // they were.
    store().SetInt("Currency.Diamonds.Value", 5);
    Booster& poor = StoredMoves(12, 2);
    EXPECT_FALSE(poor.PayForUpgrade());
    EXPECT_EQ(poor.cards(), 12);
    EXPECT_EQ(Currency::diamonds().value(), 5);
}

TEST_F(BoosterCardsTest, theLastLevelHasNothingLeftToBuy) {
    // 40 cards exceed the last total of 35, yet the progress stops at 1. Values that refer to a
    // next level throw here, while the missing cards for the maximum are simply 0.
    Booster& booster = StoredMoves(40, 4);
    EXPECT_TRUE(booster.maxLevelReached());
    EXPECT_FLOAT_EQ(booster.cardsProgress(), 1.0f);
    EXPECT_EQ(booster.missingCardsForMaxLevel(), 0);
    EXPECT_EQ(ErrorOf([&] { (void)booster.diamondsUpgradePrice(); }), "Max level reached!");
    EXPECT_EQ(ErrorOf([&] { (void)booster.missingCardsInThisLevel(); }), "Max level reached!");
    EXPECT_EQ(ErrorOf([&] { (void)booster.totalCardsInThisLevel(); }), "Max level reached!");
    EXPECT_EQ(ErrorOf([&] { booster.PayForUpgrade(); }), "max level reached");
}

TEST_F(BoosterCardsTest, cardsBelowTheCurrentLevelShowAsAnEmptyBar) {
    // Cards can lie below the level's total (a level brought from another device).
    Booster& booster = StoredMoves(3, 2);
    // The plain count is 3 - 5 = -2, which the abs variant raises to 0. The missing cards are
    // counted from the real total, 15 - 3 = 12, so the abs total becomes 12 as well and the bar
    // reads 0 of 12. Up to the last level it is 35 - 3 = 32.
    EXPECT_EQ(booster.cardsInThisLevel(), -2);
    EXPECT_EQ(booster.absCardsInThisLevel(), 0);
    EXPECT_EQ(booster.absTotalCardsInThisLevel(), 12);
    EXPECT_EQ(booster.missingCardsInThisLevel(), 12);
    EXPECT_EQ(booster.missingCardsForMaxLevel(), 32);
    // Four levels make three steps. Level 2 has one step behind it, and the current step counts -2
    // / 10 = -0.2, which gives 0.8 / 3.
    EXPECT_NEAR(booster.cardsProgress(), (1.0f - 0.2f) / 3.0f, 1e-6);
}

TEST_F(BoosterCardsTest, damagedStoredLevelIsKeptWithinTheTable) {
    TestSupport::ExpectedErrorLog expectedErrors;
    std::vector<std::string> lines;
    auto logged = Engine::Services::Log().OnLine().Subscribe(
        [&](const Engine::LogLine& line) { lines.push_back(line.message); });
    // Both values are out of bounds: level 9 is lowered to 4, the last in the table, and -7 cards
    // are raised to 0. The messages appear during this lookup, so the log subscription has to
    // exist already.
    Booster& booster = StoredMoves(-7, 9);
    EXPECT_EQ(booster.levelNumber(), 4);
    EXPECT_EQ(booster.cards(), 0);
    EXPECT_THAT(lines, ::testing::Contains(HasSubstr("Booster.Moves.LevelNumber 9 is out of range")));
    EXPECT_THAT(lines, ::testing::Contains(HasSubstr("Booster.Moves.Cards -7 is negative")));
}

TEST_F(BoosterCardsTest, lockedUntilTheMapReachesTheUnlockLevel) {
    auto& map = Map::Model::MapModel::instance();
    // One level below the unlock level of 25 keeps the booster locked; reaching 25 itself opens
    // it.
    map.SetCurrentLevelNumberUncapped(24);
    EXPECT_TRUE(moves().locked());
    map.SetCurrentLevelNumberUncapped(25);
    EXPECT_FALSE(moves().locked());
}

TEST_F(BoosterCardsTest, everySaveIsAnnouncedOnceWithItsBooster) {
    Booster& booster = moves();
    std::vector<Booster*> saved;
    int ownSaves = 0;
    auto any = Booster::OnSavedAny().Subscribe([&](Booster& b) { saved.push_back(&b); });
    auto own = booster.OnSaved().Subscribe([&] { ++ownSaves; });
    // Setting the flag announces nothing by itself. If it saved as well, both counts below would
    // be 2.
    booster.SetIsNew(true);
    booster.Save();
    EXPECT_EQ(saved, std::vector<Booster*>{&booster});
    EXPECT_EQ(ownSaves, 1);
    EXPECT_EQ(store().GetInt("Booster.Moves.IsNew", 0), 1);
}

TEST_F(BoosterCardsTest, resetAndFakeLevelDoNotSave) {
    Booster& booster = StoredMoves(20, 3);
    // Set beforehand so that the false after Reset shows a real change.
    booster.SetIsNew(true);
    booster.Reset();
    EXPECT_EQ(booster.cards(), 0);
    EXPECT_EQ(booster.levelNumber(), 1);
    EXPECT_FALSE(booster.isNew());
    // The stored record still holds 20 cards: Reset changes the booster in memory alone.
    EXPECT_EQ(store().GetInt("Booster.Moves.Cards", 0), 20);

    booster.FakeLevel(3);
    EXPECT_EQ(booster.levelNumber(), 3);
    // One card more than the 15 that level 3 needs. Level 0 below falls back to level 1 with no
    // cards, and level 5 throws because the table ends at 4.
    EXPECT_EQ(booster.cards(), 16);
    booster.FakeLevel(0);
    EXPECT_EQ(booster.levelNumber(), 1);
    EXPECT_EQ(booster.cards(), 0);
    EXPECT_THROW(booster.FakeLevel(5), std::out_of_range);
}

TEST_F(BoosterCardsTest, solvedPairArmsTheBoostersBomb) {
    Booster& booster = moves();
    Booster* armed = nullptr;
    auto subscription = booster.OnSpawnBomb().Subscribe([&](Booster& b) { armed = &b; });
    booster.SpawnBomb();
    EXPECT_EQ(armed, &booster);
    // The tile type names are the booster's enum name with a fixed ending, so renaming an enum
    // value also changes which tile class is asked for.
    EXPECT_EQ(booster.spawnBoosterTileTypeName(), "MovesBoosterTile");
    EXPECT_EQ(booster.spawnBombTileTypeName(), "MovesBombTile");
    EXPECT_EQ(booster.localizedFriendlyBombName(), "Moves Bomb");
}

TEST(BoosterRatingTest, movesBoostersAreRatedHigh) {
    // A fixed seed makes the draws repeatable, which the exact limits checked after the loop
    // depend on.
    Engine::Services::SharedRandom().Seed(7);
    Booster& moves = *Booster::FindByName(BoosterName::Moves);
    Booster& magnet = *Booster::FindByName(BoosterName::Magnet);
    // The lowest values start above the highest possible rating of 99, so the first draw replaces
    // them.
    int lowestMoves = 100, highestMoves = 0, lowestMagnet = 100, highestMagnet = 0;
    for (int i = 0; i < 2000; ++i) {
        const auto rated = moves.NewBoosterWithRating();
        EXPECT_EQ(rated.booster, &moves);
        lowestMoves = std::min(lowestMoves, rated.rating);
        highestMoves = std::max(highestMoves, rated.rating);
        const int rating = magnet.GetRandomizedRating();
        lowestMagnet = std::min(lowestMagnet, rating);
        highestMagnet = std::max(highestMagnet, rating);
    }
    EXPECT_EQ(lowestMoves, 75);
    EXPECT_EQ(highestMoves, 99);
    EXPECT_EQ(lowestMagnet, 0);
    EXPECT_EQ(highestMagnet, 99);
}

TEST_F(BoosterCardsTest, misspeltKeysAreWarnedAndTheTableLoads) {
    // Replaces the fixture's table before anything has looked it up. One key is misspelt at
    // booster level and one inside a level, as each is checked against its own set of known keys.
    WriteTable(R"({"Moves": {"description": "d", "unlockText": "u", "reelIndex": 0, "position": 0, "friendlyName": "f",
        "friendlyBombName": "b", "unlockLevel": 6, "booserName": "x", "levels": [{"cards": 0, "movesSaveCount": 2}]}})");
    std::vector<std::string> lines;
    auto subscription = Engine::Services::Log().OnLine().Subscribe([&](const Engine::LogLine& line) {
        // Keeps warnings only, because ElementsAre below demands exactly these two lines in this
        // order.
        if (line.level == Engine::LogLevel::Warning) lines.push_back(line.message);
    });
    ASSERT_NE(Booster::FindByName(BoosterName::Moves), nullptr);
    EXPECT_THAT(lines, ::testing::ElementsAre("BoostersConfig: booster Moves: unknown key \"booserName\" is not read",
                                              "BoostersConfig: booster Moves level 1: unknown key \"movesSaveCount\" is not read"));
}

TEST_F(BoosterCardsTest, brokenTablesCreateNoBoosterAndStayBroken) {
    TestSupport::ExpectedErrorLog expectedErrors;
    // The members that a valid booster needs apart from its levels. It ends with a comma so that a
    // case can append its own "levels" and be wrong in just one respect.
    const std::string member = R"("description": "d", "unlockText": "u", "reelIndex": 0, "position": 0,
        "friendlyName": "f", "friendlyBombName": "b", "unlockLevel": 6, )";
    // Each text is paired with a part of the message it must cause. Card totals have to rise
    // strictly, so 4 after 4 fails; 18446744073709551615 does not fit the card count; Moves and
    // Time sharing reel 0, position 0 collide.
    const std::pair<std::string, const char*> cases[] = {
        {"[]", "one member per booster"},
        {R"({"Moves": )" + TestSupport::DeeplyNested() + "}", "nested deeper than 32 levels"},
        {R"({"Moves": {)" + member + R"("levels": [{"cards": 0}]}, "Moves": {)" + member + R"("levels": [{"cards": 0}]}})",
         "the member \"Moves\" appears twice"},
        {R"({"Rocket": {)" + member + R"("levels": [{"cards": 0}]}})", "\"Rocket\" is no booster"},
        {R"({"None": {)" + member + R"("levels": [{"cards": 0}]}})", "\"None\" is no booster"},
        {R"({"Moves": {)" + member + R"("levels": [{"cards": 2}]}})", "level 1 must need no cards"},
        {R"({"Moves": {)" + member + R"("levels": [{"cards": 0}, {"cards": 4}, {"cards": 4}]}})", "more cards"},
        {R"({"Moves": {)" + member + R"("levels": []}})", "at least one level"},
        {R"({"Moves": {)" + member + R"("levels": [{"cards": 0}, {"cards": 18446744073709551615}]}})", "\"cards\" of booster Moves level 2 is out of range"},
        {R"({"Moves": {)" + member + R"("levels": [{"movesSavedCount": 1}]}})", "no \"cards\""},
        {R"({"Moves": {"description": "d", "levels": [{"cards": 0}]}})", "no \"unlockText\""},
        {R"({"Moves": {)" + member + R"("levels": [{"cards": 0}]}, "Time": {)" + member + R"("levels": [{"cards": 0}]}})",
         "takes a place"},
        {R"({"Moves": {"description": "d", "unlockText": "u", "reelIndex": 0, "position": 3, "friendlyName": "f",
            "friendlyBombName": "b", "unlockLevel": 6, "levels": [{"cards": 0}]}})", "must be 0 to 2"},
    };
    for (const auto& [text, fault] : cases) {
        // Clears the failure of the previous case, which would otherwise be reported again instead
        // of the new table being read.
        Shared::Model::ModelRegistry::ResetAllForTests();
        WriteTable(text);
        const std::string first = ErrorOf([] { Booster::FindByName(BoosterName::Moves); });
        EXPECT_THAT(first, HasSubstr(fault)) << text;
        EXPECT_THAT(first, HasSubstr("Config/Boosters")) << text;
        EXPECT_FALSE(BoostersConfig::loaded()) << text;
        // The next lookup does not find a half-filled table either.
        EXPECT_EQ(ErrorOf([] { Booster::FindAll(); }), first) << text;
    }
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Boosters
