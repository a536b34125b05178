#include "Shared/Model/Database/DatabaseReference.h"

#include <string_view>

#include "Engine/Services/Services.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Shared::Model::Database {

namespace {

const Log& log() { return Log::Of<DatabaseReference>(); }

constexpr std::string_view FORBIDDEN_KEY_CHARACTERS = ".#$[]/";

}  // namespace

bool DatabaseReference::IsValidKey(const std::string& key) {
    return !key.empty() && key.find_first_of(FORBIDDEN_KEY_CHARACTERS) == std::string::npos;
}

DatabaseReference DatabaseReference::Child(const std::string& key) const {
    DatabaseReference child = *this;
    if (!child.fault_ && !IsValidKey(key)) {
        child.fault_ = "key \"" + key + "\" under \"" + path() + "\" is empty or holds one of " +
                       std::string(FORBIDDEN_KEY_CHARACTERS);
    }
    child.keys_.push_back(key);
    return child;
}

const std::string& DatabaseReference::key() const {
    static const std::string root;
    return keys_.empty() ? root : keys_.back();
}

std::string DatabaseReference::path() const {
    std::string joined;
    for (const auto& key : keys_) {
        if (!joined.empty()) joined += '/';
        joined += key;
    }
    return joined;
}

DatabaseError DatabaseReference::Refuse(const std::string& operation) const {
    const std::string message = "Refused " + operation + ": " + *fault_;
    log().Error(message);
    return DatabaseError{message};
}

void DatabaseReference::Get(RealtimeDatabase::ReadCallback callback) const {
    if (!valid()) {
        Engine::Services::Dispatcher().Post([error = Refuse("read"), key = key(), callback = std::move(callback)] {
            if (callback) callback(error, DataSnapshot{key, nullptr});
        });
        return;
    }
    database_->Get(path(), std::move(callback));
}

void DatabaseReference::Set(nlohmann::json value, RealtimeDatabase::WriteCallback callback) const {
    if (!valid()) {
        Engine::Services::Dispatcher().Post([error = Refuse("write"), callback = std::move(callback)] {
            if (callback) callback(error);
        });
        return;
    }
    database_->Set(path(), std::move(value), std::move(callback));
}

void DatabaseReference::RunTransaction(RealtimeDatabase::TransactionHandler handler,
                                       RealtimeDatabase::TransactionCallback callback) const {
    if (!valid()) {
        Engine::Services::Dispatcher().Post([error = Refuse("transaction"), key = key(), callback = std::move(callback)] {
            if (callback) callback(error, false, DataSnapshot{key, nullptr});
        });
        return;
    }
    database_->RunTransaction(path(), std::move(handler), std::move(callback));
}

RealtimeDatabase::ListenerId DatabaseReference::AddListener(ListenerKind kind,
                                                            RealtimeDatabase::Listener listener) const {
    if (!valid()) {
        Engine::Services::Dispatcher().Post([error = Refuse("listener"), listener = std::move(listener)] {
            if (listener) listener(DatabaseEvent{error, std::nullopt});
        });
        return 0;
    }
    return database_->AddListener(path(), kind, std::move(listener));
}

void DatabaseReference::RemoveListener(RealtimeDatabase::ListenerId id) const {
    if (id != 0 && !lifetime_.expired()) database_->RemoveListener(id);
}

}  // namespace Tavorin::Tessaro::Shared::Model::Database
