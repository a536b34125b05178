#pragma once
// The syncs that run only while the player is signed in with the social account: one per
// friend, the boosters, the map level and the level progress. Stopping detaches them all at
// once, so the reset of the local progress that follows a disconnect never reaches the cloud,
// but first sends what is pending (pushes on their way, and pushes that failed for want of a
// connection) with the values held now, waiting for the answers for a bounded time.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Game/Model/Database/BoosterSync.h"
#include "Game/Model/Database/FriendSync.h"
#include "Game/Model/Database/LevelProgressSync.h"
#include "Game/Model/Database/MapSync.h"

namespace Tavorin::Tessaro::Game::Model::Database {

class SocialSyncs final {
public:
    static constexpr std::chrono::seconds STOP_TIMEOUT{10};

    SocialSyncs(Shared::Model::Database::SyncDatabase& syncDatabase,
                Shared::Model::Database::RealtimeDatabase& database,
                Shared::Model::SocialNetworks::SocialNetwork& socialNetwork, Map::Model::MapModel& map);
    ~SocialSyncs();
    SocialSyncs(const SocialSyncs&) = delete;
    SocialSyncs& operator=(const SocialSyncs&) = delete;

    bool running() const { return running_ != nullptr; }
    // Still sending what was pending when the last Stop came.
    bool stopping() const { return stopping_ != nullptr; }

    // Creates and subscribes one friend sync per id, then the booster, map and level-progress
    // syncs. Does nothing while running. A stop still waiting is finished first.
    void Start(const std::vector<std::string>& friendIds);
    // Detaches every sync at once, sends what is pending, and calls `stopped` once: when every
    // pending push has answered, after `timeout`, or at once when nothing is pending (also when
    // nothing runs). The ids the syncs build their locations from must still be set.
    void Stop(std::function<void()> stopped, std::chrono::milliseconds timeout = STOP_TIMEOUT);
    // Detaches every sync and drops what is pending: for a link that turned out to belong to
    // another account.
    void StopWithoutSending();

    BoosterSync* boosterSync() const;
    MapSync* mapSync() const;
    LevelProgressSync* levelProgressSync() const;
    std::size_t friendSyncCount() const;

private:
    struct Syncs;
    struct Stopping;

    void FinishStopping();
    // Detaches every sync and lets the syncs go on the next frame: an answer of one of them may
    // be on the stack of the call that brought us here.
    static void Retire(std::unique_ptr<Syncs> syncs);
    static void Detach(Syncs& syncs);

    Shared::Model::Database::SyncDatabase& syncDatabase_;
    Shared::Model::Database::RealtimeDatabase& database_;
    Shared::Model::SocialNetworks::SocialNetwork& socialNetwork_;
    Map::Model::MapModel& map_;
    std::unique_ptr<Syncs> running_;
    std::shared_ptr<Stopping> stopping_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Tavorin::Tessaro::Game::Model::Database
