// The orbs of a won level shown on the map: the orb button counts them up while the map takes
// no taps, and the ranking opens only when the player has no group or moved up in it.
#include <gtest/gtest.h>

#include <string>

#include "Engine/Time/Time.h"
#include "Main/View/OrbEventAddAnimation.h"
#include "Map/View/MapSceneFixture.h"
#include "Map/View/OrbEventButtonView.h"
#include "Shared/View/UIDisabler.h"

namespace Tavorin::Tessaro::Main::View {
namespace {

struct RankingCase {
    const char* name;
    bool hasGroup;
    // 0 stands for a rank that was never shown. It must not be compared like a real rank, and the
    // ranking then stays shut even though the player is second now.
    int previousRank;
    // A smaller number is the better rank, so 5 to 3 is a climb and 3 to 5 a fall. -1 means no
    // score in the group; it is smaller than 4 but does not count as a climb.
    int rank;
    bool opens;
};

class RankingAfterOrbsTest : public ::testing::TestWithParam<RankingCase> {};

TEST_P(RankingAfterOrbsTest, opensForANewPlayerOrAClimb) {
    const auto& c = GetParam();
    EXPECT_EQ(OrbEventAddAnimation::RankingShouldOpen(c.hasGroup, c.previousRank, c.rank), c.opens);
}

INSTANTIATE_TEST_SUITE_P(Cases, RankingAfterOrbsTest,
                         ::testing::Values(RankingCase{"noGroupYet", false, 0, -1, true},
                                           RankingCase{"climbed", true, 5, 3, true},
                                           RankingCase{"stayed", true, 3, 3, false},
                                           RankingCase{"fellBack", true, 3, 5, false},
                                           RankingCase{"noRankShownYet", true, 0, 2, false},
                                           RankingCase{"noScoreInTheGroup", true, 4, -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class OrbEventAddAnimationTest : public Map::View::Testing::MapSceneFixture {};

TEST_F(OrbEventAddAnimationTest, theOrbButtonShowsTheOrbsWhileTheMapTakesNoTapsAndTheTapsComeBack) {
    LoadMap();
    auto* button = Map::View::OrbEventButtonView::instance();
    ASSERT_NE(button, nullptr);
    Engine::Button* play = map()->playButton();
    ASSERT_NE(play, nullptr);
    bool done = false;
    // The flag is passed as a parameter and not captured: the lambda is a temporary that is gone
    // after this statement, while its coroutine resumes later and would read captures that no
    // longer exist.
    button->StartRoutine([](bool& finished) -> Engine::Routine {
        co_await OrbEventAddAnimation::PlayCo(12, "");
        finished = true;
    }(done));
    app.RunFrames(1);
    EXPECT_EQ(button->addAnimationNumberValueText()->text, "+12");
    EXPECT_TRUE(button->addAnimationChild()->ActiveSelf());
    EXPECT_GT(Shared::View::UIDisabler::BlockCount(*play), 0) << "no taps while the orbs count up";

    ASSERT_TRUE(app.RunUntil([&] { return done; }, 600));
    EXPECT_FALSE(button->addAnimationChild()->ActiveSelf());
    // Back to exactly 0, so every block taken at the start was released again.
    EXPECT_EQ(Shared::View::UIDisabler::BlockCount(*play), 0);
    // The logged line stands as proof that the ranking was requested, which is right for a player
    // without a group.
    EXPECT_EQ(log.CountContaining("HighscorePopupView is not built yet"), 1) << "no group: the ranking is asked for";
}

}  // namespace
}  // namespace Tavorin::Tessaro::Main::View
