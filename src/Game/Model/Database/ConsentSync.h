#pragma once
// The player's privacy-policy acceptance, under the cloud user (anonymous or linked): the
// later acceptance time and the higher version win on both sides.
#include <string>
#include <vector>

#include "Engine/Core/Event.h"
#include "Shared/Model/Consent.h"
#include "Shared/Model/Database/SyncSingleBase.h"

namespace Tavorin::Tessaro::Game::Model::Database {

class ConsentSync final : public Shared::Model::Database::SyncSingleBase<Shared::Model::Consent> {
public:
    static constexpr const char* TABLE_NAME = "consent";

    // Takes the one consent record.
    ConsentSync(Shared::Model::Database::SyncDatabase& syncDatabase,
                Shared::Model::Database::RealtimeDatabase& database);

protected:
    std::vector<Shared::Model::Consent*> FindAllRecordsForRemoteUpdate() override;
    Shared::Model::Consent* FindOrInitializeRecord(const std::string& storageId) override;
    void DeleteRecord(const std::string& storageId) override;
    using SyncSingleBase::GetUserRecordReference;
    Shared::Model::Database::DatabaseReference GetUserRecordReference() override;
    void InitializeRecordFromAttributes(Shared::Model::Consent& record, const nlohmann::json& attributes) override;
    void SyncAttributes(Shared::Model::Database::RecordSyncer& recordSyncer, const nlohmann::json& attributes,
                        Shared::Model::Consent& record) override;
    void SubscribeLocal() override;
    void UnsubscribeLocal() override;

private:
    Shared::Model::Consent& consent_;
    Engine::Subscription saved_;
};

}  // namespace Tavorin::Tessaro::Game::Model::Database
