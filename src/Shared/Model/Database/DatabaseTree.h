#pragma once
// The realtime database's tree rules, shared by the in-memory database and the REST client's
// local copies of listened locations: paths are keys joined by "/", nulls and empty objects
// do not exist, and a listener's events follow from the location's value before and after.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Shared/Model/Database/RealtimeDatabase.h"

namespace Tavorin::Tessaro::Shared::Model::Database::DatabaseTree {

// Empty parts ("a//b", a leading or trailing "/") are skipped.
std::vector<std::string> SplitPath(const std::string& path);
// The last key of the path, "" for the root.
std::string LastKey(const std::string& path);
// The value at `path` below `tree`, null when nothing is there.
nlohmann::json ValueAt(const nlohmann::json& tree, const std::string& path);
// `value` without nulls and empty objects; null when nothing is left.
nlohmann::json Pruned(nlohmann::json value);
// Puts `value` (pruned) at `path` below `tree`, removing parents left empty. The root stays
// an object.
void WriteAt(nlohmann::json& tree, const std::string& path, nlohmann::json value);

// What a listener of `kind` hears when its location's value goes from `before` to `after`:
// for a value listener the new value under `key` (nothing when it did not change), for a
// child listener the children added, changed or removed (with their last value).
std::vector<DataSnapshot> ListenerEvents(ListenerKind kind, const std::string& key, const nlohmann::json& before,
                                         const nlohmann::json& after);
// What a new listener of `kind` hears first: the value, or every child as added.
std::vector<DataSnapshot> InitialEvents(ListenerKind kind, const std::string& key, const nlohmann::json& value);

}  // namespace Tavorin::Tessaro::Shared::Model::Database::DatabaseTree
