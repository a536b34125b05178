// The social account's syncs as a group: pushes that fail offline reach the cloud once it is
// back, stopping sends what is pending before the caller resets the progress, and locations
// built from cleared ids write nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Game/Model/Boosters/Booster.h"
#include "Game/Model/Database/CloudSyncFixture.h"
#include "Game/Model/Database/SocialSyncs.h"
#include "Game/Model/Levels/LevelProgress.h"
#include "Map/Model/MapModel.h"
#include "Shared/Model/CapturedLog.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Game::Model::Database {
namespace {

using Boosters::Booster;
using Engine::LogLevel;
using nlohmann::json;
using Shared::Model::CapturedLog;

// The player's own level in the cloud. It reads 1 after a plain start and 57 once PlaySomeProgress
// has been pushed, which is how the tests tell whether a push arrived.
constexpr const char* MY_LEVEL = "facebookUsers/fb-1/public/Map/CurrentLevelNumber";

// A memory cloud whose transactions can be held back without an answer, as a server that
// never replies.
class HoldingDatabase : public Shared::Model::Database::MemoryRealtimeDatabase {
public:
    // While holding, the callback is kept and the base class is not called, so nothing is written
    // and the caller gets no answer until the test runs the callback itself.
    void RunTransaction(const std::string& path, TransactionHandler handler, TransactionCallback callback) override {
        if (holding) {
            held.push_back(std::move(callback));
            return;
        }
        MemoryRealtimeDatabase::RunTransaction(path, std::move(handler), std::move(callback));
    }

    // Off at first, so that the transactions of Start go through and only later ones are held.
    bool holding = false;
    std::vector<TransactionCallback> held;
};

class SocialSyncsTest : public CloudSyncTest {
protected:
    // The progress of a session: a booster upgraded and a level won.
    Booster& PlaySomeProgress() {
        // Takes the first booster, so at least one must exist. The 9 cards and level 57 are the
        // values the tests look for in the cloud.
        auto& booster = *Booster::FindAll().front();
        booster.SetCards(9);
        booster.Save();
        map.SetCurrentLevelNumberUncapped(57);
        map.Save();
        return booster;
    }
    // Needs a booster that has a storage id, as the optional is dereferenced unchecked.
    std::string BoosterPath(const Booster& booster) const {
        return "facebookUsers/fb-1/private/Booster/" + *booster.storageId();
    }
    // What the cloud sync does after its syncs stopped on a disconnect.
    void ResetProgress() {
        // Goes through the same setters and Save calls as real progress. A sync that was still
        // attached could therefore carry level 1 to the cloud, over the 57 just earned.
        map.SetCurrentLevelNumberUncapped(1);
        map.Save();
        for (auto* booster : Booster::FindAll()) {
            booster->Reset();
            booster->Save();
        }
    }

