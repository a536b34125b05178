// The two listener syncs: the player's map level (larger wins, both ways) and friends' levels.
#include <gtest/gtest.h>

#include "Game/Model/Database/CloudSyncFixture.h"
#include "Game/Model/Database/FriendSync.h"
#include "Game/Model/Database/MapSync.h"
#include "Map/Model/MapModel.h"
#include "Shared/Model/CapturedLog.h"
#include "TestSupport/CaseNames.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Game::Model::Database {
namespace {

using Engine::LogLevel;
using nlohmann::json;
using Shared::Model::CapturedLog;

// The signed-in player is fb-1 in these tests; the friends further down use other ids.
constexpr const char* MY_LEVEL = "facebookUsers/fb-1/public/Map/CurrentLevelNumber";

// One row gives the level on each side before the sync and what both sides must hold after it.
struct MapCase {
    const char* name;
    // A null here means the cloud has no value at all; the test then skips the write.
    json remote;
    int local;
    int expectedLocal;
    json expectedRemote;
    // Null means that no error line at all may be logged, not that errors are ignored.
    const char* expectedError;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MapCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const MapCase& c, std::ostream* os) { *os << c.name; }

class MapSyncTest : public CloudSyncTest, public ::testing::WithParamInterface<MapCase> {};

// Both sides are filled before Subscribe, so the first value the listener delivers already decides
// the row. The result is then read from the map and from the cloud.
TEST_P(MapSyncTest, largerLevelWinsOnBothSides) {
    TestSupport::ExpectedErrorLog expectedErrors;
    const auto& c = GetParam();
    auto& map = Map::Model::MapModel::instance();
    map.SetCurrentLevelNumberUncapped(c.local);
    // The previous level starts equal to the current one, so a single expected value serves for
    // both and shows that they move together.
    map.SetPreviousLevelNumberUncapped(c.local);
    map.Save();
    if (!c.remote.is_null()) database.WriteByOtherClient(MY_LEVEL, c.remote);

    // Capturing starts before the sync exists, because the first exchange is what logs the
    // refusals.
    CapturedLog log;
    MapSync sync(syncDatabase, database, map);
    sync.Subscribe();
    Settle();
    EXPECT_EQ(map.currentLevelNumberUncapped(), c.expectedLocal);
    EXPECT_EQ(map.previousLevelNumberUncapped(), c.expectedLocal);
    EXPECT_EQ(database.ValueAt(MY_LEVEL), c.expectedRemote);
    if (c.expectedError) EXPECT_TRUE(log.Has(LogLevel::Error, c.expectedError));
    else EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(sync.pendingPushCount(), 0);
    sync.Unsubscribe();
    EXPECT_EQ(database.listenerCount(), 0u);
}

// With 57 in the cloud, a local 55 rises to 57, while a local 60 is written up. 181 is still
// accepted. 190 is refused, and neither side changes: the map stays at 55 and the cloud keeps 190.
// A stored "x" is likewise reported and not overwritten.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapSyncTest,
    ::testing::Values(MapCase{"remoteHigherMovesTheMapOn", 57, 55, 57, 57, nullptr},
                      MapCase{"remoteAboveTheMapIsRefused", 190, 55, 55, 190,
                              "MapSync: Remote map level of 190 too high, not updating local value."},
                      MapCase{"allWonIsAccepted", 181, 55, 181, 181, nullptr},
                      MapCase{"localHigherIsWritten", 57, 60, 60, 60, nullptr},
                      MapCase{"missingIsCreated", nullptr, 12, 12, 12, nullptr},
                      MapCase{"brokenStoredValueIsKept", "x", 12, 12, "x",
                              "MapSync: MapSync UpdateData stored value is no integer: \"x\""}),
    TestSupport::NameFrom<&MapCase::name>{});

TEST_F(CloudSyncTest, mapSyncPushesEveryLevelChangeUntilUnsubscribed) {
    auto& map = Map::Model::MapModel::instance();
    MapSync sync(syncDatabase, database, map);
    sync.Subscribe();
    // The first exchange has to be over before the level changes, so that the 8 below is pushed by
    // Save and not by the initial merge.
    Settle();
    map.SetCurrentLevelNumberUncapped(8);
    map.Save();
    Settle();
    EXPECT_EQ(database.ValueAt(MY_LEVEL), 8);
    sync.Unsubscribe();
    map.SetCurrentLevelNumberUncapped(1);
    map.Save();
    Settle();
    EXPECT_EQ(database.ValueAt(MY_LEVEL), 8);
}

struct FriendCase {
    const char* name;
    json remote;
    // A value of 20 means the remote level was refused, as the friend starts there.
    int expectedLevel;
    // Info goes with an accepted level, Warning with an integer outside the map, and Error with a
    // value that is no integer.
    LogLevel expectedLevelOfLastLine;
};

