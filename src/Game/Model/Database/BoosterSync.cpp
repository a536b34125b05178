/*
 * Ties the boosters to their remote records, which are identified by booster name and carry the
 * level number and the cards. Saving any booster raises OnSavedAny, which passes it to
 * UpdateRemote while the subscription is held. In the other direction, remote values either
 * overwrite a booster or are merged with it attribute by attribute.
 */
#include "Game/Model/Database/BoosterSync.h"

#include "Game/Model/Database/RemoteValues.h"
#include "Shared/Model/Database/DatabaseLocations.h"
#include "Shared/Model/Database/SyncDatabase.h"
#include "Shared/Model/EnumUtil.h"

namespace Tavorin::Tessaro::Game::Model::Database {

using Boosters::Booster;
using Boosters::BoosterName;
using Shared::Model::EnumUtil;
using Shared::Model::Database::DatabaseLocations;
using Shared::Model::Database::DatabaseReference;
using Shared::Model::Database::RecordSyncer;

BoosterSync::BoosterSync(Shared::Model::Database::SyncDatabase& syncDatabase,
                         Shared::Model::Database::RealtimeDatabase& database)
    : SyncCollectionBase(syncDatabase, database) {}

std::vector<Booster*> BoosterSync::FindAllRecordsForRemoteUpdate() { return Booster::FindAll(); }

// Creates nothing, as boosters come only from the table. An id that is no booster name gives null,
// and so does "None", which parses but has no booster.
Booster* BoosterSync::FindOrInitializeRecord(const std::string& storageId) {
    BoosterName name{};
    if (!EnumUtil::TryParse(storageId, name)) return nullptr;
    return Booster::FindByName(name);
}

// The table owns the boosters for the whole process, so a deletion is only logged and the booster
// keeps its values.
void BoosterSync::DeleteRecord(const std::string& storageId) { log().Error("Cannot delete booster " + storageId); }

DatabaseReference BoosterSync::GetUserRecordReference() {
    return DatabaseLocations::PrivateLocation(database(), firebaseSyncDatabase().facebookUid(), TABLE_NAME);
}

// Overwrites both values without comparing them and does not save; the larger-value rule applies
// in SyncAttributes.
void BoosterSync::InitializeRecordFromAttributes(Booster& record, const nlohmann::json& attributes) {
    record.SetLevelNumber(RemoteValues::IntAt(attributes, std::string(Booster::LEVEL_NUMBER_PREF)));
    record.SetCards(RemoteValues::IntAt(attributes, std::string(Booster::CARDS_PREF)));
}

// Each value is merged on its own: level 3 with 40 cards here and level 2 with 55 cards there
// become level 3 with 55 cards.
void BoosterSync::SyncAttributes(RecordSyncer& recordSyncer, const nlohmann::json& /*attributes*/, Booster& record) {
    recordSyncer
        .AddSyncAttribute<std::int64_t>(std::string(Booster::LEVEL_NUMBER_PREF), record.levelNumber(),
                                        Booster::LEVEL_NUMBER_DEFAULT)
        .TakeLarger();
    recordSyncer.AddSyncAttribute<std::int64_t>(std::string(Booster::CARDS_PREF), record.cards(), Booster::CARDS_DEFAULT)
        .TakeLarger();
}

void BoosterSync::SubscribeLocal() {
    // The handler uses this object, so the subscription is kept in a member and ends with Reset.
    savedAny_ = Booster::OnSavedAny().Subscribe([this](Booster& booster) { UpdateRemote(booster); });
}

void BoosterSync::UnsubscribeLocal() { savedAny_.Reset(); }

}  // namespace Tavorin::Tessaro::Game::Model::Database
