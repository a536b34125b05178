#pragma once
// Keeps one type of local record and its copies at one cloud location in step, both ways, by
// a merge rule per attribute. Remote changes are merged into the local record and saved; a
// local save (heard by the concrete sync) pushes the record through a transaction that writes
// only where the merge differs from the remote value. Both sides thus settle on the merged
// values. All of it runs on the main thread; transaction handlers only compute.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Core/Event.h"
#include "Engine/Core/TypeName.h"
#include "Engine/Services/Services.h"
#include "Shared/Model/Database/DatabaseReference.h"
#include "Shared/Model/Database/RecordSyncer.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Shared::Model::Database {

class SyncDatabase;

template <typename TRecord>
class SyncBase {
public:
    SyncBase(SyncDatabase& firebaseSyncDatabase, RealtimeDatabase& database)
        : firebaseSyncDatabase_(firebaseSyncDatabase), database_(database) {}
    virtual ~SyncBase() = default;
    SyncBase(const SyncBase&) = delete;
    SyncBase& operator=(const SyncBase&) = delete;

    int subscriptionCount() const { return subscriptionCount_; }

    // The first one attaches the remote and local listeners and pushes the local records.
    virtual void Subscribe() {
        if (subscriptionCount_ == 0) {
            reconnected_ = database_.OnReconnected().Subscribe([this] { RetryFailedPushes(); });
            SubscribeRemote();
            SubscribeLocal();
            UpdateAllRemote();
        }
        ++subscriptionCount_;
    }

    // The one that matches the first Subscribe detaches both sides.
    virtual void Unsubscribe() {
        if (subscriptionCount_ == 0) throw std::logic_error("Unsubscibe without Subscribe!");
        if (subscriptionCount_ == 1) {
            UnsubscribeRemote();
            UnsubscribeLocal();
            reconnected_.Reset();
        }
        --subscriptionCount_;
    }

    void UpdateAllRemote() {
        for (auto* record : FindAllRecordsForRemoteUpdate()) UpdateRemote(*record);
    }

    // Pushes one local record. The record must live as long as the process (as every model
    // does); the sync may go away before the transaction runs.
    // A push that fails (no connection) is kept and sent again when the database is back, or
    // when anything else reaches this sync from the database; a later push of the same record
    // replaces it. Pushes to a refused location are not kept: they can never succeed.
    void UpdateRemote(TRecord& record) {
        std::weak_ptr<int> alive = alive_;
        TRecord* target = &record;
        const auto reference = GetUserRecordReference(record);
        const bool keepOnFailure = reference.valid();
        const std::string key = record.storageId().value_or("");
        ++pushesInFlight_;
        reference.RunTransaction(
            [this, alive, target](const nlohmann::json& current) {
                if (!alive.lock()) return TransactionResult::Abort();
                try {
                    if (!current.is_null() && !current.is_object()) {
                        throw std::runtime_error("remote record is no dictionary: " + current.dump());
                    }
                    nlohmann::json attributes = current.is_null() ? nlohmann::json::object() : current;
                    if (!SyncRecord(*target, attributes)) return TransactionResult::Abort();
                    return TransactionResult::Success(std::move(attributes));
                } catch (const std::exception& e) {
                    log().Error(std::string("UpdateData failed: ") + e.what());
                    return TransactionResult::Abort();
                }
            },
            [this, alive, target, key, keepOnFailure](const std::optional<DatabaseError>& error, bool /*committed*/,
                                                      const DataSnapshot& snapshot) {
                if (!alive.lock()) return;
                --pushesInFlight_;
                if (error) {
                    // A push cut off as the game ends is pushed again on the next start.
                    if (error->cancelled)
                        log().Debug("UpdateData cancelled: " + error->message);
                    else
                        log().Error("UpdateData failed: " + error->message);
                    if (keepOnFailure) failedPushes_[key] = target;
                } else {
                    failedPushes_.erase(key);
                    Engine::Services::Log().Info(className() + " UpdateData result " + snapshot.value.dump());
                }
                if (pushesInFlight_ == 0) NotifyPushesSettled();
                if (!error) RetryFailedPushes();
            });
    }

