/*
 * Checks when a limited offer may start, be sold and open by itself, and what it keeps between
 * runs. An offer reads its times and count from the settings as it is created, so the tests store
 * values first and look the offer up afterwards. Resetting the registry drops the live offers and
 * shop items while the settings stay, which acts as a restart. The two configured offers refuse to
 * activate, so the base rule is tested with TestLimitedOffer. The clock is fake, which lets a test
 * stand exactly on a limit.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <stdexcept>
#include <string>

#include "Engine/Services/Services.h"
#include "Main/Model/Shop/ShopItem.h"
#include "Main/Model/Shop/ShopTestWorld.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/Model/Currencies/Currency.h"
#include "Shared/Model/Currencies/EnergyCurrency.h"
#include "Shared/Model/LimitedOffers/LimitedOffer.h"
#include "Shared/Model/LimitedOffers/LimitedOfferConfig.h"
#include "Shared/Model/LimitedOffers/Special3LimitedOffer.h"
#include "Shared/Model/LimitedOffers/WeeklyEnergyLimitedOffer.h"
#include "Shared/Model/ModelRegistry.h"

namespace Tavorin::Tessaro::Shared::Model::LimitedOffers {

// An offer that keeps the base window rule, to test it.
class TestLimitedOffer final : public LimitedOffer {
public:
    TestLimitedOffer() : LimitedOffer("Test") {}

protected:
    // The blocked time is in hours, drawn from 10 up to but not including 20. The duration and the
    // interval are in seconds, so a window lasts one hour.
    void Initialize() override {
        SetShopItem("Diamonds1");
        SetHoursBlocked(10, 20);
        SetDuration(3600);
        SetAutoOpenInterval(600);
    }
};

namespace {
using namespace std::chrono_literals;
using Engine::LogLevel;
using Main::Model::Shop::ShopItem;
using Main::Model::Shop::Testing::ShopTestWorld;

Engine::ISettingsStore& store() { return Engine::Services::Settings(); }

// Writes a time under the key that the offer reads, such as "LimitedOffer.Special3.BlockedUntil".
// Call it before the offer is created, or the live offer will not have read it.
void StoreTime(const std::string& id, std::string_view field, Engine::DateTime at) {
    store().SetString("LimitedOffer." + id + "." + std::string(field), Engine::FormatUniversalSortable(at));
}

// Every stored key of an offer, as text.
std::map<std::string, std::string> Record(const std::string& id) {
    std::map<std::string, std::string> record;
    for (const auto field : {LimitedOffer::STARTS_AT_PREF, LimitedOffer::ENDS_AT_PREF, LimitedOffer::BLOCKED_UNTIL_PREF,
                             LimitedOffer::LAST_AUTO_OPENED_AT_PREF}) {
        const auto key = "LimitedOffer." + id + "." + std::string(field);
        record[key] = store().GetString(key, "<none>");
    }
    const auto countKey = "LimitedOffer." + id + ".ActivatedCount";
    record[countKey] = std::to_string(store().GetInt(countKey, -1));
    return record;
}

class LimitedOfferTest : public ::testing::Test {
protected:
    void SetUp() override { ShopTestWorld::StartStore(); }

    Engine::DateTime now() const { return world.clock->UtcNow(); }
    // A window around now for the offer of that storage id, stored before the offers exist.
    void StoreWindowAroundNow(const std::string& id) {
        StoreTime(id, LimitedOffer::STARTS_AT_PREF, now() - 10min);
        StoreTime(id, LimitedOffer::ENDS_AT_PREF, now() + 10min);
    }
    static void Restart() {
        // The reset drops the shop items as well, so the store has to be started again before an
        // offer can be sold.
        ModelRegistry::ResetAllForTests();
        ShopTestWorld::StartStore();
    }

    ShopTestWorld world;
};

TEST_F(LimitedOfferTest, initializeAllCreatesBothOffersInOrderWithTheirSettings) {
    CapturedLog log;
    LimitedOfferConfig::InitializeAll();
    // The second call must add nothing: two offers and two log lines in all.
    LimitedOfferConfig::InitializeAll();
    const auto offers = LimitedOffer::limitedOffers();
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_EQ(offers[0], &LimitedOffer::Find<WeeklyEnergyLimitedOffer>());
    EXPECT_EQ(offers[1], &LimitedOffer::Find<Special3LimitedOffer>());
    EXPECT_EQ(log.CountContaining("Added offer with storageId: "), 2);
    EXPECT_TRUE(log.Has(LogLevel::Info, "WeeklyEnergyLimitedOffer: Added offer with storageId: WeeklyEnergy"));
    EXPECT_TRUE(log.Has(LogLevel::Info, "Special3LimitedOffer: Added offer with storageId: Special3"));

    const auto& weekly = LimitedOffer::Find<WeeklyEnergyLimitedOffer>();
    EXPECT_EQ(weekly.shopItem(), ShopItem::FindByName("SpecialEnergy"));
    // 144 to 192 hours are six to eight days; the two values below are in seconds, 86400 for a day
    // and 21600 for six hours.
    EXPECT_EQ(weekly.hoursBlockedMin(), 144);
    EXPECT_EQ(weekly.hoursBlockedMax(), 192);
    EXPECT_EQ(weekly.duration(), 86400);
    EXPECT_EQ(weekly.autoOpenInterval(), 21600);
    const auto& special = LimitedOffer::Find<Special3LimitedOffer>();
    EXPECT_EQ(special.shopItem(), ShopItem::FindByName("Special3"));
    EXPECT_EQ(special.duration(), 3600);
    EXPECT_EQ(special.autoOpenInterval(), 2700);
}

TEST_F(LimitedOfferTest, findByNameTakesTheOfferClassOfTheName) {
    // InitializeAll is not called in this test, so the lookup itself must bring the configured
    // offers into being.
    EXPECT_EQ(&LimitedOffer::FindByName("WeeklyEnergy"), &LimitedOffer::Find<WeeklyEnergyLimitedOffer>());
    EXPECT_EQ(&LimitedOffer::FindByName("Special3"), &LimitedOffer::Find<Special3LimitedOffer>());
    // "Special" is the beginning of an existing name, which must not be enough for a match.
    for (const std::string name : {"Nothing", "", "Special"}) {
        try {
            LimitedOffer::FindByName(name);
            ADD_FAILURE() << name;
        } catch (const std::logic_error& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Tavorin::Tessaro::Shared::Model::LimitedOffers::" + name + "LimitedOffer was not intialized!");
        }
    }
}

TEST_F(LimitedOfferTest, aClassWithoutAnInstanceAndAClassCreatedTwiceAreRefused) {
    try {
        // Unlike the configured offers, this class is not created by looking it up; it needs
        // Create.
        LimitedOffer::Find<TestLimitedOffer>();
        ADD_FAILURE() << "found";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "TestLimitedOffer was not intialized!");
    }
    LimitedOffer::Create<TestLimitedOffer>();
    try {
        LimitedOffer::Create<TestLimitedOffer>();
        ADD_FAILURE() << "created twice";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "TestLimitedOffer already exists!");
    }
    LimitedOfferConfig::InitializeAll();
    EXPECT_THROW(LimitedOffer::Create<Special3LimitedOffer>(), std::logic_error);
    // The refused creations must leave no entry behind: the test offer and the two configured ones
    // make three.
    EXPECT_EQ(LimitedOffer::limitedOffers().size(), 3u);
}

TEST_F(LimitedOfferTest, neitherOfferActivatesAndTheirRecordsStayAsTheyWere) {
    // Due for a new window by the base rule: the last one ended, its block passed.
    for (const std::string id : {"WeeklyEnergy", "Special3"}) {
        StoreTime(id, LimitedOffer::STARTS_AT_PREF, now() - 30 * 24h);
        StoreTime(id, LimitedOffer::ENDS_AT_PREF, now() - 29 * 24h);
        StoreTime(id, LimitedOffer::BLOCKED_UNTIL_PREF, now() - 1h);
    }
    LimitedOfferConfig::InitializeAll();
    // Taken once the offers exist, so keys written at creation are not mistaken for a change made
    // by Activate.
    const auto weeklyBefore = Record("WeeklyEnergy");
    const auto specialBefore = Record("Special3");
    EXPECT_FALSE(LimitedOffer::Find<WeeklyEnergyLimitedOffer>().Activate());
    EXPECT_FALSE(LimitedOffer::Find<Special3LimitedOffer>().Activate());
    EXPECT_EQ(Record("WeeklyEnergy"), weeklyBefore);
    EXPECT_EQ(Record("Special3"), specialBefore);
    EXPECT_EQ(LimitedOffer::Find<Special3LimitedOffer>().activatedCount(), 0);
}

TEST_F(LimitedOfferTest, aStoredWindowSellsOncePerWindow) {
    struct Case {
        std::string name;
        std::string id;
        std::string shopItem;
    };
    for (const auto& c : {Case{"weekly", "WeeklyEnergy", "SpecialEnergy"}, Case{"special3", "Special3", "Special3"}}) {
        SCOPED_TRACE(c.name);
        ModelRegistry::ResetAllForTests();
        ShopTestWorld::StartStore();
        // Stored after the reset and before FindByName, so that the new offer finds its window as
        // it is created.
        StoreWindowAroundNow(c.id);
        auto& offer = LimitedOffer::FindByName(c.id);
        EXPECT_TRUE(offer.available()) << "never bought";

        // Bought in an earlier window.
        ShopItem* item = ShopItem::FindByName(c.shopItem);
        // A purchase is dated by the clock, so going back a day places it before the window, which
        // began ten minutes ago.
        world.clock->Advance(-24h);
        item->PurchaseFinished();
        world.clock->Advance(24h);
        EXPECT_TRUE(offer.available()) << "bought before this window";

        item->PurchaseFinished();
        EXPECT_FALSE(offer.available()) << "bought in this window";
    }
}

// Both ends belong to the window: the offer is available at exactly its start and its end, and not
// one second later.
TEST_F(LimitedOfferTest, anOfferIsUnavailableOutsideItsWindowAndWithoutItsItemForSale) {
    StoreTime("Special3", LimitedOffer::STARTS_AT_PREF, now());
    StoreTime("Special3", LimitedOffer::ENDS_AT_PREF, now() + 1h);
    auto& offer = LimitedOffer::Find<Special3LimitedOffer>();
    EXPECT_TRUE(offer.available()) << "at its start";
    world.clock->Advance(1h);
    EXPECT_TRUE(offer.available()) << "at its end";
    world.clock->Advance(1s);
    EXPECT_FALSE(offer.available()) << "after its end";
    // The clock stands 1 h 1 s after the start, so two hours back puts it 59 min 59 s before it.
    world.clock->Advance(-2h);
    EXPECT_FALSE(offer.available()) << "before its start";

    // Without the store, the pack cannot be sold.
    world.clock->Advance(1h);
    // The clock is now 1 s into the window, so only the missing store can make the offer
    // unavailable.
    ModelRegistry::ResetAllForTests();
    EXPECT_FALSE(LimitedOffer::Find<Special3LimitedOffer>().available());
}

TEST_F(LimitedOfferTest, theWeeklyOfferWaitsWhileInfiniteEnergyRuns) {
    StoreWindowAroundNow("WeeklyEnergy");
    auto& offer = LimitedOffer::Find<WeeklyEnergyLimitedOffer>();
    ASSERT_TRUE(offer.available());
    Currencies::Currency::energy().AddInfiniteEnergy(std::chrono::minutes(5));
    EXPECT_FALSE(offer.available());
    // Still inside the window, which has ten minutes to run from the start of the test, so only
    // the end of the infinite energy changes the answer.
    world.clock->Advance(5min + 1s);
    EXPECT_TRUE(offer.available());
}

TEST_F(LimitedOfferTest, special3AutoOpensAgainOnlyAfterItsInterval) {
    auto& offer = LimitedOffer::Find<Special3LimitedOffer>();
    EXPECT_TRUE(offer.canAutoOpen()) << "never opened";
    const auto openedAt = now();
    offer.SetLastAutoOpenedAt(openedAt);
    // Puts the time into the settings before Restart drops this offer; `offer` must not be used
    // after that.
    offer.Save();
    Restart();
    auto& reread = LimitedOffer::Find<Special3LimitedOffer>();
    EXPECT_EQ(reread.lastAutoOpenedAt(), openedAt);
    // The interval of 2700 s must be exceeded: at exactly 2700 s the offer still may not open.
    for (const auto& [after, can] : std::vector<std::pair<std::chrono::seconds, bool>>{
             {0s, false}, {2699s, false}, {2700s, false}, {2701s, true}}) {
        world.clock->SetUtc(openedAt + after);
        EXPECT_EQ(reread.canAutoOpen(), can) << after.count() << " s after";
    }
}

TEST_F(LimitedOfferTest, aFirstRunBlocksSpecial3ForFourDaysAndALaterRunKeepsThatTime) {
    const auto firstRun = now();
    // The result is not needed: creating the offer is what writes the block.
    LimitedOffer::Find<Special3LimitedOffer>();
    const auto key = "LimitedOffer.Special3.BlockedUntil";
    ASSERT_TRUE(store().HasKey(key));
    EXPECT_EQ(store().GetString(key, ""), Engine::FormatUniversalSortable(firstRun + 96h));

    // If the second run wrote the block anew, it would end 24 h + 96 h = 120 h after the first
    // run.
    world.clock->Advance(24h);
    Restart();
    EXPECT_EQ(LimitedOffer::Find<Special3LimitedOffer>().blockedUntil(), firstRun + 96h);
    EXPECT_EQ(store().GetString(key, ""), Engine::FormatUniversalSortable(firstRun + 96h));
}

TEST_F(LimitedOfferTest, special3BlocksLongerOnceItsPackWasBought) {
    auto& offer = LimitedOffer::Find<Special3LimitedOffer>();
    EXPECT_EQ(offer.hoursBlockedMin(), 134);
    EXPECT_EQ(offer.hoursBlockedMax(), 201);
    ShopItem::FindByName("Special3")->PurchaseFinished();
    // The purchase has to outlast the restart, since the newly created offer takes its longer
    // block from it.
    Restart();
    auto& reread = LimitedOffer::Find<Special3LimitedOffer>();
    EXPECT_EQ(reread.hoursBlockedMin(), 537);
    EXPECT_EQ(reread.hoursBlockedMax(), 806);
}

// Creates the configured offers first, so the test offer is judged beside them, as the rule of one
// running offer needs.
class BaseRuleTest : public LimitedOfferTest {
protected:
    void SetUp() override {
        LimitedOfferTest::SetUp();
        LimitedOfferConfig::InitializeAll();
    }
};

TEST_F(BaseRuleTest, activateStartsAWindowBlocksForDrawnHoursCountsAndTracks) {
    for (const std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        ModelRegistry::ResetAllForTests();
        ShopTestWorld::StartStore();
        auto& offer = LimitedOffer::Create<TestLimitedOffer>();
        // The settings outlast the resets in this loop, so the count goes on from seed to seed: 0
        // before the first, 1 before the second.
        const int before = offer.activatedCount();
        Engine::Services::SharedRandom().Seed(seed);
        // A copy, so drawing from it leaves the shared generator where it was and Activate draws
        // the same number. Nothing else may draw from the shared one in between.
        Engine::Random probe = Engine::Services::SharedRandom();
        const int hours = probe.Range(10, 20);

        CapturedLog log;
        // No earlier pass blocks this one: a block ends at most 1 h + 19 h = 20 h after its
        // activation, and each pass ends by moving the clock 40 h on.
        ASSERT_TRUE(offer.Activate());
        EXPECT_EQ(offer.startsAt(), now());
        EXPECT_EQ(offer.endsAt(), now() + 1h);
        // The block counts from the end of the window, not its start: 12 drawn hours would give
        // now + 1 h + 12 h = now + 13 h.
        EXPECT_EQ(offer.blockedUntil(), offer.endsAt() + std::chrono::hours(hours));
        EXPECT_GE(hours, 10);
        EXPECT_LT(hours, 20);
        EXPECT_EQ(offer.activatedCount(), before + 1);
        EXPECT_TRUE(offer.available());
        EXPECT_TRUE(log.Has(LogLevel::Info, "TestLimitedOffer: Activated LimitedOffer TestLimitedOffer"));
        EXPECT_TRUE(log.Has(LogLevel::Info, "Tracking TrackLimitedOfferActivated: TestLimitedOffer"));
        EXPECT_EQ(store().GetInt("LimitedOffer.Test.ActivatedCount", 0), before + 1);

        // The window and its block are stored.
        const auto blockedUntil = offer.blockedUntil();
        ModelRegistry::ResetAllForTests();
        ShopTestWorld::StartStore();
        auto& reread = LimitedOffer::Create<TestLimitedOffer>();
        EXPECT_EQ(reread.blockedUntil(), blockedUntil);
        EXPECT_EQ(reread.activatedCount(), before + 1);
        // Every seed starts from the same clock, so the next case sees this count.
        world.clock->Advance(40h);
    }
}

TEST_F(BaseRuleTest, aBlockedOfferDoesNotActivate) {
    StoreTime("Test", LimitedOffer::BLOCKED_UNTIL_PREF, now() + 1h);
    auto& offer = LimitedOffer::Create<TestLimitedOffer>();
    CapturedLog log;
    EXPECT_FALSE(offer.Activate());
    EXPECT_EQ(offer.activatedCount(), 0);
    EXPECT_TRUE(log.Has(LogLevel::Info, "TestLimitedOffer: LimitedOffer TestLimitedOffer: Don't activate because it's "
                                        "blocked until " + Engine::FormatUniversalSortable(now() + 1h)));
    // At exactly the stored time the block is over.
    world.clock->Advance(1h);
    EXPECT_TRUE(offer.Activate());
}

TEST_F(BaseRuleTest, onlyOneOfferRunsAtATime) {
    // SetUp has already created the offers, and they must be dropped before a newly stored window
    // can be read.
    ModelRegistry::ResetAllForTests();
    ShopTestWorld::StartStore();
    StoreWindowAroundNow("Special3");
    LimitedOfferConfig::InitializeAll();
    ASSERT_TRUE(LimitedOffer::Find<Special3LimitedOffer>().available());
    auto& offer = LimitedOffer::Create<TestLimitedOffer>();
    EXPECT_FALSE(offer.Activate());
    EXPECT_EQ(offer.activatedCount(), 0);
    // One minute past the end of the Special3 window, which frees the test offer.
    world.clock->Advance(11min);
    EXPECT_TRUE(offer.Activate());
    // And its own window keeps it from starting another.
    world.clock->Advance(48h);
    // 48 h later the first window and its block, 20 h at most, are over; the new instance starts
    // from the stored count of 1.
    ModelRegistry::ResetAllForTests();
    ShopTestWorld::StartStore();
    LimitedOfferConfig::InitializeAll();
    auto& again = LimitedOffer::Create<TestLimitedOffer>();
    EXPECT_FALSE(again.available());
    EXPECT_TRUE(again.Activate());
    // The window just started refuses a second one, so the count stays at 1 + 1 = 2.
    EXPECT_FALSE(again.Activate());
    EXPECT_EQ(again.activatedCount(), 2);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model::LimitedOffers
