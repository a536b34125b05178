#pragma once
// The realtime database kept in memory, for tests and for playing without a backend. It acts
// like the cloud one: answers and listener events reach the main thread through the
// dispatcher, empty objects and nulls do not exist in the tree, the server-time placeholder
// becomes the clock's milliseconds, and a transaction whose location another client changed
// between its handler and its commit runs its handler again (bounded). Tests script the other
// clients: writes by another device, conflicting writes injected into transactions, offline.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Shared/Model/Database/RealtimeDatabase.h"

namespace Tavorin::Tessaro::Shared::Model::Database {

class MemoryRealtimeDatabase : public RealtimeDatabase {
public:
    void Get(const std::string& path, ReadCallback callback) override;
    void Set(const std::string& path, nlohmann::json value, WriteCallback callback) override;
    void RunTransaction(const std::string& path, TransactionHandler handler, TransactionCallback callback) override;
    ListenerId AddListener(const std::string& path, ListenerKind kind, Listener listener) override;
    void RemoveListener(ListenerId id) override;

    const nlohmann::json& tree() const { return tree_; }
    nlohmann::json ValueAt(const std::string& path) const;
    // Another client writes at once; listeners hear it on the next frame.
    void WriteByOtherClient(const std::string& path, nlohmann::json value);
    // Another client writes `value` at `path` while the next transaction there has run its
    // handler but not committed yet. Several queued writes conflict with successive runs.
    void InjectConcurrentWrite(const std::string& path, nlohmann::json value);
    // Offline, every operation answers with an error and nothing is written. Coming back
    // online raises OnReconnected on the next frame.
    void SetOffline(bool offline);

    // Writes that reached the tree from this client (sets and committed transactions).
    int writeCount() const { return writeCount_; }
    std::size_t listenerCount() const { return listeners_.size(); }

private:
    struct Registration {
        std::string path;
        ListenerKind kind;
        Listener listener;
    };

    // Runs `work` on the main thread unless this database is gone by then.
    void Post(std::function<void()> work);
    void Write(const std::string& path, nlohmann::json value);
    void NotifyChanges(const nlohmann::json& before);
    void Deliver(ListenerId id, DatabaseEvent event);
    nlohmann::json Resolve(nlohmann::json value) const;

    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    nlohmann::json tree_ = nlohmann::json::object();
    std::map<ListenerId, Registration> listeners_;
    std::map<std::string, std::deque<nlohmann::json>> concurrentWrites_;
    ListenerId nextListenerId_ = 0;
    bool offline_ = false;
    int writeCount_ = 0;
};

}  // namespace Tavorin::Tessaro::Shared::Model::Database
