#include "Shared/Model/Database/MemoryRealtimeDatabase.h"

#include <exception>
#include <memory>

#include "Engine/Services/Services.h"

namespace Tavorin::Tessaro::Shared::Model::Database {

namespace {

std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> keys;
    std::size_t start = 0;
    while (start < path.size()) {
        const auto end = path.find('/', start);
        const auto stop = end == std::string::npos ? path.size() : end;
        if (stop > start) keys.push_back(path.substr(start, stop - start));
        start = stop + 1;
    }
    return keys;
}

std::string LastKey(const std::string& path) {
    const auto keys = SplitPath(path);
    return keys.empty() ? std::string() : keys.back();
}

nlohmann::json ValueIn(const nlohmann::json& tree, const std::string& path) {
    const nlohmann::json* node = &tree;
    for (const auto& key : SplitPath(path)) {
        if (!node->is_object()) return nullptr;
        const auto found = node->find(key);
        if (found == node->end()) return nullptr;
        node = &*found;
    }
    return *node;
}

// The database keeps no nulls and no empty objects: both mean "nothing here".
nlohmann::json Pruned(nlohmann::json value) {
    if (!value.is_object()) return value;
    nlohmann::json kept = nlohmann::json::object();
    for (auto& [key, child] : value.items()) {
        auto prunedChild = Pruned(child);
        if (!prunedChild.is_null()) kept[key] = std::move(prunedChild);
    }
    return kept.empty() ? nlohmann::json(nullptr) : kept;
}

void WriteIn(nlohmann::json& node, const std::vector<std::string>& keys, std::size_t depth, nlohmann::json value) {
    if (depth == keys.size()) {
        node = std::move(value);
        return;
    }
    if (!node.is_object()) {
        if (value.is_null()) return;
        node = nlohmann::json::object();
    }
    auto& child = node[keys[depth]];
    WriteIn(child, keys, depth + 1, std::move(value));
    if (child.is_null() || (child.is_object() && child.empty())) node.erase(keys[depth]);
}

}  // namespace

nlohmann::json MemoryRealtimeDatabase::ValueAt(const std::string& path) const { return ValueIn(tree_, path); }

nlohmann::json MemoryRealtimeDatabase::Resolve(nlohmann::json value) const {
    if (IsServerTimestamp(value)) return Engine::ToUnixMilliseconds(Engine::Services::Clock().UtcNow());
    if (value.is_object()) {
        for (auto& [key, child] : value.items()) child = Resolve(child);
    }
    return value;
}

void MemoryRealtimeDatabase::Write(const std::string& path, nlohmann::json value) {
    const nlohmann::json before = tree_;
    WriteIn(tree_, SplitPath(path), 0, Pruned(Resolve(std::move(value))));
    if (tree_.is_null()) tree_ = nlohmann::json::object();
    NotifyChanges(before);
}

void MemoryRealtimeDatabase::NotifyChanges(const nlohmann::json& before) {
    for (const auto& [id, registration] : listeners_) {
        const auto oldValue = ValueIn(before, registration.path);
        const auto newValue = ValueIn(tree_, registration.path);
        if (oldValue == newValue) continue;
        if (registration.kind == ListenerKind::ValueChanged) {
            Deliver(id, DatabaseEvent{std::nullopt, DataSnapshot{LastKey(registration.path), newValue}});
            continue;
        }
        const auto empty = nlohmann::json::object();
        const auto& oldChildren = oldValue.is_object() ? oldValue : empty;
        const auto& newChildren = newValue.is_object() ? newValue : empty;
        if (registration.kind == ListenerKind::ChildRemoved) {
            for (const auto& [key, child] : oldChildren.items()) {
                if (!newChildren.contains(key)) Deliver(id, DatabaseEvent{std::nullopt, DataSnapshot{key, child}});
            }
            continue;
        }
        for (const auto& [key, child] : newChildren.items()) {
            const bool existed = oldChildren.contains(key);
            const bool added = registration.kind == ListenerKind::ChildAdded && !existed;
            const bool changed = registration.kind == ListenerKind::ChildChanged && existed && oldChildren[key] != child;
            if (added || changed) Deliver(id, DatabaseEvent{std::nullopt, DataSnapshot{key, child}});
        }
    }
}

void MemoryRealtimeDatabase::SetOffline(bool offline) {
    const bool back = offline_ && !offline;
    offline_ = offline;
    if (back) Post([this] { RaiseReconnected(); });
}

void MemoryRealtimeDatabase::Post(std::function<void()> work) {
    Engine::Services::Dispatcher().Post([alive = std::weak_ptr<int>(alive_), work = std::move(work)] {
        if (alive.lock()) work();
    });
}

void MemoryRealtimeDatabase::Deliver(ListenerId id, DatabaseEvent event) {
    Post([this, id, event = std::move(event)] {
        const auto found = listeners_.find(id);
        if (found != listeners_.end()) found->second.listener(event);
    });
}

void MemoryRealtimeDatabase::Get(const std::string& path, ReadCallback callback) {
    Post([this, path, callback = std::move(callback)] {
        if (!callback) return;
        if (offline_) {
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
        Write(path, value);
        ++writeCount_;
        if (callback) callback(std::nullopt);
    });
}

void MemoryRealtimeDatabase::RunTransaction(const std::string& path, TransactionHandler handler,
                                            TransactionCallback callback) {
    Post([this, path, handler = std::move(handler), callback = std::move(callback)] {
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
            if (result->aborted()) return answer(std::nullopt, false);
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
    const auto id = ++nextListenerId_;
    listeners_.emplace(id, Registration{path, kind, std::move(listener)});
    // A new listener hears the location as it stands now.
    const auto current = ValueAt(path);
    if (kind == ListenerKind::ValueChanged) {
        Deliver(id, DatabaseEvent{std::nullopt, DataSnapshot{LastKey(path), current}});
    } else if (kind == ListenerKind::ChildAdded && current.is_object()) {
        for (const auto& [key, child] : current.items()) Deliver(id, DatabaseEvent{std::nullopt, DataSnapshot{key, child}});
    }
    return id;
}

void MemoryRealtimeDatabase::RemoveListener(ListenerId id) { listeners_.erase(id); }

void MemoryRealtimeDatabase::WriteByOtherClient(const std::string& path, nlohmann::json value) {
    Write(path, std::move(value));
}

void MemoryRealtimeDatabase::InjectConcurrentWrite(const std::string& path, nlohmann::json value) {
    concurrentWrites_[path].push_back(std::move(value));
}

}  // namespace Tavorin::Tessaro::Shared::Model::Database
