/*
 * Fills the local scores of one event group from the cloud, where each child of the group is a
 * member's record keyed by user id. Finding a record also starts the sync of that member's public
 * profile, so scores and profiles arrive side by side. Values flow from the cloud to the device,
 * and local edits to a score do not win.
 */
#include "Game/Model/Database/EventGroupScoreSync.h"

#include "Game/Model/Database/PublicProfileSync.h"
#include "Game/Model/Database/RemoteValues.h"
#include "Shared/Model/DateTimeUtil.h"
#include "Shared/Model/Database/DatabaseLocations.h"
#include "Shared/Model/Database/SyncDatabase.h"

namespace Tavorin::Tessaro::Game::Model::Database {

using Shared::Model::DateTimeUtil;
using Shared::Model::Database::DatabaseLocations;
using Shared::Model::Database::DatabaseReference;
using Shared::Model::Database::PublicProfile;
using Shared::Model::Database::RecordSyncer;
using Shared::Model::Events::EventGroupScore;

namespace {
// These keys serve both the first fill and the later attribute syncs, so the two must go on using
// the same ones.
constexpr const char* SCORE = "score";
constexpr const char* CREATED_AT = "createdAt";
constexpr const char* UPDATED_AT = "updatedAt";
}  // namespace

// The group is fixed for the life of the sync; another group needs another object.
EventGroupScoreSync::EventGroupScoreSync(Shared::Model::Database::SyncDatabase& syncDatabase,
                                         Shared::Model::Database::RealtimeDatabase& database, std::string groupId)
    : SyncCollectionBase(syncDatabase, database), groupId_(std::move(groupId)) {}

std::vector<EventGroupScore*> EventGroupScoreSync::FindAllRecordsForRemoteUpdate() {
    return EventGroupScore::NO_EVENT_GROUP_SCORES;
}

EventGroupScore* EventGroupScoreSync::FindOrInitializeRecord(const std::string& storageId) {
    // One more subscription per record: a member's profile sync stays for the whole run.
    auto& profile = PublicProfile::FindOrInitialize(storageId);
    PublicProfileSync::FindOrInitialize(firebaseSyncDatabase(), database(), profile).Subscribe();
    return &EventGroupScore::FindOrInitializeByGroupIdAndUserId(groupId_, storageId);
}

// Removes the score alone; the profile sync started for this member goes on.
void EventGroupScoreSync::DeleteRecord(const std::string& storageId) {
    EventGroupScore::DeleteByGroupIdAndUserId(groupId_, storageId);
}

DatabaseReference EventGroupScoreSync::GetUserRecordReference() {
    // The reference ends at the group, not at the signed-in user, so the scores of the other
    // members come in as well.
    return DatabaseLocations::TableLocation(database(), TABLE_NAME).Child(groupId_);
}

void EventGroupScoreSync::InitializeRecordFromAttributes(EventGroupScore& record, const nlohmann::json& attributes) {
    record.score = RemoteValues::IntAt(attributes, SCORE);
    record.createdAt = RemoteValues::TimeAt(attributes, CREATED_AT);
    record.updatedAt = RemoteValues::TimeAt(attributes, UPDATED_AT);
    log().Debug("Initialzed EventGroupScore for user " + record.userId + " in group " + record.groupId);
}

void EventGroupScoreSync::SyncAttributes(RecordSyncer& recordSyncer, const nlohmann::json& /*attributes*/,
                                         EventGroupScore& /*record*/) {
    log().Debug("Synced EventGroupScore");
    // A local score of 50 against 40 in the cloud ends as 40.
    recordSyncer.SyncAttributeFromRemote<std::int64_t>(SCORE);
    recordSyncer.SyncAttributeFromRemote<std::int64_t>(CREATED_AT);
    recordSyncer.SyncAttributeFromRemote<std::int64_t>(UPDATED_AT);
}

}  // namespace Tavorin::Tessaro::Game::Model::Database
