/*
 * Checks the local record of an event and the membership record of an event class. An EventLocal
 * is read from the settings when it is first asked for and written back by Save; a restart drops
 * the live records but leaves the settings, so what the next lookup returns must have come from
 * there. EventMember records are found by class rather than by event id and last until they are
 * deleted.
 */
#include "Shared/Model/Events/EventLocal.h"

#include <gtest/gtest.h>

#include "Engine/Services/Services.h"

#include "Shared/Model/Events/EventMember.h"
#include "Shared/Model/Events/LevelEvent.h"
#include "Shared/Model/Events/OrbEvent.h"
#include "Shared/Model/ModelRegistry.h"

namespace Tavorin::Tessaro::Shared::Model::Events {
namespace {

// A restart: the records are read again from the same store.
void Restart() { ModelRegistry::ResetAllForTests(); }

TEST(EventLocalTest, aNewEventHasNothingToSubmitAndShowsItsIntro) {
    auto& local = EventLocal::FindOrInitializeByEventId("orb-1");
    EXPECT_EQ(local.eventId(), "orb-1");
    EXPECT_EQ(local.unsubmittedScore(), 0);
    EXPECT_TRUE(local.showIntro());
    EXPECT_EQ(&EventLocal::FindOrInitializeByEventId("orb-1"), &local);
}

TEST(EventLocalTest, theStateSurvivesARestartUnderItsKeys) {
    auto& local = EventLocal::FindOrInitializeByEventId("orb-1");
    local.introShown = true;
    local.SetUnsubmittedScore(7);
    const auto submissionId = local.BeginSubmission();
    local.Save();
    // The fallback of -1 is a value neither key should hold, so a missing key fails the check.
    EXPECT_EQ(Engine::Services::Settings().GetInt("EventLocal.orb-1.introShown", -1), 1);
    EXPECT_EQ(Engine::Services::Settings().GetInt("EventLocal.orb-1.unsubmittedScore", -1), 7);

    Restart();
    auto& loaded = EventLocal::FindOrInitializeByEventId("orb-1");
    EXPECT_FALSE(loaded.showIntro());
    EXPECT_EQ(loaded.unsubmittedScore(), 7);
    EXPECT_EQ(loaded.BeginSubmission(), submissionId) << "an unanswered submission keeps its id";
    // The keys carry the event id, so the state of "orb-1" must not reach "orb-2".
    EXPECT_TRUE(EventLocal::FindOrInitializeByEventId("orb-2").showIntro());
}

TEST(EventLocalTest, unsubmittedOrbsNeverGoBelowZero) {
    // Written before the first lookup, because the record reads the settings as it is made.
    Engine::Services::Settings().SetInt("EventLocal.orb-1.unsubmittedScore", -4);
    auto& local = EventLocal::FindOrInitializeByEventId("orb-1");
    EXPECT_EQ(local.unsubmittedScore(), 0);
    local.SetUnsubmittedScore(3);
    // 3 - 5 gives -2, which must read back as 0.
    local.SetUnsubmittedScore(local.unsubmittedScore() - 5);
    EXPECT_EQ(local.unsubmittedScore(), 0);
}

TEST(EventMemberTest, oneMemberPerEventClassUntilDeleted) {
    EXPECT_EQ(EventMember::Find<OrbEvent>(), nullptr);
    auto& member = EventMember::FindOrInitialize<OrbEvent>();
    member.eventId = "orb-1";
    member.groupId = "g1";
    member.claimed = true;
    EXPECT_EQ(&EventMember::FindOrInitialize<OrbEvent>(), &member);
    EXPECT_EQ(EventMember::Find<OrbEvent>(), &member);
    EXPECT_EQ(EventMember::Find<LevelEvent>(), nullptr);

    EventMember::Delete<OrbEvent>();
    EXPECT_EQ(EventMember::Find<OrbEvent>(), nullptr);
    // `member` belongs to the deleted record, so from here only the new reference is read; it must
    // hold the defaults.
    const auto& fresh = EventMember::FindOrInitialize<OrbEvent>();
    EXPECT_EQ(fresh.eventType, std::type_index(typeid(OrbEvent)));
    EXPECT_EQ(fresh.eventId, "");
    EXPECT_EQ(fresh.groupId, std::nullopt);
    EXPECT_FALSE(fresh.claimed);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model::Events
