#pragma once
// The player's map level under the linked social account's public part, where friends read
// it: public "Map" / "CurrentLevelNumber". The larger level wins: a push never lowers the
// cloud's value, and a higher cloud value moves the local map on (up to one past the last
// level). A push that fails for want of a connection is sent again when the database is back.
#include <functional>
#include <memory>
#include <vector>

#include "Engine/Core/Event.h"
#include "Map/Model/MapModel.h"
#include "Shared/Model/Database/DatabaseReference.h"

namespace Tavorin::Tessaro::Shared::Model::Database {
class SyncDatabase;
}

namespace Tavorin::Tessaro::Game::Model::Database {

class MapSync final {
public:
    // One past the last map level: the level of a player who won them all.
    static constexpr int MAX_REMOTE_LEVEL_NUMBER = Map::Model::MapModel::MAX_LEVEL_NUMBER + 1;

    MapSync(Shared::Model::Database::SyncDatabase& syncDatabase, Shared::Model::Database::RealtimeDatabase& database,
            Map::Model::MapModel& map);
    ~MapSync();
    MapSync(const MapSync&) = delete;
    MapSync& operator=(const MapSync&) = delete;

    // Not counted: Subscribe attaches and pushes, Unsubscribe detaches.
    void Subscribe();
    void Unsubscribe();
    void UpdateRemote();

    // Sends a failed push again and calls `settled` once no push is on its way (at once when
    // none is). A sync that goes away first never calls it.
    void FlushPendingPushes(std::function<void()> settled);
    int pendingPushCount() const { return pushesInFlight_ + (pushFailed_ ? 1 : 0); }

private:
    Shared::Model::Database::DatabaseReference Location() const;
    void OnValueChangedRemotely(const Shared::Model::Database::DatabaseEvent& event);
    void RetryFailedPush();

    Shared::Model::Database::SyncDatabase& syncDatabase_;
    Shared::Model::Database::RealtimeDatabase& database_;
    Map::Model::MapModel& map_;
    // The location the listener was put on, held by pointer (see SyncSingleBase).
    std::unique_ptr<Shared::Model::Database::DatabaseReference> reference_;
    Shared::Model::Database::RealtimeDatabase::ListenerId valueId_ = 0;
    Engine::Subscription levelChanged_;
    Engine::Subscription reconnected_;
    int pushesInFlight_ = 0;
    bool pushFailed_ = false;
    std::vector<std::function<void()>> settledWaiters_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Tavorin::Tessaro::Game::Model::Database
