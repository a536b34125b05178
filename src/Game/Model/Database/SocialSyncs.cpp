/*
 * Creates, detaches and winds down the group of syncs as one. running_ holds the live group; Stop
 * moves it into stopping_, detaches it and flushes its pushes. FinishStopping ends that wait when
 * the last flush has answered, when the timeout fires, or when another start or stop call comes
 * first. Retire then leaves the destruction of the group to a task on the dispatcher.
 */
#include "Game/Model/Database/SocialSyncs.h"

#include "Engine/Services/Services.h"
#include "Shared/Model/DelayedWorker.h"

namespace Tavorin::Tessaro::Game::Model::Database {

using Shared::Model::DelayedWorker;

struct SocialSyncs::Syncs {
    std::vector<std::unique_ptr<FriendSync>> friendSyncs;
    std::unique_ptr<BoosterSync> boosterSync;
    std::unique_ptr<MapSync> mapSync;
    std::unique_ptr<LevelProgressSync> levelProgressSync;
};

// A stop waiting for its pushes: keeps the syncs alive until then, so their answers are heard.
struct SocialSyncs::Stopping {
    std::unique_ptr<Syncs> syncs;
    std::function<void()> stopped;
    int waiting = 0;
    DelayedWorker::JobId timeoutJob = 0;
};

// Runs twice on syncs that went through Stop: there first, then again from Retire. The counts keep
// the second pass from unsubscribing the booster and level-progress syncs again.
void SocialSyncs::Detach(Syncs& syncs) {
    if (syncs.levelProgressSync->subscriptionCount() > 0) syncs.levelProgressSync->Unsubscribe();
    syncs.mapSync->Unsubscribe();
    if (syncs.boosterSync->subscriptionCount() > 0) syncs.boosterSync->Unsubscribe();
    for (auto& friendSync : syncs.friendSyncs) friendSync->Unsubscribe();
}

SocialSyncs::SocialSyncs(Shared::Model::Database::SyncDatabase& syncDatabase,
                         Shared::Model::Database::RealtimeDatabase& database,
                         Shared::Model::SocialNetworks::SocialNetwork& socialNetwork, Map::Model::MapModel& map)
    : syncDatabase_(syncDatabase), database_(database), socialNetwork_(socialNetwork), map_(map) {}

SocialSyncs::~SocialSyncs() {
    // A stop still waiting here is dropped without calling its callback.
    if (stopping_ && stopping_->timeoutJob) DelayedWorker::SharedTimeouts().Cancel(stopping_->timeoutJob);
}

void SocialSyncs::Start(const std::vector<std::string>& friendIds) {
    if (running_) return;
    if (stopping_) FinishStopping();
    auto syncs = std::make_unique<Syncs>();
    for (const auto& friendId : friendIds) {
        syncs->friendSyncs.push_back(std::make_unique<FriendSync>(database_, socialNetwork_, friendId));
        syncs->friendSyncs.back()->Subscribe();
    }
    syncs->boosterSync = std::make_unique<BoosterSync>(syncDatabase_, database_);
    syncs->boosterSync->Subscribe();
    syncs->mapSync = std::make_unique<MapSync>(syncDatabase_, database_, map_);
    syncs->mapSync->Subscribe();
    syncs->levelProgressSync = std::make_unique<LevelProgressSync>(syncDatabase_, database_);
    syncs->levelProgressSync->Subscribe();
    // Set last, so the accessors answer null while the syncs are still subscribing.
    running_ = std::move(syncs);
}

void SocialSyncs::Stop(std::function<void()> stopped, std::chrono::milliseconds timeout) {
    if (stopping_) FinishStopping();
    if (!running_) {
        if (stopped) stopped();
        return;
    }
    auto stopping = std::make_shared<Stopping>();
    stopping->syncs = std::move(running_);
    auto& syncs = *stopping->syncs;
    Detach(syncs);

    stopping->stopped = std::move(stopped);
    // One for each flush below, and set before them because a flush may answer inside the call.
    stopping->waiting = 3;
    stopping_ = stopping;
    const std::weak_ptr<Stopping> weak = stopping;
    const auto settled = [this, weak] {
        // An answer that comes after its stop was finished finds the handle empty or stopping_
        // changed, and counts for nothing.
        const auto current = weak.lock();
        if (current && current == stopping_ && --current->waiting == 0) FinishStopping();
    };
    syncs.boosterSync->FlushPendingPushes(settled);
    syncs.mapSync->FlushPendingPushes(settled);
    syncs.levelProgressSync->FlushPendingPushes(settled);
    if (stopping_ != stopping) return;  // nothing was pending
    stopping->timeoutJob = DelayedWorker::SharedTimeouts().Schedule(timeout, [this, alive = std::weak_ptr<int>(alive_), weak] {
        // The job only posts; the checks are made when the posted task runs. By then the stop may
        // be finished or this object gone, so alive is tested before stopping_ is read.
        Engine::Services::Dispatcher().Post([this, alive, weak] {
            const auto current = weak.lock();
            if (alive.lock() && current && current == stopping_) FinishStopping();
        });
    });
}

void SocialSyncs::FinishStopping() {
    // Emptied before the callback, which comes last, so a callback that calls Start or Stop does
    // not meet this stop again.
    const auto stopping = std::move(stopping_);
    stopping_.reset();
    if (stopping->timeoutJob) DelayedWorker::SharedTimeouts().Cancel(stopping->timeoutJob);
    Retire(std::move(stopping->syncs));
    if (auto stopped = std::move(stopping->stopped)) stopped();
}

void SocialSyncs::StopWithoutSending() {
    if (stopping_) FinishStopping();
    Retire(std::move(running_));
}

void SocialSyncs::Retire(std::unique_ptr<Syncs> syncs) {
    if (!syncs) return;
    Detach(*syncs);
    // Detached syncs touch no database when they go; late answers find them gone and are dropped.
    Engine::Services::Dispatcher().Post([retired = std::shared_ptr<Syncs>(std::move(syncs))] {});
}

BoosterSync* SocialSyncs::boosterSync() const { return running_ ? running_->boosterSync.get() : nullptr; }
MapSync* SocialSyncs::mapSync() const { return running_ ? running_->mapSync.get() : nullptr; }
LevelProgressSync* SocialSyncs::levelProgressSync() const {
    return running_ ? running_->levelProgressSync.get() : nullptr;
}
std::size_t SocialSyncs::friendSyncCount() const { return running_ ? running_->friendSyncs.size() : 0; }

}  // namespace Tavorin::Tessaro::Game::Model::Database
