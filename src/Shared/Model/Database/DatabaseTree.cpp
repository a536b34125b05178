/*
 * Pure functions over a JSON tree: they split a slash-joined path, read or write the value it
 * names, and work out which snapshots a listener is owed. A write prunes the new value first, then
 * walks down to its place and, on the way back up, erases parents it left empty, so an emptied
 * location reads the same as one that was never written. The event functions compare whole values
 * before and after a change and keep no state between calls.
 */
#include "Shared/Model/Database/DatabaseTree.h"

namespace Tavorin::Tessaro::Shared::Model::Database::DatabaseTree {

namespace {

// Goes down one key per level and tidies up on the way back. Writing null at "a/b" in
// {"a":{"b":1}} nulls b, erases it from a, then finds a empty and erases that too, leaving {}.
void WriteIn(nlohmann::json& node, const std::vector<std::string>& keys, std::size_t depth, nlohmann::json value) {
    if (depth == keys.size()) {
        node = std::move(value);
        return;
    }
    if (!node.is_object()) {
        // Removing something below a scalar must change nothing. Without this return the scalar
        // would turn into an empty object and the caller would erase it.
        if (value.is_null()) return;
        node = nlohmann::json::object();
    }
    // A missing key is created here as null; if the recursion writes nothing into it, the check
    // after the call erases it again.
    auto& child = node[keys[depth]];
    WriteIn(child, keys, depth + 1, std::move(value));
    if (child.is_null() || (child.is_object() && child.empty())) node.erase(keys[depth]);
}

}  // namespace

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

nlohmann::json ValueAt(const nlohmann::json& tree, const std::string& path) {
    const nlohmann::json* node = &tree;
    for (const auto& key : SplitPath(path)) {
        if (!node->is_object()) return nullptr;
        const auto found = node->find(key);
        if (found == node->end()) return nullptr;
        node = &*found;
    }
    return *node;
}

nlohmann::json Pruned(nlohmann::json value) {
    // Arrays and scalars pass through untouched, so a null inside an array stays.
    if (!value.is_object()) return value;
    // Each child is moved down, never copied: a copy at every level would make a deep value
    // cost its depth times its size.
    for (auto it = value.begin(); it != value.end();) {
        *it = Pruned(std::move(*it));
        if (it->is_null()) {
            // erase already gives the next element, so only the other branch steps forward.
            it = value.erase(it);
        } else {
            ++it;
        }
    }
    // An object that lost its last child turns null, which makes its own parent drop it:
    // {"a":{"b":null}} ends as null.
    return value.empty() ? nlohmann::json(nullptr) : std::move(value);
}

void WriteAt(nlohmann::json& tree, const std::string& path, nlohmann::json value) {
    WriteIn(tree, SplitPath(path), 0, Pruned(std::move(value)));
    // Writing null at the root leaves null, since no parent is there to erase it.
    if (tree.is_null()) tree = nlohmann::json::object();
}

std::vector<DataSnapshot> ListenerEvents(ListenerKind kind, const std::string& key, const nlohmann::json& before,
                                         const nlohmann::json& after) {
    std::vector<DataSnapshot> events;
    if (before == after) return events;
    if (kind == ListenerKind::ValueChanged) {
        events.push_back(DataSnapshot{key, after});
        return events;
    }
    // Stands in for a side that is a scalar or null and so has no children: going from 5 to
    // {"a":1} reports a as added.
    const auto empty = nlohmann::json::object();
    const auto& oldChildren = before.is_object() ? before : empty;
    const auto& newChildren = after.is_object() ? after : empty;
    if (kind == ListenerKind::ChildRemoved) {
        for (const auto& [childKey, child] : oldChildren.items()) {
            if (!newChildren.contains(childKey)) events.push_back(DataSnapshot{childKey, child});
        }
        return events;
    }
    for (const auto& [childKey, child] : newChildren.items()) {
        const auto old = oldChildren.find(childKey);
        const bool added = kind == ListenerKind::ChildAdded && old == oldChildren.end();
        const bool changed = kind == ListenerKind::ChildChanged && old != oldChildren.end() && *old != child;
        if (added || changed) events.push_back(DataSnapshot{childKey, child});
    }
    return events;
}

// Listeners for changed or removed children get nothing at first, while a value listener gets one
// event even when the value is null.
std::vector<DataSnapshot> InitialEvents(ListenerKind kind, const std::string& key, const nlohmann::json& value) {
    std::vector<DataSnapshot> events;
    if (kind == ListenerKind::ValueChanged) {
        events.push_back(DataSnapshot{key, value});
    } else if (kind == ListenerKind::ChildAdded && value.is_object()) {
        for (const auto& [childKey, child] : value.items()) events.push_back(DataSnapshot{childKey, child});
    }
    return events;
}

}  // namespace Tavorin::Tessaro::Shared::Model::Database::DatabaseTree
