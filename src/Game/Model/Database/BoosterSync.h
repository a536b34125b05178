/*
 * Plugs the boosters into the generic collection sync by overriding its steps for finding,
 * filling, merging and watching records. The table owns the boosters, so plain pointers are handed
 * out, and the only state added here is the subscription to local saves.
 */
#pragma once
// The player's boosters, kept under the linked social account: each booster's upgrade level
// and cards, the larger value winning on both sides.
#include <string>
#include <vector>

#include "Engine/Core/Event.h"
#include "Game/Model/Boosters/Booster.h"
#include "Shared/Model/Database/SyncCollectionBase.h"

namespace Tavorin::Tessaro::Game::Model::Database {

class BoosterSync final : public Shared::Model::Database::SyncCollectionBase<Boosters::Booster> {
public:
    // Part of the remote location. The text equals Booster's storage name but is a constant of its
    // own; changing it points the sync at another place, away from the records already there.
    static constexpr const char* TABLE_NAME = "Booster";

    BoosterSync(Shared::Model::Database::SyncDatabase& syncDatabase,
                Shared::Model::Database::RealtimeDatabase& database);

protected:
    std::vector<Boosters::Booster*> FindAllRecordsForRemoteUpdate() override;
    // Null when the id names no booster of the table.
    Boosters::Booster* FindOrInitializeRecord(const std::string& storageId) override;
    void DeleteRecord(const std::string& storageId) override;
    using SyncCollectionBase::GetUserRecordReference;
    Shared::Model::Database::DatabaseReference GetUserRecordReference() override;
    void InitializeRecordFromAttributes(Boosters::Booster& record, const nlohmann::json& attributes) override;
    void SyncAttributes(Shared::Model::Database::RecordSyncer& recordSyncer, const nlohmann::json& attributes,
                        Boosters::Booster& record) override;
    void SubscribeLocal() override;
    void UnsubscribeLocal() override;

private:
    // Filled by SubscribeLocal and emptied by UnsubscribeLocal; local saves reach the remote side
    // only in between.
    Engine::Subscription savedAny_;
};

}  // namespace Tavorin::Tessaro::Game::Model::Database