    Map::Model::MapModel& map = Map::Model::MapModel::instance();
};

TEST_F(SocialSyncsTest, startSubscribesEverySyncAndStopDetachesThemAll) {
    socialNetwork.AddFriend("fb-2");
    socialNetwork.AddFriend("fb-3");
    SocialSyncs syncs(syncDatabase, database, socialNetwork, map);
    syncs.Start({"fb-2", "fb-3"});
    // Starting again with the same friends must add nothing: there are still two friend syncs and
    // one booster subscription, not four and two.
    syncs.Start({"fb-2", "fb-3"});
    EXPECT_TRUE(syncs.running());
    EXPECT_EQ(syncs.friendSyncCount(), 2u);
    EXPECT_EQ(syncs.boosterSync()->subscriptionCount(), 1);
    Settle();
    EXPECT_EQ(database.ValueAt(MY_LEVEL), 1);

    int stopped = 0;
    syncs.Stop([&] { ++stopped; });
    // Nothing is pending here, so Stop answers before it returns and no Settle is needed.
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(syncs.running());
    EXPECT_EQ(database.listenerCount(), 0u);
    // No reset reaches the cloud once stopped.
    PlaySomeProgress();
    Settle();
    // A sync left attached would have pushed 57.
    EXPECT_EQ(database.ValueAt(MY_LEVEL), 1);
}

TEST_F(SocialSyncsTest, progressMadeOfflineReachesTheCloudWhenItIsBack) {
    TestSupport::ExpectedErrorLog expectedErrors;
    SocialSyncs syncs(syncDatabase, database, socialNetwork, map);
    syncs.Start({});
    Settle();
    database.SetOffline(true);
    CapturedLog log;
    auto& booster = PlaySomeProgress();
    Settle();
    EXPECT_GT(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(database.ValueAt(MY_LEVEL), 1);
    // A failed push is kept by its sync, one for the booster and one for the map, while the cloud
    // still shows the level from the start.
    EXPECT_EQ(syncs.boosterSync()->pendingPushCount(), 1);
    EXPECT_EQ(syncs.mapSync()->pendingPushCount(), 1);

    // Coming back online is the only trigger here: nothing is saved again and the syncs are not
    // restarted, yet both pending pushes must go out.
    database.SetOffline(false);
    Settle();
    EXPECT_EQ(database.ValueAt(MY_LEVEL), 57);
    EXPECT_EQ(database.ValueAt(BoosterPath(booster) + "/Cards"), 9);
    EXPECT_EQ(syncs.boosterSync()->pendingPushCount(), 0);
    EXPECT_EQ(syncs.mapSync()->pendingPushCount(), 0);
    syncs.Stop({});
}

TEST_F(SocialSyncsTest, stopSendsWhatIsPendingBeforeTheProgressIsReset) {
    TestSupport::ExpectedErrorLog expectedErrors;
    SocialSyncs syncs(syncDatabase, database, socialNetwork, map);
    syncs.Start({});
    Settle();
    database.SetOffline(true);
    auto& booster = PlaySomeProgress();
    Settle();
    // Back online, and the player disconnects before anything else reaches the syncs.
    database.SetOffline(false);
    // There is no Settle after going online, so the failed pushes are still pending when Stop is
    // called.
    int stopped = 0;
    // The reset runs inside the callback. If Stop answered before sending, the map would be back
    // at 1 and the cloud could get that instead of 57.
    syncs.Stop([&] {
        ++stopped;
        ResetProgress();
    });
    // Pushes are pending, so unlike in the idle case the answer cannot come within the call.
    EXPECT_EQ(stopped, 0);
    Settle();
    EXPECT_EQ(stopped, 1);
    // The cloud keeps the earned 57 while the local map is back at 1, so the send came first and
    // the reset did not follow it up.
    EXPECT_EQ(database.ValueAt(MY_LEVEL), 57);
    EXPECT_EQ(database.ValueAt(BoosterPath(booster) + "/Cards"), 9);
    EXPECT_EQ(map.currentLevelNumberUncapped(), 1);
}

TEST_F(SocialSyncsTest, stopWhileStillOfflineAnswersOnceTheSendFailed) {
    TestSupport::ExpectedErrorLog expectedErrors;
    SocialSyncs syncs(syncDatabase, database, socialNetwork, map);
    syncs.Start({});
    Settle();
    database.SetOffline(true);
    PlaySomeProgress();
    Settle();
    int stopped = 0;
    syncs.Stop([&] { ++stopped; });
    Settle();
    // A failed send counts as an answer too; otherwise a player who is offline could never
    // disconnect.
    EXPECT_EQ(stopped, 1);
    database.SetOffline(false);
    Settle();
    // Once stopped, the syncs have given up the failed pushes: the connection's return neither
    // sends them nor calls back a second time, and the cloud stays at 1.
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(database.ValueAt(MY_LEVEL), 1);
}

TEST_F(SocialSyncsTest, stopWaitsForASilentServerOnlyUntilItsTimeOut) {
    // Declared before the syncs that use it, so it outlives them.
    HoldingDatabase silent;
    SocialSyncs syncs(syncDatabase, silent, socialNetwork, map);
    syncs.Start({});
    Settle();
    // Set only after the start has settled, so the held transactions are those of the new
    // progress.
    silent.holding = true;
    PlaySomeProgress();
    Settle();
    int stopped = 0;
    syncs.Stop([&] { ++stopped; }, std::chrono::milliseconds(50));
    // The 30 seconds only bound the loop, so that a time-out that never fires fails the test
    // instead of hanging it. The stop itself should end after about 50 milliseconds.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (stopped == 0 && std::chrono::steady_clock::now() < giveUp) {
        Settle();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(stopped, 1);
    // The late answers find the syncs gone and change nothing.
    for (auto& callback : silent.held) callback(std::nullopt, true, {});
    Settle();
    EXPECT_EQ(stopped, 1);
}

TEST_F(SocialSyncsTest, stopWithoutSendingDropsWhatIsPending) {
    TestSupport::ExpectedErrorLog expectedErrors;
    SocialSyncs syncs(syncDatabase, database, socialNetwork, map);
    syncs.Start({});
    Settle();
    database.SetOffline(true);
    PlaySomeProgress();
    Settle();
    // Takes no callback and tries no send. The same steps with Stop would put 57 in the cloud;
    // here it must stay at 1 even after the connection is back.
    syncs.StopWithoutSending();
    database.SetOffline(false);
    Settle();
    EXPECT_FALSE(syncs.running());
    EXPECT_EQ(database.ValueAt(MY_LEVEL), 1);
    EXPECT_EQ(database.listenerCount(), 0u);
}

TEST_F(SocialSyncsTest, clearedIdsWriteNothing) {
    TestSupport::ExpectedErrorLog expectedErrors;
    // The ids are cleared before the syncs are built, so each location they form lacks its user.
    syncDatabase.SetIds(std::nullopt, std::nullopt);
    SocialSyncs syncs(syncDatabase, database, socialNetwork, map);
    CapturedLog log;
    syncs.Start({});
    PlaySomeProgress();
    Levels::LevelProgress::FindOrInitializeByLevelNumber(1).Save();
    Settle();
    // Both are checked because a write may leave the tree as it was: the count shows that none was
    // made.
    EXPECT_EQ(database.writeCount(), 0);
    EXPECT_EQ(database.tree(), json::object());
    EXPECT_GT(log.CountContaining("is empty or holds one of"), 0);
    // Pushes that can never succeed are not kept for later.
    EXPECT_EQ(syncs.mapSync()->pendingPushCount(), 0);
    EXPECT_EQ(syncs.boosterSync()->pendingPushCount(), 0);
    int stopped = 0;
    syncs.Stop([&] { ++stopped; });
    EXPECT_EQ(stopped, 1);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Database
