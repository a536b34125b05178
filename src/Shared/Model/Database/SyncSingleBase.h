#pragma once
// A sync whose location is one record.
#include <memory>
#include <string>

#include "Shared/Model/Database/SyncBase.h"

namespace Tavorin::Tessaro::Shared::Model::Database {

template <typename TRecord>
class SyncSingleBase : public SyncBase<TRecord> {
public:
    using SyncBase<TRecord>::SyncBase;

    ~SyncSingleBase() override { RemoveListener(); }

    void OnValueChangedRemotely(const DatabaseEvent& event) {
        if (event.error) return this->LogListenerError("OnValueChangedRemotely", *event.error);
        if (!event.snapshot) return;
        this->UpdateOnChangedRemotely(event.snapshot->key, event.snapshot->value, "OnValueChangedRemotely");
        // The database answers again: what failed to go out meanwhile goes now.
        this->RetryFailedPushes();
    }

protected:
    using SyncBase<TRecord>::GetUserRecordReference;
    DatabaseReference GetUserRecordReference(TRecord& /*record*/) override { return this->GetUserRecordReference(); }

    void SubscribeRemote() override {
        reference_ = std::make_unique<DatabaseReference>(this->GetUserRecordReference());
        valueId_ = reference_->AddListener(ListenerKind::ValueChanged,
                                           [this](const DatabaseEvent& event) { OnValueChangedRemotely(event); });
    }

    void UnsubscribeRemote() override { RemoveListener(); }

private:
    void RemoveListener() {
        if (!reference_) return;
        reference_->RemoveListener(valueId_);
        reference_.reset();
    }

    // Held by pointer: g++ 12 at -O2 reports the destructor of an optional reference as
    // reading an uninitialised string.
    std::unique_ptr<DatabaseReference> reference_;
    RealtimeDatabase::ListenerId valueId_ = 0;
};

}  // namespace Tavorin::Tessaro::Shared::Model::Database
