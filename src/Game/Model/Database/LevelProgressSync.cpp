/*
 * Supplies the level-specific steps of the collection sync. A remote key is parsed into a level
 * number, which finds or creates the record; attributes then either fill that record directly or
 * are merged with its values one by one. While the local subscription is held, each saved level
 * pushes just its own record.
 */
#include "Game/Model/Database/LevelProgressSync.h"

#include "Game/Model/Database/RemoteValues.h"
#include "Shared/Model/Database/DatabaseLocations.h"
#include "Shared/Model/Database/SyncDatabase.h"

namespace Tavorin::Tessaro::Game::Model::Database {

using Levels::LevelProgress;
using Shared::Model::Database::DatabaseLocations;
using Shared::Model::Database::DatabaseReference;
using Shared::Model::Database::RecordSyncer;

LevelProgressSync::LevelProgressSync(Shared::Model::Database::SyncDatabase& syncDatabase,
                                     Shared::Model::Database::RealtimeDatabase& database)
    : SyncCollectionBase(syncDatabase, database) {}

std::vector<LevelProgress*> LevelProgressSync::FindAllRecordsForRemoteUpdate() { return LevelProgress::FindAll(); }

LevelProgress* LevelProgressSync::FindOrInitializeRecord(const std::string& storageId) {
    const auto levelNumber = RemoteValues::ParseDecimalKey(storageId);
    // A key that is no decimal number gives null, so no progress record is created for it.
    if (!levelNumber) return nullptr;
    return &LevelProgress::FindOrInitializeByLevelNumber(*levelNumber);
}

void LevelProgressSync::DeleteRecord(const std::string& storageId) {
    log().Error("Cannot delete LevelProgress " + storageId);
}

DatabaseReference LevelProgressSync::GetUserRecordReference() {
    return DatabaseLocations::UserRecordLocation(database(), TABLE_NAME, firebaseSyncDatabase().userId());
}

void LevelProgressSync::InitializeRecordFromAttributes(LevelProgress& record, const nlohmann::json& attributes) {
    // A missing key or a value that is no boolean throws here, before the record has been changed.
    record.solvedOnFirstGo = attributes.at(LevelProgress::SOLVED_ON_FIRST_GO_PREF).get<bool>();
    record.startedCount = RemoteValues::IntAt(attributes, LevelProgress::STARTED_COUNT_PREF);
}

void LevelProgressSync::SyncAttributes(RecordSyncer& recordSyncer, const nlohmann::json& /*attributes*/,
                                       LevelProgress& record) {
    recordSyncer.AddSyncAttribute<bool>(LevelProgress::SOLVED_ON_FIRST_GO_PREF, record.solvedOnFirstGo, false)
        .TakeEither();
    // Counts are not added up: 3 starts here and 5 in the cloud give 5, not 8, so merging the same
    // record again changes nothing.
    recordSyncer.AddSyncAttribute<std::int64_t>(LevelProgress::STARTED_COUNT_PREF, record.startedCount, 0)
        .TakeLarger();
}

void LevelProgressSync::SubscribeLocal() {
    savedAny_ = LevelProgress::OnSavedAny().Subscribe([this](LevelProgress& progress) { UpdateRemote(progress); });
}

void LevelProgressSync::UnsubscribeLocal() { savedAny_.Reset(); }

}  // namespace Tavorin::Tessaro::Game::Model::Database
