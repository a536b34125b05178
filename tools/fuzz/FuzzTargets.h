#pragma once
// What the fuzzer feeds mutants to: the loaders of the shipped level files, tables and
// translations, each through the code the game and the level lint run on them. A target's run
// returns when the text was loaded and throws, with a message, when it was refused; a crash,
// a sanitizer report, a hang or an exception of another kind (the JSON library's own, a
// failed allocation) is the fault the fuzzer looks for.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Tavorin::Tessaro::Tools::Fuzz {

struct FuzzTarget {
    std::string name;      // "level Map/039", "table Config/Boosters", "translations German"
    std::string original;  // the shipped text the mutants are made from
    std::function<void(const std::string& text)> run;
};

// The shipped files of the resources folder the game runs with.
std::vector<FuzzTarget> ShippedFuzzTargets();

struct FuzzOutcome {
    int loaded = 0;
    int refused = 0;
    // Mutants that ended neither loaded nor refused with a message, as "mutant 12: ...".
    std::vector<std::string> faults;
};

// Runs `count` mutants of the target made from `seed`. `onMutant` (may be empty) hears of
// each mutant before it runs, with its index and text, so a crash can be traced to it.
FuzzOutcome RunMutants(const FuzzTarget& target, std::uint64_t seed, int count,
                       const std::function<void(int index, const std::string& mutant)>& onMutant = {});

}  // namespace Tavorin::Tessaro::Tools::Fuzz
