#pragma once
// The statistics of the map levels, under the cloud user while the social account is linked:
// whether a level was won on the first go (either side's yes wins) and how often it was
// started (the larger count wins). Only the levels up to the current one are pushed at start;
// a remote record of any level is merged in when it arrives.
#include <string>
#include <vector>

#include "Engine/Core/Event.h"
#include "Game/Model/Levels/LevelProgress.h"
#include "Shared/Model/Database/SyncCollectionBase.h"

namespace Tavorin::Tessaro::Game::Model::Database {

class LevelProgressSync final : public Shared::Model::Database::SyncCollectionBase<Levels::LevelProgress> {
public:
    static constexpr const char* TABLE_NAME = "levelProgress";

    LevelProgressSync(Shared::Model::Database::SyncDatabase& syncDatabase,
                      Shared::Model::Database::RealtimeDatabase& database);

protected:
    std::vector<Levels::LevelProgress*> FindAllRecordsForRemoteUpdate() override;
    Levels::LevelProgress* FindOrInitializeRecord(const std::string& storageId) override;
    void DeleteRecord(const std::string& storageId) override;
    using SyncCollectionBase::GetUserRecordReference;
    Shared::Model::Database::DatabaseReference GetUserRecordReference() override;
    void InitializeRecordFromAttributes(Levels::LevelProgress& record, const nlohmann::json& attributes) override;
    void SyncAttributes(Shared::Model::Database::RecordSyncer& recordSyncer, const nlohmann::json& attributes,
                        Levels::LevelProgress& record) override;
    void SubscribeLocal() override;
    void UnsubscribeLocal() override;

private:
    Engine::Subscription savedAny_;
};

}  // namespace Tavorin::Tessaro::Game::Model::Database
