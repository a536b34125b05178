/*
 * Compiles the text of one rule into a tree and evaluates that tree against a request's context.
 * Tokenise splits the whole text first, then Parser descends through one method per precedence
 * level and builds the nodes, and Evaluate walks them recursively without changing them. Values
 * carry a flag that separates tree locations from plain JSON, and most operators accept only one
 * of the two. Syntax errors leave the constructor as RulesSyntaxError, while an evaluation error
 * unwinds to Allows and becomes a refusal.
 */
#include "RulesExpression.h"

#include <cctype>
#include <cstdint>
#include <vector>

namespace Tavorin::Tessaro::Tools::FakeServices {

// Outside the unnamed namespace: RulesExpression::Node, which has external linkage, holds one,
// and a member of internal linkage there is a warning once this file is built in a unity batch.
enum class RulesNodeKind { Literal, Variable, Auth, Data, NewData, Member, Index, Call, Not, And, Or, Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

namespace {

using Kind = RulesNodeKind;

// A Variable keeps its leading $, and a Text has lost its quotes. The type must be checked along
// with the text, since the quoted text '(' and the symbol ( have the same characters.
struct Token {
    enum Type { Name, Variable, Text, Number, Symbol, End } type;
    std::string text;
};

// The list closes with an End token, which lets the parser look at the current token without
// checking bounds.
std::vector<Token> Tokenise(const std::string& source) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < source.size()) {
        const char c = source[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '$') {
            // A $ counts only as the first character, so a$b becomes the name a followed by the
            // variable $b.
            const std::size_t start = i++;
            while (i < source.size() && (std::isalnum(static_cast<unsigned char>(source[i])) || source[i] == '_')) ++i;
            tokens.push_back({c == '$' ? Token::Variable : Token::Name, source.substr(start, i - start)});
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            const std::size_t start = i;
            while (i < source.size() && (std::isdigit(static_cast<unsigned char>(source[i])) || source[i] == '.')) ++i;
            tokens.push_back({Token::Number, source.substr(start, i - start)});
        } else if (c == '\'' || c == '"') {
            // There are no escapes: the text runs to the next quote of the same kind, and the
            // other kind may stand inside it.
            const auto end = source.find(c, i + 1);
            if (end == std::string::npos) throw RulesSyntaxError("unterminated text in rule: " + source);
            tokens.push_back({Token::Text, source.substr(i + 1, end - i - 1)});
            i = end + 1;
        } else {
            // The first match wins, so longer symbols must come before their own prefixes. With <
            // ahead of <=, the text "<=" would give < and then fail on the unknown character =.
            static const char* const SYMBOLS[] = {"===", "!==", "==", "!=", "<=", ">=", "<", ">", "&&", "||", "!", "(", ")", "[", "]", ".", ",", "-"};
            bool matched = false;
            for (const char* symbol : SYMBOLS) {
                if (source.compare(i, std::char_traits<char>::length(symbol), symbol) == 0) {
                    tokens.push_back({Token::Symbol, symbol});
                    i += std::char_traits<char>::length(symbol);
                    matched = true;
                    break;
                }
            }
            if (!matched) throw RulesSyntaxError(std::string("unknown character '") + c + "' in rule: " + source);
        }
    }
    tokens.push_back({Token::End, ""});
    return tokens;
}

}  // namespace

// Children are owned by their parent and their order carries meaning: left operand before right,
// object before index, and for a Call the target first, followed by its arguments.
struct RulesExpression::Node {
    Kind kind;
    nlohmann::json literal;  // Literal
    std::string name;        // Variable, Member, Call
    std::vector<std::unique_ptr<Node>> children;
};

namespace {

using Node = RulesExpression::Node;

std::unique_ptr<Node> Make(Kind kind, std::vector<std::unique_ptr<Node>> children = {}, std::string name = {}) {
    auto node = std::make_unique<Node>();
    node->kind = kind;
    node->children = std::move(children);
    node->name = std::move(name);
    return node;
}

// A braced initialiser list would copy its elements, which unique_ptr forbids, so the nodes are
// moved in one by one. The comma fold runs left to right, which keeps the left operand as child 0.
template <typename... Nodes>
std::vector<std::unique_ptr<Node>> List(Nodes&&... nodes) {
    std::vector<std::unique_ptr<Node>> list;
    (list.push_back(std::move(nodes)), ...);
    return list;
}

// Precedence rises from Or through And, Unary and Postfix to Primary, each calling the next. The
// source is held by reference for error messages, so the text must outlive the parser.
class Parser {
public:
    Parser(const std::string& source) : source_(source), tokens_(Tokenise(source)) {}