void PrintTo(const FriendCase& c, std::ostream* os) { *os << c.name; }

class FriendSyncTest : public CloudSyncTest, public ::testing::WithParamInterface<FriendCase> {};

TEST_P(FriendSyncTest, setsOnlyLevelsOnTheMap) {
    TestSupport::ExpectedErrorLog expectedErrors;
    const auto& c = GetParam();
    socialNetwork.AddFriend("fb-2");
    // No accepted row uses 20, so an unchanged level cannot be mistaken for one that was taken
    // over.
    socialNetwork.GetFriend("fb-2")->SetMapLevel(20);
    FriendSync sync(database, socialNetwork, "fb-2");
    sync.Subscribe();
    Settle();
    // Capturing starts after the subscription has settled, so the last line belongs to the value
    // written next.
    CapturedLog log;
    database.WriteByOtherClient("facebookUsers/fb-2/public/Map/CurrentLevelNumber", c.remote);
    Settle();
    EXPECT_EQ(socialNetwork.GetFriend("fb-2")->mapLevel(), c.expectedLevel);
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.back().level, c.expectedLevelOfLastLine) << log.lines.back().message;
    // A friend's level is only read. Writes by the other client do not add to this count, or it
    // could not be 0 here.
    EXPECT_EQ(database.writeCount(), 0);
}

// The accepted range runs from 1 to 181, with 0 and 182 as the nearest refused values. The text
// "33" is read as a number, but 5.5 is an error and is not rounded.
INSTANTIATE_TEST_SUITE_P(Cases, FriendSyncTest,
                         ::testing::Values(FriendCase{"first", 1, 1, LogLevel::Info},
                                           FriendCase{"middle", 57, 57, LogLevel::Info},
                                           FriendCase{"allWon", 181, 181, LogLevel::Info},
                                           FriendCase{"asText", "33", 33, LogLevel::Info},
                                           FriendCase{"zero", 0, 20, LogLevel::Warning},
                                           FriendCase{"pastTheMap", 182, 20, LogLevel::Warning},
                                           FriendCase{"huge", 1000000000, 20, LogLevel::Warning},
                                           FriendCase{"negative", -5, 20, LogLevel::Warning},
                                           FriendCase{"noNumber", "x", 20, LogLevel::Error},
                                           FriendCase{"fraction", 5.5, 20, LogLevel::Error}),
                         TestSupport::NameFrom<&FriendCase::name>{});

TEST_F(CloudSyncTest, aFriendsHugeValueIsLoggedByItsKindAndSizeNotWhole) {
    TestSupport::ExpectedErrorLog expectedErrors;
    socialNetwork.AddFriend("fb-2");
    socialNetwork.GetFriend("fb-2")->SetMapLevel(20);
    FriendSync sync(database, socialNetwork, "fb-2");
    sync.Subscribe();
    Settle();
    CapturedLog log;
    // A friend may write anything there; the remote log sends every error line.
    json value = json::object();
    // 1000 members of 100 characters each make over 100,000 bytes, which would all land in the log
    // if the value were printed whole.
    for (int i = 0; i < 1000; ++i) value["k" + std::to_string(i)] = std::string(100, 'p');
    database.WriteByOtherClient("facebookUsers/fb-2/public/Map/CurrentLevelNumber", value);
    Settle();
    EXPECT_EQ(socialNetwork.GetFriend("fb-2")->mapLevel(), 20);
    // The size in the message is that of the serialized JSON, so it is worked out here from the
    // same value.
    EXPECT_TRUE(log.Has(LogLevel::Error, "FriendSync: FriendSync map level of fb-2 is no integer: an object of 1000 members, " +
                                             std::to_string(value.dump().size()) + " bytes"));
    // The limit holds for every captured line, not just the error, and a failure prints no more
    // than the first 200 characters.
    for (const auto& line : log.lines) EXPECT_LT(line.message.size(), 200u) << line.message.substr(0, 200);
}

// fb-9 is never added to the social network. The sync may still be built and subscribed for it,
// and the missing friend is noticed when a value arrives.
TEST_F(CloudSyncTest, friendSyncWarnsOfAnUnknownFriendAndStopsListeningWhenUnsubscribed) {
    FriendSync sync(database, socialNetwork, "fb-9");
    sync.Subscribe();
    CapturedLog log;
    database.WriteByOtherClient("facebookUsers/fb-9/public/Map/CurrentLevelNumber", 40);
    Settle();
    EXPECT_TRUE(log.Has(LogLevel::Warning, "FriendSync: FriendSync unknown friend: fb-9"));
    sync.Unsubscribe();
    EXPECT_EQ(database.listenerCount(), 0u);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Database
