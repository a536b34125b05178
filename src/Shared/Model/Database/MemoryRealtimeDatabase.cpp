/*
 * Keeps the whole database as one JSON tree and plays the cloud's part over it. Reads, sets and
 * transactions are posted to the dispatcher and look at the tree and the offline flag only when
 * their turn comes, not when they are called. Tree changes go through Write, which compares each
 * listener's location before and after and posts the resulting events one by one. Posted work is
 * skipped once the database has been destroyed.
 */
#include "Shared/Model/Database/MemoryRealtimeDatabase.h"

#include <exception>
#include <memory>

#include "Engine/Services/Services.h"
#include "Shared/Model/Database/DatabaseTree.h"

namespace Tavorin::Tessaro::Shared::Model::Database {

using DatabaseTree::LastKey;

nlohmann::json MemoryRealtimeDatabase::ValueAt(const std::string& path) const { return DatabaseTree::ValueAt(tree_, path); }

// Replaces the placeholder at any depth of nested objects, but does not look into arrays. The
// placeholder is itself an object, so it has to be recognised before the object branch.
nlohmann::json MemoryRealtimeDatabase::Resolve(nlohmann::json value) const {
    if (IsServerTimestamp(value)) return Engine::ToUnixMilliseconds(Engine::Services::Clock().UtcNow());
    if (value.is_object()) {
        for (auto& [key, child] : value.items()) child = Resolve(child);
    }
    return value;
}

void MemoryRealtimeDatabase::Write(const std::string& path, nlohmann::json value) {
    // The full copy makes every write cost as much as the tree is large, but lets listeners above,
    // at or below the written path all be compared in the same way.
    const nlohmann::json before = tree_;
    DatabaseTree::WriteAt(tree_, path, Resolve(std::move(value)));
    NotifyChanges(before);
}

void MemoryRealtimeDatabase::NotifyChanges(const nlohmann::json& before) {
    for (const auto& [id, registration] : listeners_) {
        // Both values are taken at the listener's own path. A write elsewhere compares equal there
        // and gives no events.
        const auto events = DatabaseTree::ListenerEvents(registration.kind, LastKey(registration.path),
                                                         DatabaseTree::ValueAt(before, registration.path),
                                                         ValueAt(registration.path));
        for (const auto& snapshot : events) Deliver(id, DatabaseEvent{std::nullopt, snapshot});
    }
}

void MemoryRealtimeDatabase::SetOffline(bool offline) {
    // Only the step from offline to online counts; calling with false while already online raises
    // nothing.
    const bool back = offline_ && !offline;
    offline_ = offline;
    if (back) Post([this] { RaiseReconnected(); });
}

void MemoryRealtimeDatabase::Post(std::function<void()> work) {
    // This object is the sole owner of alive_, so the weak pointer expires with it. Without that
    // test the posted work would use a dangling this.
    Engine::Services::Dispatcher().Post([alive = std::weak_ptr<int>(alive_), work = std::move(work)] {
        if (alive.lock()) work();
    });
}

void MemoryRealtimeDatabase::Deliver(ListenerId id, DatabaseEvent event) {
    Post([this, id, event = std::move(event)] {
        // Looked up by id when the event arrives, so a listener removed since the event was posted
        // hears nothing.
        const auto found = listeners_.find(id);
        if (found != listeners_.end()) found->second.listener(event);
    });
}

void MemoryRealtimeDatabase::Get(const std::string& path, ReadCallback callback) {
    Post([this, path, callback = std::move(callback)] {
        if (!callback) return;
        if (offline_) {
            // The error still comes with a snapshot of the right key and a null value.
            callback(DatabaseError{"The database is offline"}, DataSnapshot{LastKey(path), nullptr});
            return;
        }
        callback(std::nullopt, DataSnapshot{LastKey(path), ValueAt(path)});
    });
}

void MemoryRealtimeDatabase::Set(const std::string& path, nlohmann::json value, WriteCallback callback) {
    Post([this, path, value = std::move(value), callback = std::move(callback)] {
        if (offline_) {
            if (callback) callback(DatabaseError{"The database is offline"});
            return;
        }
        // The value is in the tree before the callback runs, so a callback that reads the tree
        // finds it; listeners hear of it through their own posted events.
        Write(path, value);
        ++writeCount_;
        if (callback) callback(std::nullopt);
    });
}

void MemoryRealtimeDatabase::RunTransaction(const std::string& path, TransactionHandler handler,
                                            TransactionCallback callback) {
    // All runs happen inside one posted piece of work. With two writes injected for the path, the
    // first two runs lose and the third commits: the handler ran three times and writeCount_ grew
    // by one.
    Post([this, path, handler = std::move(handler), callback = std::move(callback)] {
        // Reads the tree when it is called, so a commit answers with the stored value,
        // placeholders already replaced.
        const auto answer = [&](std::optional<DatabaseError> error, bool committed) {
            if (callback) callback(error, committed, DataSnapshot{LastKey(path), ValueAt(path)});
        };
        if (offline_) return answer(DatabaseError{"The database is offline"}, false);
        for (int run = 0; run < MAX_TRANSACTION_RUNS; ++run) {
            std::optional<TransactionResult> result;
            try {
                result = handler(ValueAt(path));
            } catch (const std::exception& e) {
                return answer(DatabaseError{std::string("Transaction handler failed: ") + e.what()}, false);
            }
            // An abort is answered before the injected writes are looked at, so they stay queued
            // for the next transaction.
            if (result->aborted()) return answer(std::nullopt, false);
            // Matched by the exact path text: a write injected at a parent or child path does not
            // conflict here.
            auto& pending = concurrentWrites_[path];
            if (!pending.empty()) {
                // Another client got there first: the handler sees its value on the next run.
                auto concurrent = std::move(pending.front());
                pending.pop_front();
                Write(path, std::move(concurrent));
                continue;
            }
            Write(path, result->value());
            ++writeCount_;
            return answer(std::nullopt, true);
        }
        answer(DatabaseError{"Transaction gave up after " + std::to_string(MAX_TRANSACTION_RUNS) +
                             " conflicting writes"},
               false);
    });
}

RealtimeDatabase::ListenerId MemoryRealtimeDatabase::AddListener(const std::string& path, ListenerKind kind,
                                                                 Listener listener) {
    // Ids count up from 1 and are not reused, so an event posted for a removed listener cannot
    // reach a later one.
    const auto id = ++nextListenerId_;
    listeners_.emplace(id, Registration{path, kind, std::move(listener)});
    // A new listener hears the location as it stands now.
    for (auto& snapshot : DatabaseTree::InitialEvents(kind, LastKey(path), ValueAt(path)))
        Deliver(id, DatabaseEvent{std::nullopt, std::move(snapshot)});
    return id;
}

void MemoryRealtimeDatabase::RemoveListener(ListenerId id) { listeners_.erase(id); }

// Goes straight to Write, so it works while this client is offline and does not add to
// writeCount_.
void MemoryRealtimeDatabase::WriteByOtherClient(const std::string& path, nlohmann::json value) {
    Write(path, std::move(value));
}

// The tree stays as it is until a transaction at this path has run its handler without aborting.
void MemoryRealtimeDatabase::InjectConcurrentWrite(const std::string& path, nlohmann::json value) {
    concurrentWrites_[path].push_back(std::move(value));
}

}  // namespace Tavorin::Tessaro::Shared::Model::Database
