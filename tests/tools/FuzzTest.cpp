// A few hundred mutants of every shipped level file the fuzzer knows, each table and the
// translations, run through their loaders in the sanitizer build: each must end loaded or
// refused with a message. A crash or a sanitizer report stops the test program itself; a
// hang runs into the test's time-out. Longer runs: tools/fuzz (tessaro-fuzz).
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Services/Services.h"
#include "FuzzTargets.h"
#include "Mutator.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Tools::Fuzz {
namespace {

constexpr int MUTANTS_PER_TARGET = 300;

const std::vector<FuzzTarget>& Targets() {
    static const std::vector<FuzzTarget> targets = ShippedFuzzTargets();
    return targets;
}

class FuzzTest : public ::testing::TestWithParam<int> {};

TEST_P(FuzzTest, everyMutantIsLoadedOrRefusedWithAMessage) {
    TestSupport::ExpectedErrorLog expectedErrors;
    Engine::Services::Log().SetConsoleOutput(false);
    const auto& target = Targets().at(static_cast<std::size_t>(GetParam()));
    int last = -1;
    const auto outcome = RunMutants(target, 1, MUTANTS_PER_TARGET, [&](int index, const std::string&) { last = index; });
    Engine::Services::Log().SetConsoleOutput(true);
    EXPECT_EQ(last, MUTANTS_PER_TARGET - 1);
    EXPECT_EQ(outcome.loaded + outcome.refused, MUTANTS_PER_TARGET) << target.name;
    EXPECT_TRUE(outcome.faults.empty()) << target.name << ": " << outcome.faults.front();
    RecordProperty("loaded", outcome.loaded);
}

INSTANTIATE_TEST_SUITE_P(Shipped, FuzzTest, ::testing::Range(0, static_cast<int>(Targets().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                             std::string name;
                             for (const char c : Targets().at(static_cast<std::size_t>(info.param)).name)
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(FuzzOutcomeTest, onlyTheLoadersOwnErrorsCountAsRefusedAndAnyOtherExceptionIsAFinding) {
    // Each mutant runs one of these in turn, by its index.
    const std::vector<std::function<void()>> throws = {
        [] { throw std::runtime_error("Config/Shop: not valid JSON at line 1, column 2"); },
        [] { throw std::invalid_argument("Unknown shortType: Q"); },
        [] { [[maybe_unused]] const auto parsed = nlohmann::json::parse("[1e999]"); },
        [] { (void)nlohmann::json::object().at("missing"); },
        [] { throw std::bad_alloc(); },
        [] { throw 7; },
        [] { throw std::runtime_error(""); },
        [] {},
    };
    int next = 0;
    const FuzzTarget target{"hand-made", "{}", [&](const std::string&) { throws.at(static_cast<std::size_t>(next++))(); }};
    const auto outcome = RunMutants(target, 1, static_cast<int>(throws.size()));
    EXPECT_EQ(outcome.refused, 2);
    EXPECT_EQ(outcome.loaded, 1);
    ASSERT_EQ(outcome.faults.size(), 5u);
    EXPECT_NE(outcome.faults[0].find("mutant 2: the JSON library's error left the loader"), std::string::npos) << outcome.faults[0];
    EXPECT_NE(outcome.faults[1].find("mutant 3: the JSON library's error"), std::string::npos) << outcome.faults[1];
    EXPECT_NE(outcome.faults[2].find("mutant 4: threw an exception no loader refuses with"), std::string::npos) << outcome.faults[2];
    EXPECT_EQ(outcome.faults[3], "mutant 5: threw something that is no exception");
    EXPECT_EQ(outcome.faults[4], "mutant 6: refused without a message");
}

TEST(MutatorTest, theSameSeedMakesTheSameMutantsAndEveryMutantDiffers) {
    const std::string original = R"({"totalMovesCount": 20, "layers": [{"rows": ["s s"]}], "goals": []})";
    Mutator first(7), second(7);
    int changed = 0;
    for (int i = 0; i < 200; ++i) {
        const std::string a = first.Mutate(original);
        EXPECT_EQ(a, second.Mutate(original)) << i;
        changed += a != original;
    }
    // A swap of two equal tokens or a bit flipped back may leave a mutant as it was; few do.
    EXPECT_GT(changed, 180);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Tools::Fuzz
