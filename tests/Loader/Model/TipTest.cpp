/*
 * Checks which tips a level number may get, that the random pick is even and that the texts come
 * out translated.
 */
#include "Loader/Model/Tip.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "Engine/Services/Services.h"

namespace Tavorin::Tessaro::Loader::Model {
namespace {

TEST(TipTest, candidatesFollowTheMinimumLevels) {
    // Level and expected number of candidates; neighbours such as 7 and 8 or 120 and 121 pin where
    // a tip joins.
    const std::pair<int, std::size_t> cases[] = {{1, 0}, {7, 0}, {8, 1}, {9, 1}, {10, 4}, {21, 5}, {35, 7},
                                                 {36, 9}, {62, 11}, {120, 11}, {121, 12}, {180, 12}};
    for (const auto& [level, count] : cases) EXPECT_EQ(Tip::FindAllByLevelNumber(level).size(), count) << level;
    EXPECT_EQ(Tip::FindRandomByLevelNumber(7), nullptr);
    EXPECT_EQ(Tip::TIPS().size(), 12u);
    // A maximum of 0 means no upper limit, so level 180 still gets all 12.
    for (const auto& tip : Tip::TIPS()) EXPECT_EQ(tip.maxLevel, 0);
}

TEST(TipTest, atLevelTenEachOfTheFirstFourTipsIsEquallyLikely) {
    std::map<const Tip*, int> seen;
    for (int i = 0; i < 4000; ++i) ++seen[Tip::FindRandomByLevelNumber(10)];
    ASSERT_EQ(seen.size(), 4u);
    for (const auto& [tip, count] : seen) {
        // The pointer's distance from the table's start is the tip's index.
        EXPECT_LT(tip - Tip::TIPS().data(), 4);
        // 4000 draws over four tips average 1000 each; the slack absorbs chance.
        EXPECT_NEAR(count, 1000, 150);
    }
}

TEST(TipTest, upperBoundLimitsATip) {
    EXPECT_TRUE(Tip(5, 9, "x").IsForLevel(9));
    EXPECT_FALSE(Tip(5, 9, "x").IsForLevel(10));
    EXPECT_FALSE(Tip(5, 9, "x").IsForLevel(4));
}

TEST(TipTest, textsAreTranslatedWhenTheTableIsBuilt) {
    auto app = std::make_shared<Engine::AppInfo>();
    app->systemLanguage = "German";
    Engine::Services::SetApp(app);
    EXPECT_EQ(Tip::TIPS()[5].text, "In magischen Truhen findest du Diamanten.");
}

}  // namespace
}  // namespace Tavorin::Tessaro::Loader::Model
