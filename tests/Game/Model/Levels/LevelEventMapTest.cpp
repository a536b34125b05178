/*
 * Checks the progress kept for a level event: the current level, the highest level reached, and
 * the gift that waits until it is delivered. The numbers live in the settings store and the map in
 * use keeps its own copy, so tests write them with Store first, and after a later Store they reset
 * the models. Claiming also needs a current event whose id equals the stored one. It raises the
 * highest level to the current one and hands out the gift of the level reached.
 */
#include "Game/Model/Levels/LevelEventMap.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "Main/Model/Shop/CurrencyShopItemBase.h"
#include "Map/Model/MapModel.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/Model/Currencies/Currency.h"
#include "Shared/Model/Currencies/LevelEventEnergyCurrency.h"
#include "Shared/Model/Events/EventLocal.h"
#include "Shared/Model/Events/LevelEvent.h"
#include "Shared/Model/Events/ScriptedServerFunctions.h"
#include "Shared/Model/ModelRegistry.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
namespace {

using Engine::LogLevel;
using Shared::Model::CapturedLog;
using Shared::Model::ModelRegistry;
using Shared::Model::Events::EventBase;
using Shared::Model::Events::ScriptedServerFunctions;

// Makes the level event of that id the current one, as a server answer would.
void MakeCurrentLevelEvent(const std::string& id) {
    Map::Model::MapModel::instance().SetCurrentLevelNumberUncapped(40);
    const auto functions = ScriptedServerFunctions::Install();
    EventBase::UpdateCurrentEvents(true);
    // The scripted functions catch the request and it is answered here by hand; at(0) throws if
    // UpdateCurrentEvents made no call.
    functions->calls.at(0).answer.Respond({{"type", "Level"},       {"id", id},          {"active", true},
                                           {"startsAt", 0},         {"endsAt", 1},       {"joinEndsAt", 1},
                                           {"resultsAt", 1},        {"blocksUntil", 1},  {"maxGroupSize", 1},
                                           {"levelEventType", "Spring"}, {"giftType", "Spring"}});
    // The answer takes effect when the dispatcher runs its pending work, so this comes before the
    // event is read.
    Engine::Services::Dispatcher().RunPending();
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_NE(EventBase::currentLevelEvent(), nullptr);
}

// Writes past the map straight into the settings, so a LevelEventMap already in use does not see
// the new numbers.
void Store(const std::string& eventId, int current, int highest) {
    auto& settings = Engine::Services::Settings();
    settings.SetString("LevelEventMap.eventId", eventId);
    settings.SetInt("LevelEventMap.currentLevelNumber", current);
    settings.SetInt("LevelEventMap.maxLevelNumber", highest);
}

TEST(LevelEventMapTest, aFreshStoreHasNoEventAndResetStartsOneOnce) {
    auto& map = LevelEventMap::instance();
    EXPECT_EQ(map.eventId(), "");
    EXPECT_EQ(map.currentLevelNumberUncapped(), 0);
    EXPECT_EQ(map.maxLevelNumberUncapped(), 0);
    int saves = 0;
    const auto subscription = map.OnSaved().Subscribe([&] { ++saves; });

    EXPECT_TRUE(map.ResetForEventId("lv-1"));
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(Engine::Services::Settings().GetString("LevelEventMap.eventId", ""), "lv-1");
    // A new event starts at level 1 with 0 as the highest reached. The default of -1 is neither,
    // so a key that was not written shows.
    EXPECT_EQ(Engine::Services::Settings().GetInt("LevelEventMap.currentLevelNumber", -1), 1);
    EXPECT_EQ(Engine::Services::Settings().GetInt("LevelEventMap.maxLevelNumber", -1), 0);

    EXPECT_FALSE(map.ResetForEventId("lv-1"));
    EXPECT_EQ(saves, 1) << "the same id stores nothing";
}

struct ClaimCase {
    const char* name;
    int current, highest;
    int gift;  // 0: none
    int highestAfter;
    bool playedThrough;
};

class LevelEventMapClaimTest : public ::testing::TestWithParam<ClaimCase> {};

TEST_P(LevelEventMapClaimTest, raisesTheHighestLevelAndHandsOutTheGiftReached) {
    const auto& c = GetParam();
    MakeCurrentLevelEvent("lv-1");
    Store("lv-1", c.current, c.highest);
    auto& map = LevelEventMap::instance();
    // With 4 current and 3 highest, the claim raises the highest to 4 and returns gift 1. With 6
    // and 4 it raises to 6, but that level has no gift; with 3 and 4 nothing changes.
    EXPECT_EQ(map.ClaimGiftIndex(), c.gift);
    EXPECT_EQ(map.maxLevelNumberUncapped(), c.highestAfter);
    EXPECT_EQ(Engine::Services::Settings().GetInt("LevelEventMap.maxLevelNumber", -1), c.highestAfter);
    EXPECT_EQ(map.playedThrough(), c.playedThrough);
    map.GiftDelivered();
    EXPECT_EQ(map.ClaimGiftIndex(), 0) << "a delivered gift is not handed out again";
}

INSTANTIATE_TEST_SUITE_P(Steps, LevelEventMapClaimTest,
                         ::testing::Values(ClaimCase{"firstGift", 4, 3, 1, 4, false},
                                           ClaimCase{"noGiftAtSix", 6, 4, 0, 6, false},
                                           ClaimCase{"secondGift", 7, 6, 2, 7, false},
                                           ClaimCase{"thirdGiftPlaysThrough", 9, 7, 3, 9, true},
                                           ClaimCase{"notAboveTheHighest", 3, 4, 0, 4, false},
                                           ClaimCase{"skippedToTheFirstGift", 4, 0, 1, 4, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelEventMapTest, aPendingGiftSurvivesARestartAndIsHandedOutOnce) {
    MakeCurrentLevelEvent("lv-1");
    Store("lv-1", 7, 6);
    EXPECT_EQ(LevelEventMap::instance().ClaimGiftIndex(), 2);
    EXPECT_EQ(Engine::Services::Settings().GetInt("LevelEventMap.pendingGiftIndex", -1), 2);

    ModelRegistry::ResetAllForTests();  // stopped before the gift popup delivered it
    // The reset dropped the models but not the settings, so the event has to be made current again
    // while the gift comes back from the store.
    MakeCurrentLevelEvent("lv-1");
    auto& map = LevelEventMap::instance();
    EXPECT_EQ(map.pendingGiftIndex(), 2);
    // The highest level is already 7, so nothing is raised this time and the 2 comes from the
    // pending gift alone.
    EXPECT_EQ(map.ClaimGiftIndex(), 2);
    map.GiftDelivered();
    EXPECT_EQ(map.ClaimGiftIndex(), 0);
    EXPECT_EQ(Engine::Services::Settings().GetInt("LevelEventMap.pendingGiftIndex", -1), 0);
    EXPECT_EQ(map.maxLevelNumberUncapped(), 7);
}

TEST(LevelEventMapTest, claimGiftHandsOutTheEventsShopItemForTheGiftReached) {
    MakeCurrentLevelEvent("lv-1");
    Store("lv-1", 7, 6);
    auto& map = LevelEventMap::instance();
    const auto* gift = map.ClaimGift();
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->name(), "LevelEvent_SpringGift_2");
    EXPECT_EQ(map.ClaimGift(), gift) << "pending until delivered";
    map.GiftDelivered();
    EXPECT_EQ(map.ClaimGift(), nullptr);
}

TEST(LevelEventMapTest, anotherCurrentEventGivesNoEventAndNoGift) {
    MakeCurrentLevelEvent("lv-2");
    // These numbers would earn gift 1 if the ids agreed, as 4 is above 3 and has a gift, so the
    // mismatch alone holds it back.
    Store("lv-1", 4, 3);
    CapturedLog log;
    auto& map = LevelEventMap::instance();
    EXPECT_EQ(map.levelEvent(), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "LevelEventMap: IDs are different: lv-2 != lv-1"));
    EXPECT_EQ(map.ClaimGift(), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "LevelEventMap: Cannot claim gift: levelEvent == null!"));
    EXPECT_EQ(map.maxLevelNumberUncapped(), 3) << "nothing moves without the event";
}

