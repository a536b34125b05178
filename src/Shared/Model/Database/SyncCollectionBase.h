#pragma once
// A sync whose location holds many records keyed by storage id.
#include <string>

#include "Shared/Model/Database/SyncBase.h"

namespace Tavorin::Tessaro::Shared::Model::Database {

template <typename TRecord>
class SyncCollectionBase : public SyncBase<TRecord> {
public:
    using SyncBase<TRecord>::SyncBase;

    ~SyncCollectionBase() override { RemoveListeners(); }

    void OnChildAddedRemotely(const DatabaseEvent& event) { OnChildAddedOrChanged(event, "OnChildAddedRemotely"); }
    void OnChildChangedRemotely(const DatabaseEvent& event) { OnChildAddedOrChanged(event, "OnChildChangedRemotely"); }
    void OnChildRemovedRemotely(const DatabaseEvent& event) {
        if (event.error) return this->LogListenerError("OnChildRemovedRemotely", *event.error);
        if (event.snapshot) this->DeleteRecord(event.snapshot->key);
    }

protected:
    using SyncBase<TRecord>::GetUserRecordReference;
    // A record without a storage id gets a refused location, so nothing is written.
    DatabaseReference GetUserRecordReference(TRecord& record) override {
        return this->GetUserRecordReference().Child(record.storageId().value_or(""));
    }

    void SubscribeRemote() override {
        reference_ = this->GetUserRecordReference();
        addedId_ = reference_->AddListener(ListenerKind::ChildAdded,
                                           [this](const DatabaseEvent& event) { OnChildAddedRemotely(event); });
        changedId_ = reference_->AddListener(ListenerKind::ChildChanged,
                                             [this](const DatabaseEvent& event) { OnChildChangedRemotely(event); });
        removedId_ = reference_->AddListener(ListenerKind::ChildRemoved,
                                             [this](const DatabaseEvent& event) { OnChildRemovedRemotely(event); });
    }

    void UnsubscribeRemote() override { RemoveListeners(); }

private:
    void OnChildAddedOrChanged(const DatabaseEvent& event, const std::string& reason) {
        if (event.error) return this->LogListenerError(reason, *event.error);
        if (event.snapshot) this->UpdateOnChangedRemotely(event.snapshot->key, event.snapshot->value, reason);
        // The database answers again: what failed to go out meanwhile goes now.
        this->RetryFailedPushes();
    }

    // The listeners are taken off the location they were put on, even if the location the
    // sync would build now (from a changed user id) is another one.
    void RemoveListeners() {
        if (!reference_) return;
        for (auto id : {addedId_, changedId_, removedId_}) reference_->RemoveListener(id);
        reference_.reset();
    }

    std::optional<DatabaseReference> reference_;
    RealtimeDatabase::ListenerId addedId_ = 0;
    RealtimeDatabase::ListenerId changedId_ = 0;
    RealtimeDatabase::ListenerId removedId_ = 0;
};

}  // namespace Tavorin::Tessaro::Shared::Model::Database
