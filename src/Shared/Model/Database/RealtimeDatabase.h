#pragma once
// The seam to the cloud's realtime database: a tree of JSON values reached by path. Every
// operation answers exactly once, on the main thread (through the dispatcher), also on error;
// listeners hear of changes on the main thread until they are removed. Callers build
// locations through DatabaseReference, which refuses unsafe keys before they reach this seam.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "Engine/Core/Event.h"

namespace Tavorin::Tessaro::Shared::Model::Database {

class DatabaseReference;

struct DatabaseError {
    std::string message;
    // The request was cancelled before the server answered (the game ends, or its session goes):
    // nothing was refused, so it is no error of the game's.
    bool cancelled = false;
};

// A location's key and its value; a null value means the location holds nothing.
struct DataSnapshot {
    std::string key;
    nlohmann::json value;

    bool exists() const { return !value.is_null(); }
};

// What a listener hears: an error, or a snapshot (of the location for value listeners, of the
// child for child listeners, with its last value for a removal).
struct DatabaseEvent {
    std::optional<DatabaseError> error;
    std::optional<DataSnapshot> snapshot;
};

// What a transaction handler decides from the location's current value.
class TransactionResult {
public:
    static TransactionResult Abort() { return TransactionResult(true, nullptr); }
    static TransactionResult Success(nlohmann::json value) { return TransactionResult(false, std::move(value)); }

    bool aborted() const { return aborted_; }
    const nlohmann::json& value() const { return value_; }

private:
    TransactionResult(bool aborted, nlohmann::json value) : aborted_(aborted), value_(std::move(value)) {}

    bool aborted_;
    nlohmann::json value_;
};

enum class ListenerKind { ValueChanged, ChildAdded, ChildChanged, ChildRemoved };

class RealtimeDatabase {
public:
    using ReadCallback = std::function<void(const std::optional<DatabaseError>& error, const DataSnapshot& snapshot)>;
    using WriteCallback = std::function<void(const std::optional<DatabaseError>& error)>;
    // Only computes the value to write: it may run more than once for one transaction.
    using TransactionHandler = std::function<TransactionResult(const nlohmann::json& current)>;
    using TransactionCallback =
        std::function<void(const std::optional<DatabaseError>& error, bool committed, const DataSnapshot& snapshot)>;
    using Listener = std::function<void(const DatabaseEvent& event)>;
    using ListenerId = std::uint64_t;

    // A transaction whose location keeps changing under it gives up after this many runs.
    static constexpr int MAX_TRANSACTION_RUNS = 25;

    virtual ~RealtimeDatabase() = default;

    // The placeholder the server replaces with its own time in milliseconds since 1970.
    static nlohmann::json ServerTimestamp() { return {{".sv", "timestamp"}}; }
    static bool IsServerTimestamp(const nlohmann::json& value) { return value == ServerTimestamp(); }

    DatabaseReference Root();

    // Paths are checked keys joined by "/", "" for the root.
    virtual void Get(const std::string& path, ReadCallback callback) = 0;
    // A null value removes the location.
    virtual void Set(const std::string& path, nlohmann::json value, WriteCallback callback) = 0;
    virtual void RunTransaction(const std::string& path, TransactionHandler handler, TransactionCallback callback) = 0;
    // A new listener first hears the location as it is: its value, or every child as added.
    virtual ListenerId AddListener(const std::string& path, ListenerKind kind, Listener listener) = 0;
    // Events already on their way to a removed listener are dropped.
    virtual void RemoveListener(ListenerId id) = 0;

    // Raised on the main thread when the database answers again after operations failed for
    // want of a connection; the syncs then send the pushes that failed meanwhile.
    Engine::Event<>& OnReconnected() { return onReconnected_; }
    // Expires when the database goes: a sync kept for the whole run may outlive it, and its
    // listeners are then already gone with it.
    std::weak_ptr<const int> lifetime() const { return lifetime_; }

protected:
    void RaiseReconnected() const { onReconnected_.Invoke(); }

private:
    Engine::Event<> onReconnected_;
    std::shared_ptr<const int> lifetime_ = std::make_shared<const int>(0);
};

}  // namespace Tavorin::Tessaro::Shared::Model::Database
