/*
 * Keeps one level number in step between the map and the cloud. Subscribe attaches the remote
 * listener, then the local level and reconnect events, and pushes once. Every push goes through
 * UpdateRemote, whose transaction reads the map only when it runs, and whose completion updates
 * the in-flight count and the failed flag. Retrying and flushing work from those two, while remote
 * values come in through OnValueChangedRemotely and are saved to the map only when they are
 * higher.
 */
#include "Game/Model/Database/MapSync.h"

#include <string>

#include "Game/Model/Database/RemoteValues.h"
#include "Shared/Model/Database/DatabaseLocations.h"
#include "Shared/Model/Database/SyncDatabase.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Game::Model::Database {

using Shared::Model::Database::DatabaseError;
using Shared::Model::Database::DatabaseEvent;
using Shared::Model::Database::DatabaseLocations;
using Shared::Model::Database::DatabaseReference;
using Shared::Model::Database::DataSnapshot;
using Shared::Model::Database::ListenerKind;
using Shared::Model::Database::TransactionResult;

namespace {

const Shared::Model::Log& log() { return Shared::Model::Log::Of<MapSync>(); }

}  // namespace

MapSync::MapSync(Shared::Model::Database::SyncDatabase& syncDatabase,
                 Shared::Model::Database::RealtimeDatabase& database, Map::Model::MapModel& map)
    : syncDatabase_(syncDatabase), database_(database), map_(map) {}

MapSync::~MapSync() { Unsubscribe(); }

DatabaseReference MapSync::Location() const {
    // The map's stored key of its current level, "Map.CurrentLevelNumber", as a path.
    return DatabaseLocations::PublicLocation(database_, syncDatabase_.facebookUid(),
                                             "Map." + std::string(Map::Model::MapModel::CURRENT_LEVEL_NUMBER_PREF));
}

void MapSync::Subscribe() {
    // A second call while subscribed does nothing, so neither the listener nor the first push is
    // doubled.
    if (reference_) return;
    reference_ = std::make_unique<DatabaseReference>(Location());
    valueId_ = reference_->AddListener(ListenerKind::ValueChanged,
                                       [this](const DatabaseEvent& event) { OnValueChangedRemotely(event); });
    levelChanged_ = map_.OnCurrentLevelNumberChanged().Subscribe([this] { UpdateRemote(); });
    reconnected_ = database_.OnReconnected().Subscribe([this] { RetryFailedPush(); });
    UpdateRemote();
}

// May be called repeatedly, as the destructor does after an earlier stop. Pushes already on their
// way are not cancelled, and while the object lives they still settle their waiters.
void MapSync::Unsubscribe() {
    levelChanged_.Reset();
    reconnected_.Reset();
    if (!reference_) return;
    reference_->RemoveListener(valueId_);
    reference_.reset();
}

void MapSync::UpdateRemote() {
    const auto location = Location();
    // Only a failure at a valid location is kept for a retry. This is judged by the location this
    // push used, not by what Location would give when the answer comes.
    const bool keepOnFailure = location.valid();
    std::weak_ptr<int> alive = alive_;
    auto* map = &map_;
    // Counted before the transaction starts, so that even an answer given inside the call finds
    // its push counted.
    ++pushesInFlight_;
    location.RunTransaction(
        // Reads the map when it runs; the map lives for the process, so it may run after the
        // sync is gone (a push sent while stopping).
        [map](const nlohmann::json& current) {
            const int local = map->currentLevelNumberUncapped();
            if (!current.is_null()) {
                const auto stored = RemoteValues::ToInt(current);
                if (!stored) {
                    log().Error("MapSync UpdateData stored value is no integer: " + current.dump());
                    return TransactionResult::Abort();
                }
                // A local 12 against a stored 15 aborts and leaves 15; equal numbers pass and
                // write the same value again.
                if (local < *stored) {
                    log().Debug("MapSync UpdateData stored value greater than local value!");
                    return TransactionResult::Abort();
                }
            }
            return TransactionResult::Success(local);
        },
        [this, alive, keepOnFailure](const std::optional<DatabaseError>& error, bool /*committed*/,
                                     const DataSnapshot& snapshot) {
            // The shared alive_ goes away with the sync, so a failed lock means that no member may
            // be touched any more.
            if (!alive.lock()) return;
            --pushesInFlight_;
            if (error) {
                if (error->cancelled)
                    log().Debug("MapSync UpdateData cancelled: " + error->message);
                else
                    log().Error("MapSync UpdateData failed: " + error->message);
                if (keepOnFailure) pushFailed_ = true;
            } else {
                // Success also clears the mark of an earlier failure, since each push sends the
                // level current when it runs. An abort reported without an error counts as success
                // here, because the committed flag is not looked at.
                pushFailed_ = false;
                log().Debug("MapSync UpdateData result " + snapshot.value.dump());
            }
            if (pushesInFlight_ > 0) return;
            // Moved out before the calls, so a waiter that flushes again adds to a fresh list and
            // not to the one being walked.
            auto waiters = std::move(settledWaiters_);
            settledWaiters_.clear();
            for (auto& waiter : waiters) waiter();
        });
}

void MapSync::RetryFailedPush() {
    if (!pushFailed_) return;
    // Cleared before the push, so that pendingPushCount counts the retry once, as in flight;
    // another failure sets it again.
    pushFailed_ = false;
    UpdateRemote();
}

void MapSync::FlushPendingPushes(std::function<void()> settled) {
    // The retry goes first so that its push is waited for as well. Settled means answered, not
    // stored: a push that fails again still releases the waiters.
    RetryFailedPush();
    if (pushesInFlight_ == 0) {
        settled();
        return;
    }
    settledWaiters_.push_back(std::move(settled));
}

void MapSync::OnValueChangedRemotely(const DatabaseEvent& event) {
    if (event.error) {
        log().Error(event.error->message);
        return;
    }
    if (!event.snapshot || !event.snapshot->exists()) {
        log().Debug("MapSync mapLevel doesn't exist - creating it");
        UpdateRemote();
        return;
    }
    const auto& value = event.snapshot->value;
    log().Debug("MapSync Firebase new value for mapLevel: " + value.dump());
    // The database answers again: a push that failed meanwhile goes now.
    RetryFailedPush();
    const auto level = RemoteValues::ToInt(value);
    if (!level) {
        log().Error("MapSync mapLevel is no integer: " + value.dump());
        return;
    }
    if (*level > MAX_REMOTE_LEVEL_NUMBER) {
        log().Error("Remote map level of " + std::to_string(*level) + " too high, not updating local value.");
        return;
    }
    // Equal values stop here, which ends the echo: with 10 here and 12 in the cloud the map is
    // saved as 12, the push writes 12, and a further event for 12 returns at this line.
    if (*level <= map_.currentLevelNumberUncapped()) return;
    map_.SetCurrentLevelNumberUncapped(*level);
    map_.SetPreviousLevelNumberUncapped(*level);
    // Raises the level-changed event, which pushes the same value and ends the exchange.
    map_.Save();
}

}  // namespace Tavorin::Tessaro::Game::Model::Database
