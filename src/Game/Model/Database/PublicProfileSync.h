#pragma once
// One player's public profile (name, avatar, when it was last changed) under "publicProfiles"
// / that player's cloud user id. The local player's own profile is pushed and the newer of the
// two copies wins; another player's profile only follows the cloud, its name kept to what the
// name input allows. There is one sync per user id for the whole run.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Event.h"
#include "Shared/Model/Database/PublicProfile.h"
#include "Shared/Model/Database/SyncSingleBase.h"

namespace Tavorin::Tessaro::Game::Model::Database {

class PublicProfileSync final : public Shared::Model::Database::SyncSingleBase<Shared::Model::Database::PublicProfile> {
public:
    static constexpr const char* TABLE_NAME = "publicProfiles";

    PublicProfileSync(Shared::Model::Database::SyncDatabase& syncDatabase,
                      Shared::Model::Database::RealtimeDatabase& database,
                      Shared::Model::Database::PublicProfile& publicProfile);

    // The sync kept for the profile's user id, or a new one that is kept from now on (not yet
    // subscribed). A new one asks the database for the owner's social id, for the avatar.
    static PublicProfileSync& FindOrInitialize(Shared::Model::Database::SyncDatabase& syncDatabase,
                                               Shared::Model::Database::RealtimeDatabase& database,
                                               Shared::Model::Database::PublicProfile& publicProfile);
    // Drops every kept sync; the owner of the database calls it before the database goes.
    static void ForgetAll();
    static std::size_t keptCount();

    Shared::Model::Database::PublicProfile& publicProfile() const { return publicProfile_; }

protected:
    std::vector<Shared::Model::Database::PublicProfile*> FindAllRecordsForRemoteUpdate() override;
    Shared::Model::Database::PublicProfile* FindOrInitializeRecord(const std::string& storageId) override;
    void DeleteRecord(const std::string& storageId) override;
    using SyncSingleBase::GetUserRecordReference;
    Shared::Model::Database::DatabaseReference GetUserRecordReference() override;
    void InitializeRecordFromAttributes(Shared::Model::Database::PublicProfile& record,
                                        const nlohmann::json& attributes) override;
    void SyncAttributes(Shared::Model::Database::RecordSyncer& recordSyncer, const nlohmann::json& attributes,
                        Shared::Model::Database::PublicProfile& record) override;
    void SubscribeLocal() override;
    void UnsubscribeLocal() override;

private:
    bool IsOwnProfile() const { return Shared::Model::Database::PublicProfile::me() == &publicProfile_; }

    Shared::Model::Database::PublicProfile& publicProfile_;
    Engine::Subscription saved_;
};

}  // namespace Tavorin::Tessaro::Game::Model::Database
