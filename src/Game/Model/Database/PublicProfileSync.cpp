/*
 * Keeps one sync per user id for the whole process and merges that user's profile with its cloud
 * record. FindOrInitialize creates the sync on first demand and hands out the same one until
 * ForgetAll or a registry reset empties the map. Both pushing paths here, the list of records for
 * a remote update and the save handler, check that the profile is the player's own. A merge takes
 * one side as a whole by update time, and the local side can win only for the player's own record.
 */
#include "Game/Model/Database/PublicProfileSync.h"

#include <map>

#include "Game/Model/Database/RemoteValues.h"
#include "Shared/Model/DateTimeUtil.h"
#include "Shared/Model/Database/DatabaseLocations.h"
#include "Shared/Model/Database/SyncDatabase.h"
#include "Shared/Model/ModelRegistry.h"

namespace Tavorin::Tessaro::Game::Model::Database {

using Shared::Model::DateTimeUtil;
using Shared::Model::ModelRegistry;
using Shared::Model::Database::DatabaseLocations;
using Shared::Model::Database::DatabaseReference;
using Shared::Model::Database::PublicProfile;
using Shared::Model::Database::RecordSyncer;

namespace {

std::map<std::string, std::unique_ptr<PublicProfileSync>>& keptSyncs() {
    static std::map<std::string, std::unique_ptr<PublicProfileSync>> syncs;
    // The static initializer registers the reset once, however often the map is asked for.
    static const bool registered = [] {
        ModelRegistry::RegisterReset([] { syncs.clear(); });
        return true;
    }();
    (void)registered;
    return syncs;
}

}  // namespace

PublicProfileSync::PublicProfileSync(Shared::Model::Database::SyncDatabase& syncDatabase,
                                     Shared::Model::Database::RealtimeDatabase& database,
                                     PublicProfile& publicProfile)
    : SyncSingleBase(syncDatabase, database), publicProfile_(publicProfile) {}

PublicProfileSync& PublicProfileSync::FindOrInitialize(Shared::Model::Database::SyncDatabase& syncDatabase,
                                                       Shared::Model::Database::RealtimeDatabase& database,
                                                       PublicProfile& publicProfile) {
    Shared::Model::Log::Of<PublicProfileSync>().Debug("FindOrInitialize for uid " + publicProfile.userId());
    auto& kept = keptSyncs()[publicProfile.userId()];
    // The lookup leaves an empty slot for a new id, so null means that no sync was made yet. For a
    // known id the database and profile arguments are ignored, and the first sync keeps the ones
    // it was built with.
    if (!kept) {
        kept = std::make_unique<PublicProfileSync>(syncDatabase, database, publicProfile);
        // Asked now so that the owner's social picture is known by the time an avatar shows it.
        syncDatabase.GetFacebookUid(publicProfile.userId());
    }
    return *kept;
}

// Destroys the syncs, so references handed out by FindOrInitialize must not be used afterwards.
void PublicProfileSync::ForgetAll() { keptSyncs().clear(); }

std::size_t PublicProfileSync::keptCount() { return keptSyncs().size(); }

std::vector<PublicProfile*> PublicProfileSync::FindAllRecordsForRemoteUpdate() {
    if (!IsOwnProfile()) return {};
    return {&publicProfile_};
}

PublicProfile* PublicProfileSync::FindOrInitializeRecord(const std::string& storageId) {
    return &PublicProfile::FindOrInitialize(storageId);
}

void PublicProfileSync::DeleteRecord(const std::string& storageId) {
    log().Error("Cannot delete public profile " + storageId);
}

DatabaseReference PublicProfileSync::GetUserRecordReference() {
    return DatabaseLocations::UserRecordLocation(database(), TABLE_NAME, publicProfile_.userId());
}

void PublicProfileSync::InitializeRecordFromAttributes(PublicProfile& record, const nlohmann::json& attributes) {
    record.SetUpdatedAt(RemoteValues::TimeAt(attributes, PublicProfile::UPDATED_AT_PREF));
    record.SetAvatarId(RemoteValues::IntAt(attributes, PublicProfile::AVATAR_ID_PREF));
    record.SetName(attributes.at(PublicProfile::NAME_PREF).get<std::string>());
}

void PublicProfileSync::SyncAttributes(RecordSyncer& recordSyncer, const nlohmann::json& /*attributes*/,
                                       PublicProfile& record) {
    auto& updatedAt = recordSyncer.AddSyncAttribute<std::int64_t>(
        PublicProfile::UPDATED_AT_PREF, DateTimeUtil::UnixTimeMillis(record.updatedAt()),
        DateTimeUtil::UnixTimeMillis(PublicProfile::UPDATED_AT_DEFAULT));
    auto& name = recordSyncer.AddSyncAttribute<std::string>(PublicProfile::NAME_PREF, record.name(),
                                                            std::string(PublicProfile::NAME_DEFAULT));
    auto& avatarId = recordSyncer.AddSyncAttribute<std::int64_t>(PublicProfile::AVATAR_ID_PREF, record.avatarId(),
                                                                 PublicProfile::AVATAR_ID_DEFAULT);
    // One comparison decides for all three attributes, so a name and an avatar from different
    // sides are not mixed. For the player's own record, a remote time of 1000 against a local 2000
    // takes the local side, while equal times take the remote one. An empty remote time compares
    // as less than any number, so the local side wins then.
    if (PublicProfile::me() == &record && updatedAt.remoteValue() < updatedAt.localValue()) {
        updatedAt.TakeLocal();
        name.TakeLocal();
        avatarId.TakeLocal();
    } else {
        updatedAt.TakeRemote();
        // The name is the one attribute not taken over as it came: it goes through PlayerName
        // first, with a missing name passed in as an empty string. The synced name can therefore
        // differ from the remote one.
        name.SetSyncedValue(RemoteValues::PlayerName(name.remoteValue().value_or("")));
        avatarId.TakeRemote();
    }
    log().Debug("synced " + name.syncedValue().value_or("") + " for uid " + record.userId());
}

void PublicProfileSync::SubscribeLocal() {
    saved_ = publicProfile_.OnSaved().Subscribe([this] {
        // Ownership is checked at each save and not when subscribing, so the subscription itself
        // need not change with it.
        if (IsOwnProfile()) UpdateRemote(publicProfile_);
    });
}

void PublicProfileSync::UnsubscribeLocal() { saved_.Reset(); }

}  // namespace Tavorin::Tessaro::Game::Model::Database