    std::unique_ptr<Node> ParseAll() {
        auto node = Or();
        // Or stops at the first token it cannot use, so leftovers must be refused here: "true
        // true" parses one literal and then fails on the second.
        if (Peek().type != Token::End) Fail("unexpected '" + Peek().text + "'");
        return node;
    }

private:
    const Token& Peek() const { return tokens_[position_]; }
    // Moves on only when the symbol matches, so callers can try alternatives one after another.
    bool Accept(const std::string& symbol) {
        if (Peek().type != Token::Symbol || Peek().text != symbol) return false;
        ++position_;
        return true;
    }
    void Expect(const std::string& symbol) {
        if (!Accept(symbol)) Fail("expected '" + symbol + "'");
    }
    [[noreturn]] void Fail(const std::string& why) const { throw RulesSyntaxError(why + " in rule: " + source_); }

    // Chains group to the left: a || b || c becomes Or(Or(a, b), c).
    std::unique_ptr<Node> Or() {
        auto left = And();
        while (Accept("||")) left = Make(Kind::Or, List(std::move(left), And()));
        return left;
    }
    // Sits below Or and so binds tighter: a || b && c becomes Or(a, And(b, c)).
    std::unique_ptr<Node> And() {
        auto left = Unary();
        while (Accept("&&")) left = Make(Kind::And, List(std::move(left), Unary()));
        return left;
    }
    // Both sides of a comparison are Postfix expressions, so comparisons do not chain: for 1 < 2 <
    // 3 the second < is left over and ParseAll refuses it. An operand containing && or || needs
    // parentheses.
    std::unique_ptr<Node> Unary() {
        if (Accept("!")) return Make(Kind::Not, List(Unary()));
        auto left = Postfix();
        if (Accept("==") || Accept("===")) return Make(Kind::Equal, List(std::move(left), Postfix()));
        if (Accept("!=") || Accept("!==")) return Make(Kind::NotEqual, List(std::move(left), Postfix()));
        if (Accept("<=")) return Make(Kind::LessOrEqual, List(std::move(left), Postfix()));
        if (Accept(">=")) return Make(Kind::GreaterOrEqual, List(std::move(left), Postfix()));
        if (Accept("<")) return Make(Kind::Less, List(std::move(left), Postfix()));
        if (Accept(">")) return Make(Kind::Greater, List(std::move(left), Postfix()));
        return left;
    }
    // Each round wraps the node built so far, so data.child('a').val() becomes a val call whose
    // target is a child call whose target is data.
    std::unique_ptr<Node> Postfix() {
        auto node = Primary();
        while (true) {
            if (Accept(".")) {
                // The name is taken here and not through Primary, so words such as data or auth
                // are ordinary member names after a dot.
                if (Peek().type != Token::Name) Fail("expected a name after '.'");
                std::string name = tokens_[position_++].text;
                if (Accept("(")) {
                    std::vector<std::unique_ptr<Node>> arguments;
                    // The target takes the first place, which is why Evaluate expects one child
                    // for exists() and two for child('a').
                    arguments.push_back(std::move(node));
                    if (!Accept(")")) {
                        do arguments.push_back(Or());
                        while (Accept(","));
                        Expect(")");
                    }
                    node = Make(Kind::Call, std::move(arguments), std::move(name));
                } else {
                    node = Make(Kind::Member, List(std::move(node)), std::move(name));
                }
            } else if (Accept("[")) {
                auto index = Or();
                Expect("]");
                node = Make(Kind::Index, List(std::move(node), std::move(index)));
            } else {
                return node;
            }
        }
    }
    std::unique_ptr<Node> Primary() {
        const Token token = Peek();
        // This may step past End, which does no harm because that case always finishes in Fail.
        ++position_;
        switch (token.type) {
            case Token::Variable: return Make(Kind::Variable, {}, token.text);
            case Token::Text: {
                auto node = Make(Kind::Literal);
                node->literal = token.text;
                return node;
            }
            case Token::Number: {
                auto node = Make(Kind::Literal);
                // A whole number such as 2 parses as an unsigned integer, the form that Index
                // requires for arrays; 2.5 becomes a floating-point value.
                node->literal = nlohmann::json::parse(token.text);
                return node;
            }
            case Token::Name: {
                if (token.text == "auth") return Make(Kind::Auth);
                if (token.text == "data") return Make(Kind::Data);
                if (token.text == "newData") return Make(Kind::NewData);
                auto node = Make(Kind::Literal);
                if (token.text == "true") node->literal = true;
                else if (token.text == "false") node->literal = false;
                else if (token.text == "null") node->literal = nullptr;
                else Fail("unknown name '" + token.text + "'");
                return node;
            }
            case Token::Symbol:
                // A negative number: the minus and its digits.
                if (token.text == "-" && Peek().type == Token::Number) {
                    auto node = Make(Kind::Literal);
                    // The result is a double, so -3 is held as -3.0. It still compares equal to an
                    // integer -3.
                    node->literal = -nlohmann::json::parse(tokens_[position_++].text).get<double>();
                    return node;
                }
                if (token.text == "(") {
                    auto node = Or();
                    Expect(")");
                    return node;
                }
                Fail("unexpected '" + token.text + "'");
            case Token::End: break;
        }
        Fail("unexpected end");
    }

