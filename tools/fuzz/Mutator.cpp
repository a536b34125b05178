#include "Mutator.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace Tavorin::Tessaro::Tools::Fuzz {
namespace {

bool IsNumberStart(char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '-'; }
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Numbers at the edges of the types a loader reads them into, and past them.
constexpr std::array<const char*, 12> EDGE_NUMBERS = {
    "18446744073709551615", "18446744071562067968", "9223372036854775807", "-9223372036854775808",
    "2147483647",           "-2147483648",          "4294967296",          "-1",
    "0",                    "99999999999999999999999", "1e308",             "-0.5"};

// Invalid UTF-8: a lead byte without its follower, a lone follower, an over-long form, an
// encoded surrogate and a byte that never stands in UTF-8.
constexpr std::array<std::string_view, 5> BAD_UTF8 = {"\xC3\x28", "\x80", "\xC0\xAF", "\xED\xA0\x80", "\xFF"};

}  // namespace

std::vector<Mutator::Token> Mutator::Tokens(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t begin = i;
        const char c = text[i];
        if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
            i = std::min(text.size(), i + 1);
        } else if (IsNumberStart(c)) {
            for (++i; i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.' || text[i] == 'e'); ++i) {
            }
        } else if (IsWordChar(c)) {
            while (i < text.size() && IsWordChar(text[i])) ++i;
        } else {
            ++i;
        }
        if (!std::isspace(static_cast<unsigned char>(c))) tokens.push_back({begin, i - begin});
    }
    return tokens;
}

std::string Mutator::Mutate(const std::string& original) {
    std::string text = original;
    const std::size_t changes = 1 + Below(3);
    // Changes that keep the text JSON come more often, so a fair share of the mutants gets
    // past the reader into the checks of the loaders.
    for (std::size_t n = 0; n < changes; ++n) {
        switch (Below(14)) {
            case 0: case 1: FlipBit(text); break;
            case 2: DeleteSpan(text); break;
            case 3: case 4: DuplicateToken(text); break;
            case 5: case 6: SwapTokens(text); break;
            case 7: case 8: case 9: case 10: ReplaceNumber(text); break;
            case 11: NestDeeply(text); break;
            case 12: Truncate(text); break;
            default: InsertBadUtf8(text); break;
        }
    }
    return text;
}

void Mutator::FlipBit(std::string& text) {
    if (text.empty()) return;
    text[Below(text.size())] ^= static_cast<char>(1u << Below(8));
}

void Mutator::DeleteSpan(std::string& text) {
    if (text.empty()) return;
    const std::size_t at = Below(text.size());
    text.erase(at, 1 + Below(std::min<std::size_t>(text.size() - at, 64)));
}

void Mutator::DuplicateToken(std::string& text) {
    const auto tokens = Tokens(text);
    if (tokens.empty()) return;
    const Token token = tokens[Below(tokens.size())];
    const std::string copy = text.substr(token.begin, token.length);
    text.insert(tokens[Below(tokens.size())].begin, copy);
}

void Mutator::SwapTokens(std::string& text) {
    const auto tokens = Tokens(text);
    if (tokens.size() < 2) return;
    Token first = tokens[Below(tokens.size())];
    Token second = tokens[Below(tokens.size())];
    if (first.begin == second.begin) return;
    if (first.begin > second.begin) std::swap(first, second);
    const std::string a = text.substr(first.begin, first.length);
    const std::string b = text.substr(second.begin, second.length);
    // The later one first, so the earlier position stays valid.
    text.replace(second.begin, second.length, a);
    text.replace(first.begin, first.length, b);
}

void Mutator::ReplaceNumber(std::string& text) {
    std::vector<Token> numbers;
    for (const auto& token : Tokens(text))
        if (IsNumberStart(text[token.begin])) numbers.push_back(token);
    if (numbers.empty()) return;
    const Token number = numbers[Below(numbers.size())];
    text.replace(number.begin, number.length, EDGE_NUMBERS[Below(EDGE_NUMBERS.size())]);
}

void Mutator::NestDeeply(std::string& text) {
    // Opened only or opened and closed: both must be refused before anything recurses.
    const std::size_t depth = Below(2) == 0 ? 100 : 100000;
    const bool closed = Below(2) == 0;
    const std::size_t at = Below(text.size() + 1);
    std::string nest(depth, Below(2) == 0 ? '[' : '{');
    if (closed) nest += std::string(depth, nest.front() == '[' ? ']' : '}');
    text.insert(at, nest);
}

void Mutator::Truncate(std::string& text) { text.resize(Below(text.size() + 1)); }

void Mutator::InsertBadUtf8(std::string& text) { text.insert(Below(text.size() + 1), BAD_UTF8[Below(BAD_UTF8.size())]); }

}  // namespace Tavorin::Tessaro::Tools::Fuzz
