/*
 * Ties the device's one consent record to one record under the cloud user's id. Storage ids play
 * no part in finding it, since there is a single record to return. A save of the record pushes it
 * with UpdateRemote, and SyncAttributes sets the rule by which the two sides are merged.
 */
#include "Game/Model/Database/ConsentSync.h"

#include "Game/Model/Database/RemoteValues.h"
#include "Shared/Model/DateTimeUtil.h"
#include "Shared/Model/Database/DatabaseLocations.h"
#include "Shared/Model/Database/SyncDatabase.h"

namespace Tavorin::Tessaro::Game::Model::Database {

using Shared::Model::Consent;
using Shared::Model::DateTimeUtil;
using Shared::Model::Database::DatabaseLocations;
using Shared::Model::Database::DatabaseReference;
using Shared::Model::Database::RecordSyncer;

ConsentSync::ConsentSync(Shared::Model::Database::SyncDatabase& syncDatabase,
                         Shared::Model::Database::RealtimeDatabase& database)
    : SyncSingleBase(syncDatabase, database), consent_(Consent::instance()) {}

std::vector<Consent*> ConsentSync::FindAllRecordsForRemoteUpdate() { return {&consent_}; }

Consent* ConsentSync::FindOrInitializeRecord(const std::string& /*storageId*/) { return &consent_; }

// A deletion is refused with a log line; the acceptance on this device stays as it is.
void ConsentSync::DeleteRecord(const std::string& storageId) { log().Error("Cannot delete consent " + storageId); }

// The user id is read on each call, so it must be set before a reference is asked for.
DatabaseReference ConsentSync::GetUserRecordReference() {
    return DatabaseLocations::UserRecordLocation(database(), TABLE_NAME, firebaseSyncDatabase().userId());
}

void ConsentSync::InitializeRecordFromAttributes(Consent& record, const nlohmann::json& attributes) {
    record.SetAcceptedPrivacyPolicyAt(RemoteValues::TimeAt(attributes, Consent::ACCEPTED_PRIVACY_POLICY_AT_PREF));
    record.SetAcceptedPrivacyPolicyVersion(
        RemoteValues::IntAt(attributes, Consent::ACCEPTED_PRIVACY_POLICY_VERSION_PREF));
}

void ConsentSync::SyncAttributes(RecordSyncer& recordSyncer, const nlohmann::json& /*attributes*/, Consent& record) {
    // Times are compared as Unix milliseconds, where later means larger: 2000 on one side beats
    // 1000 on the other.
    recordSyncer
        .AddSyncAttribute<std::int64_t>(Consent::ACCEPTED_PRIVACY_POLICY_AT_PREF,
                                        DateTimeUtil::UnixTimeMillis(record.acceptedPrivacyPolicyAt()),
                                        DateTimeUtil::UnixTimeMillis(Consent::ACCEPTED_PRIVACY_POLICY_AT_DEFAULT))
        .TakeLarger();
    // Version 2 here and 3 in the cloud end as 3.
    recordSyncer
        .AddSyncAttribute<std::int64_t>(Consent::ACCEPTED_PRIVACY_POLICY_VERSION_PREF,
                                        record.acceptedPrivacyPolicyVersion(),
                                        Consent::ACCEPTED_PRIVACY_POLICY_VERSION_DEFAULT)
        .TakeLarger();
}

void ConsentSync::SubscribeLocal() {
    // The handler captures this, so saved_ keeps the subscription for UnsubscribeLocal to end.
    saved_ = consent_.OnSaved().Subscribe([this] { UpdateRemote(consent_); });
}

void ConsentSync::UnsubscribeLocal() { saved_.Reset(); }

}  // namespace Tavorin::Tessaro::Game::Model::Database