    const std::string& source_;
    std::vector<Token> tokens_;
    std::size_t position_ = 0;
};

// A value during evaluation: plain JSON, or a location of the tree (data, newData, child()).
struct Value {
    nlohmann::json json;
    // Stays true even where the tree is empty; json is then null. Rules must call val() to get a
    // plain value they can compare.
    bool location = false;
};

// Carries no detail, because Allows turns each one into the same refusal.
struct EvaluationError {};

// There is no conversion to boolean: null, 0, an empty text and a location all raise an error.
bool Truth(const Value& value) {
    if (value.location || !value.json.is_boolean()) throw EvaluationError{};
    return value.json.get<bool>();
}

Value Evaluate(const Node& node, const RulesContext& context) {
    // Children are evaluated only on request, which lets And and Or skip their right side.
    const auto child = [&](std::size_t i) { return Evaluate(*node.children[i], context); };
    switch (node.kind) {
        case Kind::Literal: return {node.literal};
        case Kind::Variable: {
            // The keys include the $, just as the token kept it. An unbound variable is an error,
            // not null.
            const auto found = context.variables.find(node.name);
            if (found == context.variables.end()) throw EvaluationError{};
            return {found->second};
        }
        case Kind::Auth: return {context.auth};
        case Kind::Data: return {context.data, true};
        case Kind::NewData: return {context.newData, true};
        case Kind::Member: {
            const Value object = child(0);
            // A text's length, in characters as the server counts them (UTF-8 lead bytes).
            if (!object.location && object.json.is_string() && node.name == "length") {
                std::int64_t characters = 0;
                // UTF-8 continuation bytes have 10 as their top two bits and are skipped. For "é",
                // bytes C3 A9, C3 counts and A9 does not, which gives a length of 1.
                for (const unsigned char c : object.json.get_ref<const std::string&>()) characters += (c & 0xC0) != 0x80;
                return {characters};
            }
            // A missing member reads as null, so auth.uid can be compared even when auth is null.
            // The contains check must come first, since operator[] on constant JSON requires the
            // key to exist.
            if (object.location || !object.json.is_object() || !object.json.contains(node.name)) return {nullptr};
            return {object.json[node.name]};
        }
        case Kind::Index: {
            const Value object = child(0);
            const Value index = child(1);
            if (object.location) throw EvaluationError{};
            if (index.json.is_string() && object.json.is_object() && object.json.contains(index.json.get<std::string>()))
                return {object.json[index.json.get<std::string>()]};
            // With two elements, [1] gives the second and [2] falls through to null. Kinds that do
            // not fit, such as a text key on an array, also end as null.
            if (index.json.is_number_unsigned() && object.json.is_array() &&
                index.json.get<std::size_t>() < object.json.size())
                return {object.json[index.json.get<std::size_t>()]};
            return {nullptr};
        }
        case Kind::Call: {
            const Value target = child(0);
            // Methods exist only on locations, so auth.exists() is an error. So is an unknown
            // method or a wrong number of arguments, which falls through the tests below.
            if (!target.location) throw EvaluationError{};
            if (node.name == "exists" && node.children.size() == 1) return {!target.json.is_null()};
            if (node.name == "val" && node.children.size() == 1) return {target.json};
            if (node.name == "isString" && node.children.size() == 1) return {target.json.is_string()};
            if (node.name == "isNumber" && node.children.size() == 1) return {target.json.is_number()};
            if (node.name == "isBoolean" && node.children.size() == 1) return {target.json.is_boolean()};
            if (node.name == "hasChildren" && node.children.size() == 1) return {target.json.is_object() && !target.json.empty()};
            if (node.name == "child" && node.children.size() == 2) {
                const Value key = child(1);
                if (!key.json.is_string()) throw EvaluationError{};
                const auto& value = target.json;
                const auto name = key.json.get<std::string>();
                // A missing child is still a location, one holding null, so
                // data.child('a').child('b').exists() gives false instead of an error.
                return {value.is_object() && value.contains(name) ? value[name] : nlohmann::json(nullptr), true};
            }
            throw EvaluationError{};
        }
        // An error below a Not is thrown straight past it, so negation cannot turn a failed
        // evaluation into permission.
        case Kind::Not: return {!Truth(child(0))};
        // The C++ && stops at a false left side, so in auth != null && auth.uid == $uid the second
        // part is not evaluated for a signed-out request.
        case Kind::And: return {Truth(child(0)) && Truth(child(1))};
        // A true left side skips the right. An error on the left refuses the whole rule, even if
        // the right side would be true.
        case Kind::Or: return {Truth(child(0)) || Truth(child(1))};
        case Kind::Equal:
        case Kind::NotEqual: {
            const Value left = child(0);
            const Value right = child(1);
            // data == null is therefore an error, while data.val() == null works.
            if (left.location || right.location) throw EvaluationError{};
            // Comparing with the kind flips the result for NotEqual: two equal values give true ==
            // false, which is false. JSON numbers compare by value, so 1 equals 1.0, but the text
            // '1' does not equal 1.
            return {(left.json == right.json) == (node.kind == Kind::Equal)};
        }
        case Kind::Less:
        case Kind::LessOrEqual:
        case Kind::Greater:
        case Kind::GreaterOrEqual: {
            const Value left = child(0);
            const Value right = child(1);
            // Numbers with numbers only: anything else is an error, which refuses.
            if (left.location || right.location || !left.json.is_number() || !right.json.is_number()) throw EvaluationError{};
            const double a = left.json.get<double>(), b = right.json.get<double>();
            if (node.kind == Kind::Less) return {a < b};
            if (node.kind == Kind::LessOrEqual) return {a <= b};
            if (node.kind == Kind::Greater) return {a > b};
            return {a >= b};
        }
    }
    throw EvaluationError{};
}

}  // namespace

// text_ is declared before root_, so it is already filled when the parser takes a reference to it.
// The parser is gone once root_ is set.
RulesExpression::RulesExpression(const std::string& text) : text_(text), root_(Parser(text_).ParseAll()) {}
// The destructor and moves are defined here because Node is incomplete in the header, and
// unique_ptr needs the full type to delete it.
RulesExpression::~RulesExpression() = default;
RulesExpression::RulesExpression(RulesExpression&&) noexcept = default;
RulesExpression& RulesExpression::operator=(RulesExpression&&) noexcept = default;

// Must not be called on a moved-from object, whose root_ is null. Only evaluation errors become a
// refusal; other exceptions pass through.
bool RulesExpression::Allows(const RulesContext& context) const {
    try {
        return Truth(Evaluate(*root_, context));
    } catch (const EvaluationError&) {
        return false;
    }
}

}  // namespace Tavorin::Tessaro::Tools::FakeServices
