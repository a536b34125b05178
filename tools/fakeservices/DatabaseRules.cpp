/*
 * Decides whether a request may read or write a path of the database. The JSON rules are turned
 * into a tree of Levels once, in the constructor, so malformed rules fail there and not during a
 * check. Each check splits the path into keys and walks down the tree, with a RulesContext that
 * carries the data at the current level and the $ variables bound so far. Allows looks for one
 * condition that grants access, while Valid looks for one that fails; a write needs the consent of
 * both.
 */
#include "DatabaseRules.h"

#include <fstream>
#include <stdexcept>
#include <vector>

namespace Tavorin::Tessaro::Tools::FakeServices {

// One location in the rules. An absent condition differs from one that is false only for validate,
// where absence means there is nothing to check. The type is complete only in this file, which is
// why the special members are defined below.
struct DatabaseRules::Level {
    std::optional<RulesExpression> read;
    std::optional<RulesExpression> write;
    std::optional<RulesExpression> validate;
    std::map<std::string, std::unique_ptr<Level>> children;
    std::string variable;  // "$name" of the child that matches any key, or empty
    std::unique_ptr<Level> anyChild;
};

namespace {

using Level = DatabaseRules::Level;

// Turns a plain true or false into an expression as well, so that the checks deal with a single
// kind of condition.
std::optional<RulesExpression> Condition(const nlohmann::json& value, const std::string& where) {
    if (value.is_boolean()) return RulesExpression(value.get<bool>() ? "true" : "false");
    if (value.is_string()) return RulesExpression(value.get<std::string>());
    throw std::invalid_argument("rule at " + where + " is neither a boolean nor a condition");
}

// Builds the level and everything below it by recursion. The second argument is the path so far,
// such as /users/$uid, and serves the error messages.
std::unique_ptr<Level> ReadLevel(const nlohmann::json& node, const std::string& where) {
    if (!node.is_object()) throw std::invalid_argument("rules at " + where + " are not an object");
    auto level = std::make_unique<Level>();
    for (const auto& [key, value] : node.items()) {
        const std::string at = where + "/" + key;
        if (key == ".read") {
            level->read = Condition(value, at);
        } else if (key == ".write") {
            level->write = Condition(value, at);
        } else if (key == ".validate") {
            level->validate = Condition(value, at);
        } else if (key == ".indexOn") {
            continue;  // for queries, which the game makes none of
        } else if (key.starts_with(".")) {
            // Without this a misspelt rule such as ".raed" would pass as a data key and its
            // condition would never be applied.
            throw std::invalid_argument("unknown rule " + at);
        } else if (key.starts_with("$")) {
            // With two of them it would be undecided which one matches a key.
            if (level->anyChild) throw std::invalid_argument("two $ children at " + where);
            level->variable = key;
            level->anyChild = ReadLevel(value, at);
        } else {
            // A child must itself be an object: {"name": true} is refused by the recursive call.
            level->children.emplace(key, ReadLevel(value, at));
        }
    }
    return level;
}

// Drops empty parts, so "/a//b/" gives a and b, while "" and "/" give no keys and mean the root.
std::vector<std::string> Keys(const std::string& path) {
    std::vector<std::string> keys;
    std::size_t start = 0;
    while (start <= path.size()) {
        const auto end = path.find('/', start);
        const auto stop = end == std::string::npos ? path.size() : end;
        if (stop > start) keys.push_back(path.substr(start, stop - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return keys;
}

// Returns a copy of the value after the first `depth` keys, or null where the path leaves the
// data. An empty object counts as null too, as the database keeps no empty locations. The depth
// must not exceed the number of keys.
nlohmann::json At(const nlohmann::json& tree, const std::vector<std::string>& keys, std::size_t depth) {
    const nlohmann::json* node = &tree;
    for (std::size_t i = 0; i < depth; ++i) {
        if (!node->is_object() || !node->contains(keys[i])) return nullptr;
        node = &(*node)[keys[i]];
    }
    return node->is_object() && node->empty() ? nlohmann::json(nullptr) : *node;
}

// The child level a key leads to, binding its $ variable; null when the rules name none.
const Level* ChildLevel(const Level& level, const std::string& key, RulesContext& context) {
    // A child with the exact name wins, and the $ child is then not consulted, even if the named
    // one has no conditions.
    if (const auto found = level.children.find(key); found != level.children.end()) return found->second.get();
    if (!level.anyChild) return nullptr;
    context.variables[level.variable] = key;
    return level.anyChild.get();
}

// Every .validate below `level` that new data reaches holds.
bool ValidBelow(const Level& level, const nlohmann::json& before, const nlohmann::json& after, RulesContext context) {
    // Deleted data is null and skips the condition, so a validate rule can't prevent a deletion.
    if (level.validate && !after.is_null()) {
        context.data = before;
        context.newData = after;
        if (!level.validate->Allows(context)) return false;
    }
    if (!after.is_object()) return true;
    for (const auto& [key, child] : after.items()) {
        // Every child gets its own copy of the context, so a $ variable bound for one key doesn't
        // carry over to its siblings.
        RulesContext inner = context;
        const Level* next = ChildLevel(level, key, inner);
        // Data the rules don't mention has nothing to fail and passes.
        if (!next) continue;
        const nlohmann::json old = before.is_object() && before.contains(key) ? before[key] : nlohmann::json(nullptr);
        if (!ValidBelow(*next, old, child, inner)) return false;
    }
    return true;
}

}  // namespace

DatabaseRules::DatabaseRules(const nlohmann::json& document) {
    if (!document.is_object() || !document.contains("rules"))
        throw std::invalid_argument("database rules need a \"rules\" object");
    root_ = ReadLevel(document["rules"], "");
}

DatabaseRules DatabaseRules::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::invalid_argument("cannot read database rules " + file.string());
    // With exceptions switched off, bad JSON comes back as a discarded value, which the next line
    // turns into an error that names the file.
    const auto document = nlohmann::json::parse(in, nullptr, false, true);  // rules files may hold comments
    if (document.is_discarded()) throw std::invalid_argument("database rules " + file.string() + " are no JSON");
    return DatabaseRules(document);
}

// Both grants sit at the root, so they cover every path, and with no validate condition no write
// can fail afterwards.
DatabaseRules DatabaseRules::AllowAll() { return DatabaseRules(nlohmann::json{{"rules", {{".read", true}, {".write", true}}}}); }

// Defaulted here and not in the header, because destroying the unique_ptr needs the complete
// Level.
DatabaseRules::~DatabaseRules() = default;
DatabaseRules::DatabaseRules(DatabaseRules&&) noexcept = default;
DatabaseRules& DatabaseRules::operator=(DatabaseRules&&) noexcept = default;

bool DatabaseRules::CanRead(const std::string& path, const nlohmann::json& auth, const nlohmann::json& tree) const {
    // A read changes nothing, so the same tree stands for the data before and after.
    return Allows(path, auth, tree, tree, false);
}

bool DatabaseRules::CanWrite(const std::string& path, const nlohmann::json& auth, const nlohmann::json& before,
                             const nlohmann::json& after) const {
    return Allows(path, auth, before, after, true) && Valid(path, auth, before, after);
}

bool DatabaseRules::Valid(const std::string& path, const nlohmann::json& auth, const nlohmann::json& before,
                          const nlohmann::json& after) const {
    // The locations above the written one hold new data too: their checks run, then every
    // check the written value reaches.
    const auto keys = Keys(path);
    RulesContext context{auth, nullptr, nullptr, {}};
    const Level* level = root_.get();
    for (std::size_t depth = 0; level; ++depth) {
        // At the written location the walk along the path ends and ValidBelow takes over, starting
        // with this level's own condition. A write to /users/ann/score checks the root, users and
        // ann in this loop, then score and what lies under it.
        if (depth == keys.size()) return ValidBelow(*level, At(before, keys, depth), At(after, keys, depth), context);
        if (level->validate) {
            context.data = At(before, keys, depth);
            context.newData = At(after, keys, depth);
            if (!context.newData.is_null() && !level->validate->Allows(context)) return false;
        }
        // There is still a key to follow, as the loop has returned once depth reached their
        // number. A null level ends the loop, and the write passes because no further conditions
        // apply.
        level = ChildLevel(*level, keys[depth], context);
    }
    return true;
}

bool DatabaseRules::Allows(const std::string& path, const nlohmann::json& auth, const nlohmann::json& before,
                           const nlohmann::json& after, bool write) const {
    const auto keys = Keys(path);
    RulesContext context{auth, nullptr, nullptr, {}};
    const Level* level = root_.get();
    for (std::size_t depth = 0; level; ++depth) {
        const auto& condition = write ? level->write : level->read;
        if (condition) {
            context.data = At(before, keys, depth);
            context.newData = At(after, keys, depth);
            // A condition that is false doesn't refuse yet; the walk goes on, and a deeper level
            // may still allow. With false at /users and true at /users/$uid, /users/ann is allowed
            // and /users is not.
            if (condition->Allows(context)) return true;
        }
        // The level of the path itself has been checked by now, and keys[depth] would lie past the
        // end.
        if (depth == keys.size()) break;
        const auto& key = keys[depth];
        if (const auto found = level->children.find(key); found != level->children.end()) {
            level = found->second.get();
        } else if (level->anyChild) {
            context.variables[level->variable] = key;
            level = level->anyChild.get();
        } else {
            level = nullptr;
        }
    }
    return false;
}

}  // namespace Tavorin::Tessaro::Tools::FakeServices
