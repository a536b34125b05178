#pragma once
// The scores of one event group, "eventGroupScores" / group id / user id, written by the
// server only: the cloud's values always win. Each member's public profile is synced too, so
// the ranking shows names and avatars.
#include <string>
#include <vector>

#include "Shared/Model/Database/SyncCollectionBase.h"
#include "Shared/Model/Events/EventGroupScore.h"

namespace Tavorin::Tessaro::Game::Model::Database {

class EventGroupScoreSync final : public Shared::Model::Database::SyncCollectionBase<Shared::Model::Events::EventGroupScore> {
public:
    static constexpr const char* TABLE_NAME = "eventGroupScores";

    EventGroupScoreSync(Shared::Model::Database::SyncDatabase& syncDatabase,
                        Shared::Model::Database::RealtimeDatabase& database, std::string groupId);

    const std::string& groupId() const { return groupId_; }

protected:
    std::vector<Shared::Model::Events::EventGroupScore*> FindAllRecordsForRemoteUpdate() override;
    Shared::Model::Events::EventGroupScore* FindOrInitializeRecord(const std::string& storageId) override;
    void DeleteRecord(const std::string& storageId) override;
    using SyncCollectionBase::GetUserRecordReference;
    Shared::Model::Database::DatabaseReference GetUserRecordReference() override;
    void InitializeRecordFromAttributes(Shared::Model::Events::EventGroupScore& record,
                                        const nlohmann::json& attributes) override;
    void SyncAttributes(Shared::Model::Database::RecordSyncer& recordSyncer, const nlohmann::json& attributes,
                        Shared::Model::Events::EventGroupScore& record) override;

private:
    std::string groupId_;
};

}  // namespace Tavorin::Tessaro::Game::Model::Database
