/*
 * Holds a location as a list of keys and hands each operation to the database under the joined
 * path, unless a bad key was met on the way down. A refused read, write, transaction or listener
 * is not passed on; its error is posted to the dispatcher instead. Refused listeners wait in one
 * store shared by all references until that post runs or they are taken off.
 */
#include "Shared/Model/Database/DatabaseReference.h"

#include <map>
#include <string_view>

#include "Engine/Services/Services.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Shared::Model::Database {

namespace {

const Log& log() { return Log::Of<DatabaseReference>(); }

constexpr std::string_view FORBIDDEN_KEY_CHARACTERS = ".#$[]/";

// A refused listener hears its error on the next frame. Its owner may go before that (a sync
// stopped in the same frame) and take it off by the id it was given: the call is dropped then,
// as it would reach an owner that is gone. The ids lie far above any database's own.
constexpr RealtimeDatabase::ListenerId FIRST_REFUSED_ID = RealtimeDatabase::ListenerId{1} << 62;

struct RefusedListeners {
    std::map<RealtimeDatabase::ListenerId, RealtimeDatabase::Listener> waiting;
    RealtimeDatabase::ListenerId next = FIRST_REFUSED_ID;
};

RefusedListeners& refused() {
    static RefusedListeners listeners;
    return listeners;
}

}  // namespace

// A dot is forbidden too, so a dotted stored key has to be split into one child per part before it
// gets here.
bool DatabaseReference::IsValidKey(const std::string& key) {
    return !key.empty() && key.find_first_of(FORBIDDEN_KEY_CHARACTERS) == std::string::npos;
}

// Returns a copy and leaves this reference as it was. The first bad key sets the fault and deeper
// children inherit it: an empty key under "facebookUsers" followed by "private" still reports the
// empty key.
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
    // Static, so the reference returned for the root outlives the call.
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

// Call only on a refused reference, as the fault is read without a check.
DatabaseError DatabaseReference::Refuse(const std::string& operation) const {
    const std::string message = "Refused " + operation + ": " + *fault_;
    log().Error(message);
    return DatabaseError{message};
}

void DatabaseReference::Get(RealtimeDatabase::ReadCallback callback) const {
    if (!valid()) {
        // The refusal is logged right here, while the capture is built; only the callback waits.
        // The lambda holds copies and not this object, so the reference may be gone by then.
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
        // The handler is dropped without being run; only the callback hears of the refusal.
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
        const auto id = refused().next++;
        refused().waiting.emplace(id, std::move(listener));
        // Captures the id and not the listener, so that taking the listener off in the meantime
        // leaves this post with nothing to call.
        Engine::Services::Dispatcher().Post([error = Refuse("listener"), id] {
            const auto found = refused().waiting.find(id);
            if (found == refused().waiting.end()) return;  // taken off meanwhile
            // Moved out and erased before the call, so a listener that takes itself off while it
            // runs does not destroy the function being executed.
            const RealtimeDatabase::Listener heard = std::move(found->second);
            refused().waiting.erase(found);
            if (heard) heard(DatabaseEvent{error, std::nullopt});
        });
        return id;
    }
    return database_->AddListener(path(), kind, std::move(listener));
}

void DatabaseReference::RemoveListener(RealtimeDatabase::ListenerId id) const {
    // The id alone decides where the listener is kept, so this works through any reference and
    // needs no living database.
    if (id >= FIRST_REFUSED_ID) {
        refused().waiting.erase(id);
        return;
    }
    // An id of 0 is ignored, and the lifetime is checked first because the raw pointer dangles
    // once the database is gone.
    if (id != 0 && !lifetime_.expired()) database_->RemoveListener(id);
}

}  // namespace Tavorin::Tessaro::Shared::Model::Database
