#pragma once
// The database's security rules as the server applies them: a tree shaped like the data,
// where a level may hold ".read" and ".write" conditions and one "$name" child that matches
// any key (binding $name). Access cascades: a condition that allows at a level allows
// everything below it, and nothing below can take it back. Without a matching condition on
// the way down, access is refused. A write must also pass every ".validate" condition of the
// locations its new data reaches, above and below; those do not cascade.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "RulesExpression.h"

namespace Tavorin::Tessaro::Tools::FakeServices {

class DatabaseRules {
public:
    // The document {"rules": {...}}; throws std::invalid_argument or RulesSyntaxError when
    // it is not one the server would take.
    explicit DatabaseRules(const nlohmann::json& document);
    static DatabaseRules Load(const std::filesystem::path& file);
    // Everything allowed, for fakes that test no rules.
    static DatabaseRules AllowAll();

    ~DatabaseRules();
    DatabaseRules(DatabaseRules&&) noexcept;
    DatabaseRules& operator=(DatabaseRules&&) noexcept;

    // `tree` is the whole database; `auth` the claims of the request's token, or null.
    bool CanRead(const std::string& path, const nlohmann::json& auth, const nlohmann::json& tree) const;
    // `after` is the whole database as the write would leave it.
    bool CanWrite(const std::string& path, const nlohmann::json& auth, const nlohmann::json& before,
                  const nlohmann::json& after) const;

    struct Level;

private:
    DatabaseRules() = default;
    bool Allows(const std::string& path, const nlohmann::json& auth, const nlohmann::json& before,
                const nlohmann::json& after, bool write) const;
    // Every ".validate" the write's new data meets holds (null data meets none).
    bool Valid(const std::string& path, const nlohmann::json& auth, const nlohmann::json& before,
               const nlohmann::json& after) const;

    std::unique_ptr<Level> root_;
};

}  // namespace Tavorin::Tessaro::Tools::FakeServices