TEST(LevelEventMapTest, noCurrentEventIsWarnedAbout) {
    Store("lv-1", 4, 3);
    CapturedLog log;
    EXPECT_EQ(LevelEventMap::instance().levelEvent(), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "LevelEventMap: currentLevelEvent == null"));
}

TEST(LevelEventMapTest, giftsCountAsClaimedFromTheirLevelsOn) {
    Store("lv-1", 6, 6);
    auto& map = LevelEventMap::instance();
    // Claimed is judged by the highest level: 6 is past level 4 of gift 1 but short of 7 and 9 for
    // the others.
    EXPECT_TRUE(map.GiftClaimed(1));
    EXPECT_FALSE(map.GiftClaimed(2));
    EXPECT_FALSE(map.GiftClaimed(3));
    for (const int index : {0, 4}) {
        try {
            map.GiftClaimed(index);
            FAIL() << index;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(e.what(), "Invalid gift index: " + std::to_string(index));
        }
    }
    Store("lv-1", 7, 7);
    // The map in use still holds 6, so the models are dropped to have the stored 7 read.
    ModelRegistry::ResetAllForTests();
    EXPECT_TRUE(LevelEventMap::instance().GiftClaimed(2));
}

TEST(LevelEventMapTest, giftIndexesLieAtLevelsFourSevenAndNine) {
    for (int level = 0; level <= 10; ++level) {
        const int expected = level == 4 ? 1 : level == 7 ? 2 : level == 9 ? 3 : 0;
        EXPECT_EQ(LevelEventMap::GetGiftIndexForLevel(level), expected) << level;
    }
}

