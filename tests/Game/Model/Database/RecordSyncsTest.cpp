// The framework syncs over the in-memory cloud: each one's location, merge rule, refused
// removals and the records it creates for remote keys.
#include <gtest/gtest.h>

#include "Engine/Core/DateTime.h"
#include "Game/Model/Boosters/Booster.h"
#include "Game/Model/Database/BoosterSync.h"
#include "Game/Model/Database/CloudSyncFixture.h"
#include "Game/Model/Database/ConsentSync.h"
#include "Game/Model/Database/EventMemberSync.h"
#include "Game/Model/Database/LevelProgressSync.h"
#include "Game/Model/Database/PublicProfileSync.h"
#include "Game/Model/Levels/LevelProgress.h"
#include "Map/Model/MapModel.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/Model/Consent.h"
#include "Shared/Model/Events/EventGroupScore.h"
#include "Shared/Model/Events/EventMember.h"
#include "Shared/Model/Events/LevelEvent.h"
#include "Shared/Model/Events/OrbEvent.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Game::Model::Database {
namespace {

using Boosters::Booster;
using Engine::LogLevel;
using Levels::LevelProgress;
using nlohmann::json;
using Shared::Model::CapturedLog;
using Shared::Model::Consent;
using Shared::Model::Database::PublicProfile;
using Shared::Model::Events::EventGroupScore;
using Shared::Model::Events::EventMember;

// Callers pass seconds, while the cloud records hold milliseconds: TEN_O_CLOCK becomes
// 1704103200000.
Engine::DateTime At(std::int64_t unixSeconds) { return Engine::DateTimeFromUnixMilliseconds(unixSeconds * 1000); }

constexpr std::int64_t TEN_O_CLOCK = 1704103200;  // 2024-01-01 10:00:00 UTC

using RecordSyncsTest = CloudSyncTest;

// The merge works field by field, so the result can be a mix that neither side held before. A
// removal in the cloud or an unknown key leaves the local records as they are.
TEST_F(RecordSyncsTest, boostersTakeTheLargerLevelAndCardsOnBothSidesAndRefuseRemovals) {
    TestSupport::ExpectedErrorLog expectedErrors;
    // A reference to the live record, which the sync changes in place; the checks below read it
    // without looking it up again.
    Booster& booster = *Booster::FindAll().front();
    const std::string path = "facebookUsers/fb-1/private/Booster/" + *booster.storageId();
    booster.SetLevelNumber(2);
    booster.SetCards(12);
    booster.Save();
    // Each side leads in one field: local has level 2 and 12 cards, remote has level 3 and 10
    // cards. Merged, both must hold level 3 and 12 cards; taking either record whole would fail.
    database.WriteByOtherClient(path, {{"LevelNumber", 3}, {"Cards", 10}});

    BoosterSync sync(syncDatabase, database);
    sync.Subscribe();
    Settle();
    EXPECT_EQ(booster.levelNumber(), 3);
    EXPECT_EQ(booster.cards(), 12);
    EXPECT_EQ(database.ValueAt(path), json({{"LevelNumber", 3}, {"Cards", 12}}));
    // Boosters nobody touched hold the defaults on both sides: nothing is written for them.
    EXPECT_EQ(database.ValueAt("facebookUsers/fb-1/private/Booster").size(), 1u);

    CapturedLog log;
    // No booster goes by this key, so the sync warns and creates nothing.
    database.WriteByOtherClient("facebookUsers/fb-1/private/Booster/Rocket", {{"LevelNumber", 5}});
    // Writing null removes the node. The sync logs an error and keeps level 3 and 12 cards.
    database.WriteByOtherClient(path, nullptr);
    Settle();
    EXPECT_TRUE(log.Has(LogLevel::Warning, "BoosterSync: Cannot initialze Booster record for Rocket"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "BoosterSync: Cannot delete booster " + *booster.storageId()));
    EXPECT_EQ(booster.levelNumber(), 3);
    EXPECT_EQ(booster.cards(), 12);

    // A local upgrade goes up; a remote value that does not fit the record changes nothing.
    booster.SetCards(20);
    booster.Save();
    // 99999999999 is beyond a 32-bit integer. The local level has to stay 3 instead of taking a
    // truncated number.
    database.WriteByOtherClient(path + "/LevelNumber", 99999999999);
    Settle();
    EXPECT_EQ(database.ValueAt(path + "/Cards"), 20);
    EXPECT_EQ(booster.levelNumber(), 3);
    sync.Unsubscribe();
}

TEST_F(RecordSyncsTest, levelProgressMergesAnyLevelButPushesOnlyUpToTheCurrentOne) {
    TestSupport::ExpectedErrorLog expectedErrors;
    auto& map = Map::Model::MapModel::instance();
    // Level 3 as the current one splits the records below: 2 may be pushed, while 4 lies above it
    // and must not appear in the cloud.
    map.SetCurrentLevelNumberUncapped(3);
    map.Save();
    LevelProgress::FindOrInitializeByLevelNumber(2).startedCount = 1;
    LevelProgress::FindOrInitializeByLevelNumber(4).startedCount = 2;
    // This reference is used until the end of the test, also after a record for level 120 was
    // created, so it relies on records staying where they are.
    auto& five = LevelProgress::FindOrInitializeByLevelNumber(5);
    five.startedCount = 7;
    // Level 5 is above the current one but already has a cloud record. Its merge takes the remote
    // true and the larger count, 7 over 4, and that result is written back.
    database.WriteByOtherClient("levelProgress/cloud-1/5", {{"SolvedOnFirstGo", true}, {"StartedCount", 4}});
    // There is no local record for 120, so the sync has to create one from the key.
    database.WriteByOtherClient("levelProgress/cloud-1/120", {{"StartedCount", 2}});

    LevelProgressSync sync(syncDatabase, database);
    sync.Subscribe();
    Settle();
    EXPECT_EQ(database.ValueAt("levelProgress/cloud-1/2"), json({{"SolvedOnFirstGo", false}, {"StartedCount", 1}}));
    EXPECT_TRUE(database.ValueAt("levelProgress/cloud-1/4").is_null());
    EXPECT_TRUE(five.solvedOnFirstGo);
    EXPECT_EQ(database.ValueAt("levelProgress/cloud-1/5"), json({{"SolvedOnFirstGo", true}, {"StartedCount", 7}}));
    // The lookup would create a missing record itself, so the count of 2 is what shows that the
    // cloud value arrived.
    EXPECT_EQ(LevelProgress::FindOrInitializeByLevelNumber(120).startedCount, 2);

    CapturedLog log;
    // A key that is no level number gets a warning and no record.
    database.WriteByOtherClient("levelProgress/cloud-1/abc", {{"StartedCount", 1}});
    database.WriteByOtherClient("levelProgress/cloud-1/5", nullptr);
    Settle();
    EXPECT_TRUE(log.Has(LogLevel::Warning, "LevelProgressSync: Cannot initialze LevelProgress record for abc"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "LevelProgressSync: Cannot delete LevelProgress 5"));
    EXPECT_EQ(five.startedCount, 7);
    sync.Unsubscribe();
}

// The time and the version are merged separately: here the later time comes from the cloud and the
// higher version from the device.
TEST_F(RecordSyncsTest, consentTakesTheLaterAcceptanceAndTheHigherVersion) {
    auto& consent = Consent::instance();
    consent.SetAcceptedPrivacyPolicyAt(At(TEN_O_CLOCK));
    consent.SetAcceptedPrivacyPolicyVersion(2);
    consent.Save();
    // The remote time is 60 s and 250 ms later, 1704103260250 in milliseconds. The device takes it
    // over without the 250 ms, while the remote version 1 loses to the local 2.
    database.WriteByOtherClient("consent/cloud-1", {{"AcceptedPrivacyPolicyAt", (TEN_O_CLOCK + 60) * 1000 + 250},
                                                    {"AcceptedPrivacyPolicyVersion", 1}});
    ConsentSync sync(syncDatabase, database);
    sync.Subscribe();
    Settle();
    // Whole seconds locally, as every stored time.
    EXPECT_EQ(consent.acceptedPrivacyPolicyAt(), At(TEN_O_CLOCK + 60));
    EXPECT_EQ(consent.acceptedPrivacyPolicyVersion(), 2);
    EXPECT_EQ(database.ValueAt("consent/cloud-1/AcceptedPrivacyPolicyVersion"), 2);
    // The merged version must be in the settings too, or it would be lost with the process.
    EXPECT_EQ(Engine::Services::Settings().GetInt("Consent.AcceptedPrivacyPolicyVersion", 0), 2);

    // A removed record is not a reason to forget the acceptance: the device writes it back.
    database.WriteByOtherClient("consent/cloud-1", nullptr);
    Settle();
    EXPECT_EQ(consent.acceptedPrivacyPolicyVersion(), 2);
    // The node was removed just above, so a 2 found here was written by the sync.
    EXPECT_EQ(database.ValueAt("consent/cloud-1/AcceptedPrivacyPolicyVersion"), 2);
    sync.Unsubscribe();
}

// Unlike the boosters, a profile is not merged by field: updatedAt picks one copy, and its time,
// name and avatar all win together.
TEST_F(RecordSyncsTest, ownProfileKeepsTheNewerCopyWhole) {
    struct Case {
        const char* name;
        std::int64_t remoteUpdatedAt;
        bool localWins;
    };
    // The rows sit on the edge of the rule. A remote copy one second older loses to the local one,
    // while an equal time lets the remote copy win.
    const Case cases[] = {{"remoteOneSecondOlder", TEN_O_CLOCK - 1, true}, {"remoteEqual", TEN_O_CLOCK, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Profiles and their syncs are looked up by user, so each row uses its own id and does not
        // meet the state the first one left.
        const std::string uid = std::string("me-") + c.name;
        auto& me = PublicProfile::FindOrInitialize(uid);
        // This marks the record as the player's own, the kind that may be written to the cloud.
        PublicProfile::SetMe(&me);
        me.SetUpdatedAt(At(TEN_O_CLOCK));
        me.SetName("Ann");
        me.SetAvatarId(4);
        me.Save();
        const json remote = {{"updatedAt", c.remoteUpdatedAt * 1000}, {"name", "Bob"}, {"avatarId", 5}};
        database.WriteByOtherClient("publicProfiles/" + uid, remote);

        // A reference, because the sync is kept by the class and not by the test; it lives on
        // after Unsubscribe.
        auto& sync = PublicProfileSync::FindOrInitialize(syncDatabase, database, me);
        sync.Subscribe();
        Settle();
        const json local = {{"updatedAt", TEN_O_CLOCK * 1000}, {"name", "Ann"}, {"avatarId", 4}};
        EXPECT_EQ(database.ValueAt("publicProfiles/" + uid), c.localWins ? local : remote);
        EXPECT_EQ(me.name(), c.localWins ? "Ann" : "Bob");
        EXPECT_EQ(me.avatarId(), c.localWins ? 4 : 5);
        sync.Unsubscribe();
    }
}

TEST_F(RecordSyncsTest, anotherPlayersProfileFollowsTheCloudWithItsNameKeptToWhatTheInputAllows) {
    auto& other = PublicProfile::FindOrInitialize("cloud-2");
    auto& sync = PublicProfileSync::FindOrInitialize(syncDatabase, database, other);
    // A second call for the same profile must return the same object, or two syncs would listen
    // for one player.
    EXPECT_EQ(&PublicProfileSync::FindOrInitialize(syncDatabase, database, other), &sync);
    // One entry after two calls: the second found the kept sync and did not ask again.
    EXPECT_EQ(syncDatabase.askedFacebookUids, std::vector<std::string>{"cloud-2"});

    // The name carries a control character, a two-byte UTF-8 letter and a line break, followed by
    // 45 times x.
    const std::string longName = "Zo\x01\xC3\xAB\n" + std::string(45, 'x');
    database.WriteByOtherClient("publicProfiles/cloud-2",
                                {{"updatedAt", TEN_O_CLOCK * 1000}, {"name", longName}, {"avatarId", 7}});
    sync.Subscribe();
    Settle();
    // The control character and the line break are dropped, and the rest is cut to 40 characters:
    // Z, o, the accented letter and 37 times x. The letter counts as one although it takes two
    // bytes; a limit in bytes would leave only 36.
    EXPECT_EQ(other.name(), "Zo\xC3\xAB" + std::string(37, 'x'));
    EXPECT_EQ(other.avatarId(), 7);
    // Another player's profile is never written by this device, neither to the cloud nor stored.
    EXPECT_EQ(database.writeCount(), 0);
    // The cloud keeps the long name, as the shortening applies to the local copy only.
    EXPECT_EQ(database.ValueAt("publicProfiles/cloud-2/name"), longName);
    sync.Unsubscribe();
}

// A membership names a group, the group brings in its members' scores, and a score brings in that
// member's profile. The test builds this chain up and then takes it down from the cloud's side.
TEST_F(RecordSyncsTest, membershipsStartOneScoreSyncPerGroupAndFollowRemovals) {
    EventMemberSync sync(syncDatabase, database);
    sync.Subscribe();
    database.WriteByOtherClient("eventMembers/cloud-1/Level", {{"eventId", "e1"}, {"groupId", "g1"}});
    database.WriteByOtherClient("eventGroupScores/g1/cloud-2",
                                {{"score", 40}, {"createdAt", TEN_O_CLOCK * 1000}, {"updatedAt", TEN_O_CLOCK * 1000}});
    Settle();
    // This writes a single child. The membership must take the new flag and keep its event and
    // group.
    database.WriteByOtherClient("eventMembers/cloud-1/Level/claimed", true);
    Settle();
    // The event changes while the group stays g1, so the record is updated in place and claimed
    // remains true.
    database.WriteByOtherClient("eventMembers/cloud-1/Level/eventId", "e2");
    Settle();

    const auto* level = EventMember::Find<Shared::Model::Events::LevelEvent>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->eventId, "e2");
    EXPECT_EQ(level->groupId, std::optional<std::string>("g1"));
    EXPECT_TRUE(level->claimed);
    // The membership arrived and then changed twice, yet its group still has just one score sync.
    ASSERT_EQ(sync.eventGroupScoreSyncs().size(), 1u);
    const auto scores = EventGroupScore::FindAllByGroupId("g1");
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0]->userId, "cloud-2");
    EXPECT_EQ(scores[0]->score, 40);
    EXPECT_EQ(scores[0]->updatedAt, At(TEN_O_CLOCK));
    // The member's profile is synced for the ranking's names.
    EXPECT_EQ(PublicProfileSync::keptCount(), 1u);

    CapturedLog log;
    // This entry has no groupId and still makes a membership. Quiz is no known event type, so it
    // is only warned about.
    database.WriteByOtherClient("eventMembers/cloud-1/Orb", {{"eventId", "o1"}});
    database.WriteByOtherClient("eventMembers/cloud-1/Quiz", {{"eventId", "q1"}});
    Settle();
    EXPECT_NE(EventMember::Find<Shared::Model::Events::OrbEvent>(), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "EventMemberSync: Cannot initialze EventMember record for Quiz"));
    // Removals are followed here, unlike for boosters: the Orb membership disappears. Removing
    // Quiz, which never had a record, gives a second warning.
    database.WriteByOtherClient("eventMembers/cloud-1/Orb", nullptr);
    database.WriteByOtherClient("eventMembers/cloud-1/Quiz", nullptr);
    database.WriteByOtherClient("eventGroupScores/g1/cloud-2", nullptr);
    Settle();
    EXPECT_EQ(EventMember::Find<Shared::Model::Events::OrbEvent>(), nullptr);
    EXPECT_NE(EventMember::Find<Shared::Model::Events::LevelEvent>(), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "EventMemberSync: Cannot delete event membershop for event type: Quiz"));
    EXPECT_TRUE(EventGroupScore::FindAllByGroupId("g1").empty());
    // The whole exchange only reads; each change above was written by the other client.
    EXPECT_EQ(database.writeCount(), 0);

    // Taken before Unsubscribe, as the later check needs the count with the membership and score
    // listeners still in place.
    const auto listenersWhileRunning = database.listenerCount();
    sync.Unsubscribe();
    // Unsubscribing must also end the score syncs that the memberships started, since they are
    // held by this sync.
    EXPECT_TRUE(sync.eventGroupScoreSyncs().empty());
    // Only the member's profile sync, kept for the run, still listens.
    EXPECT_LT(database.listenerCount(), listenersWhileRunning);
    EXPECT_EQ(database.listenerCount(), 1u);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Database
