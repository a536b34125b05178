#pragma once
// Mutated copies of a file for fuzzing the loaders: each mutant is the original with one to
// three changes of the kinds a broken or hostile file shows: flipped bits, deleted spans,
// duplicated or swapped tokens, numbers made huge or negative, deep nesting, a cut end and
// bad UTF-8. The same seed gives the same mutants on every platform.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Services/Random.h"

namespace Tavorin::Tessaro::Tools::Fuzz {

class Mutator {
public:
    explicit Mutator(std::uint64_t seed) : random_(seed) {}

    // A new mutant of `original`.
    std::string Mutate(const std::string& original);

private:
    // A token of the text: a quoted text, a number, a word, or one other character.
    struct Token {
        std::size_t begin;
        std::size_t length;
    };
    static std::vector<Token> Tokens(std::string_view text);

    void FlipBit(std::string& text);
    void DeleteSpan(std::string& text);
    void DuplicateToken(std::string& text);
    void SwapTokens(std::string& text);
    void ReplaceNumber(std::string& text);
    void NestDeeply(std::string& text);
    void Truncate(std::string& text);
    void InsertBadUtf8(std::string& text);

    std::size_t Below(std::size_t bound) { return bound == 0 ? 0 : static_cast<std::size_t>(random_.NextUInt32() % bound); }

    Engine::Random random_;
};

}  // namespace Tavorin::Tessaro::Tools::Fuzz
