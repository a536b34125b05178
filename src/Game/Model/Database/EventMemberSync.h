#pragma once
// The player's event memberships, "eventMembers" / cloud user id / event word ("Level",
// "Orb"), written by the server only: the cloud's values always win. A membership that names
// a group starts that group's score sync, one per group, until this sync is unsubscribed.
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "Game/Model/Database/EventGroupScoreSync.h"
#include "Shared/Model/Database/SyncCollectionBase.h"
#include "Shared/Model/Events/EventMember.h"

namespace Tavorin::Tessaro::Game::Model::Database {

class EventMemberSync final : public Shared::Model::Database::SyncCollectionBase<Shared::Model::Events::EventMember> {
public:
    static constexpr const char* TABLE_NAME = "eventMembers";

    EventMemberSync(Shared::Model::Database::SyncDatabase& syncDatabase,
                    Shared::Model::Database::RealtimeDatabase& database);
    ~EventMemberSync() override;

    void Unsubscribe() override;

    const std::vector<std::unique_ptr<EventGroupScoreSync>>& eventGroupScoreSyncs() const {
        return eventGroupScoreSyncs_;
    }

protected:
    std::vector<Shared::Model::Events::EventMember*> FindAllRecordsForRemoteUpdate() override;
    Shared::Model::Events::EventMember* FindOrInitializeRecord(const std::string& storageId) override;
    void DeleteRecord(const std::string& storageId) override;
    using SyncCollectionBase::GetUserRecordReference;
    Shared::Model::Database::DatabaseReference GetUserRecordReference() override;
    void InitializeRecordFromAttributes(Shared::Model::Events::EventMember& record,
                                        const nlohmann::json& attributes) override;
    void SyncAttributes(Shared::Model::Database::RecordSyncer& recordSyncer, const nlohmann::json& attributes,
                        Shared::Model::Events::EventMember& record) override;

private:
    // The event class an event word names, by its short class name; none for any other word.
    struct EventClass {
        std::type_index type;
        std::string name;
    };
    static std::optional<EventClass> ParseEventClass(const std::string& eventWord);
    static std::string EventClassName(std::type_index type);

    void StopGroupScoreSyncs();

    std::vector<std::unique_ptr<EventGroupScoreSync>> eventGroupScoreSyncs_;
};

}  // namespace Tavorin::Tessaro::Game::Model::Database
