// The random-tap soak over the CI subset of the shipped levels: the first level of each mode
// and of each special tile kind, the largest board and one level per event group. The whole
// set runs with `tessaro-levels soak --seed S`.
#include <gtest/gtest.h>

#include <string>

#include "Engine/Services/Services.h"
#include "LevelSoak.h"
#include "TestSupport/CaseNames.h"

namespace Tavorin::Tessaro::Tools::Soak {
namespace {

struct SoakCase {
    std::string why;
    std::string group;
    int number;
};
void PrintTo(const SoakCase& c, std::ostream* os) { *os << c.group << "/" << c.number << " (" << c.why << ")"; }

class LevelSoakTest : public ::testing::TestWithParam<SoakCase> {};

TEST_P(LevelSoakTest, randomTapsEndTheLevelWithTheCountersNeverNegativeAndOneViewPerTile) {
    const auto& c = GetParam();
    Engine::Services::SharedRandom().Seed(static_cast<std::uint64_t>(7 + c.number));
    LevelSoak soak(static_cast<std::uint32_t>(7 + c.number));
    const SoakResult result = soak.Run(c.group, c.number);
    EXPECT_TRUE(result.passed()) << result.Describe();
    EXPECT_TRUE(result.finishReason.has_value()) << result.Describe();
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, LevelSoakTest,
    ::testing::Values(SoakCase{"solve mode", "Map", 1}, SoakCase{"moves mode", "Map", 4}, SoakCase{"time mode", "Map", 15},
                      SoakCase{"ice tiles", "LevelEvent_Spring", 2}, SoakCase{"multi tiles", "LevelEvent_Spring", 3},
                      SoakCase{"locks and keys", "LevelEvent_Spring", 4}, SoakCase{"fog", "LevelEvent_Spring", 5},
                      SoakCase{"single tiles", "LevelEvent_Spring", 6}, SoakCase{"moves add-ons", "Map", 34},
                      SoakCase{"time add-ons", "Map", 43}, SoakCase{"triple multi tiles", "Map", 53},
                      SoakCase{"fixer add-ons", "Map", 71}, SoakCase{"enclosures", "Map", 101},
                      SoakCase{"moves changers", "Map", 121}, SoakCase{"multi-blocking tiles", "Map", 141},
                      SoakCase{"largest board", "Map", 132}, SoakCase{"spring event", "LevelEvent_Spring", 1},
                      SoakCase{"winter event", "LevelEvent_Winter", 1}),
    [](const auto& info) { return TestSupport::TestNameOf(info.param.group + " " + std::to_string(info.param.number)); });

}  // namespace
}  // namespace Tavorin::Tessaro::Tools::Soak
