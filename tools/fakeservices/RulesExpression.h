#pragma once
// One condition of the database's security rules, such as
//     auth != null && auth.uid == $uid && !data.exists()
// read once and evaluated per request. It knows the part of the rules language the game's
// rules use: auth (the token's claims, null when not signed in), data and newData (the
// location before and after the write, with exists(), val(), child(), isString(), isNumber(),
// isBoolean() and hasChildren()), $ variables of the path, text, number, true, false and null
// literals, member and index access (a text's length), == != === !== < <= > >= ! && || and
// parentheses. A condition that is not a boolean, or fails to evaluate,
// refuses.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace Tavorin::Tessaro::Tools::FakeServices {

struct RulesContext {
    nlohmann::json auth;     // the token's claims, or null
    nlohmann::json data;     // the location's value now, null when empty
    nlohmann::json newData;  // its value after the write (reads: as data)
    std::map<std::string, std::string> variables;  // "$uid" → the key at that level
};

class RulesSyntaxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RulesExpression {
public:
    // Throws RulesSyntaxError for text outside the known language.
    explicit RulesExpression(const std::string& text);
    ~RulesExpression();
    RulesExpression(RulesExpression&&) noexcept;
    RulesExpression& operator=(RulesExpression&&) noexcept;

    bool Allows(const RulesContext& context) const;
    const std::string& text() const { return text_; }

    struct Node;

private:
    std::string text_;
    std::unique_ptr<Node> root_;
};

}  // namespace Tavorin::Tessaro::Tools::FakeServices