TEST(LevelEventMapTest, winsRestartsAndCapsMoveTheCurrentLevel) {
    Store("lv-1", 8, 8);
    auto& map = LevelEventMap::instance();
    auto& energy = Shared::Model::Currencies::Currency::levelEventEnergy();
    energy.SetValue(2);
    // Winning level 8 moves the current number to 9 while the capped number stays at 8. Gift 3
    // lies at level 9, so this win is what brings it within reach. The win also gives one energy
    // back, from 2 to 3, which is the maximum.
    map.LevelWon(8);
    EXPECT_EQ(map.currentLevelNumberUncapped(), 9);
    EXPECT_EQ(map.currentLevelNumberCapped(), 8);
    EXPECT_EQ(Engine::Services::Settings().GetInt("LevelEventMap.currentLevelNumber", -1), 9);
    EXPECT_EQ(energy.value(), 3);
    map.LevelWon(1);
    EXPECT_EQ(energy.value(), 3) << "never above the maximum";

    // Restart goes back to level 1 but keeps the highest level, so gifts already reached are not
    // earned twice.
    map.Restart();
    EXPECT_EQ(map.currentLevelNumberUncapped(), 1);
    EXPECT_EQ(map.maxLevelNumberUncapped(), 8);
}

TEST(LevelEventMapTest, progressesAfterTheIntroUntilEveryGiftIsOut) {
    Store("lv-1", 5, 5);
    auto& map = LevelEventMap::instance();
    EXPECT_FALSE(map.progressing()) << "the intro was not shown";
    Shared::Model::Events::EventLocal::FindOrInitializeByEventId("lv-1").introShown = true;
    EXPECT_TRUE(map.progressing());
    Store("lv-1", 9, 9);
    ModelRegistry::ResetAllForTests();
    // Set again after the reset, so that the false below comes from the highest level 9 and not
    // from an intro counted as unseen.
    Shared::Model::Events::EventLocal::FindOrInitializeByEventId("lv-1").introShown = true;
    EXPECT_FALSE(LevelEventMap::instance().progressing());
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Levels