    // Sends the failed pushes again.
    void RetryFailedPushes() {
        auto failed = std::move(failedPushes_);
        failedPushes_.clear();
        for (auto& [key, record] : failed) UpdateRemote(*record);
    }

    // Sends the failed pushes again and calls `settled` once no push of this sync is on its way
    // any more: at once when none is, else when the last one answers (failed or not). A sync
    // that goes away first never calls it; its owner bounds the wait.
    void FlushPendingPushes(std::function<void()> settled) {
        RetryFailedPushes();
        if (pushesInFlight_ == 0) {
            settled();
            return;
        }
        settledWaiters_.push_back(std::move(settled));
    }

    // Pushes on their way and failed ones waiting for the connection.
    int pendingPushCount() const { return pushesInFlight_ + static_cast<int>(failedPushes_.size()); }

    // Merges `attributes` (a dictionary) with the record; true when the two sides differed.
    bool SyncRecord(TRecord& record, nlohmann::json& attributes) {
        RecordSyncer recordSyncer(attributes);
        SyncAttributes(recordSyncer, attributes, record);
        return recordSyncer.Commit();
    }

    // Merges one remote record into the local one; `reason` names the remote event.
    void UpdateOnChangedRemotely(const std::string& key, nlohmann::json attributes, const std::string& reason) {
        if (attributes.is_null()) attributes = nlohmann::json::object();
        if (!attributes.is_object()) {
            log().Error(reason + ": remote record " + key + " is no dictionary");
            return;
        }
        TRecord* record = FindOrInitializeRecord(key);
        if (!record) {
            log().Warning("Cannot initialze " + Engine::ShortTypeName<TRecord>() + " record for " + key);
            return;
        }
        try {
            if (!SyncRecord(*record, attributes)) return;
            InitializeRecordFromAttributes(*record, attributes);
            record->Save();
        } catch (const std::exception& e) {
            log().Error(reason + " failed for " + key + ": " + e.what());
        }
    }

protected:
    SyncDatabase& firebaseSyncDatabase() const { return firebaseSyncDatabase_; }
    RealtimeDatabase& database() const { return database_; }
    std::string className() const { return Engine::ShortTypeName(typeid(*this)); }
    Log log() const { return Log(typeid(*this)); }

    virtual std::vector<TRecord*> FindAllRecordsForRemoteUpdate() = 0;
    // Null when the key names no possible record.
    virtual TRecord* FindOrInitializeRecord(const std::string& storageId) = 0;
    virtual void DeleteRecord(const std::string& storageId) = 0;
    // For a collection the parent of the records, for a single the record itself.
    virtual DatabaseReference GetUserRecordReference() = 0;
    virtual DatabaseReference GetUserRecordReference(TRecord& record) = 0;
    virtual void InitializeRecordFromAttributes(TRecord& record, const nlohmann::json& attributes) = 0;
    // Declares each attribute with its local value and default, and applies its merge rule.
    virtual void SyncAttributes(RecordSyncer& recordSyncer, const nlohmann::json& attributes, TRecord& record) = 0;

    virtual void SubscribeRemote() {}
    virtual void SubscribeLocal() {}
    virtual void UnsubscribeLocal() {}
    virtual void UnsubscribeRemote() {}

    // A database error reached a listener: logged, the listener stays attached.
    void LogListenerError(const std::string& listener, const DatabaseError& error) const {
        log().Error(listener + ": " + error.message);
    }

private:
    void NotifyPushesSettled() {
        auto waiters = std::move(settledWaiters_);
        settledWaiters_.clear();
        for (auto& waiter : waiters) waiter();
    }

    SyncDatabase& firebaseSyncDatabase_;
    RealtimeDatabase& database_;
    int subscriptionCount_ = 0;
    int pushesInFlight_ = 0;
    std::map<std::string, TRecord*> failedPushes_;
    std::vector<std::function<void()>> settledWaiters_;
    Engine::Subscription reconnected_;
    // Answers that arrive after the sync is gone find this expired.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Tavorin::Tessaro::Shared::Model::Database
