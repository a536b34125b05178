// Every tutorial of a map level walked through by a player who also taps about at random:
// between the taps a step asks for (what its hole frames, then the cover) come taps at seeded
// random places of the screen. Each tutorial must end, finished or cancelled, within a frame
// cap, leave the level's input block count at 0 or above and the board taking taps, and log
// nothing at error level.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Engine/Scene/SceneManager.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/Button.h"
#include "Scenes/TutorialLevelHarness.h"
#include "Shared/Model/PowerUps/PowerUp.h"
#include "TestSupport/CaseNames.h"
#include "Tutorials/View/TutorialHoleView.h"
#include "Tutorials/View/TutorialStepView.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Testing::TutorialLevel;
using Tutorials::View::TutorialView;

constexpr int kFrameCap = 60 * 180;

struct SoakCase {
    const char* name;
    int level;
    unsigned seed;
};

// The tiles or the object the step's hole frames.
std::vector<std::string> Targets(const TutorialView& view) {
    std::vector<std::string> targets;
    const auto* step = view.stepView(view.currentStepNumber);
    if (!step) return targets;
    const auto* hole = step->GetGameObject()
                           .Find(Tutorials::View::TutorialStepView::Parts::HOLE_HOLDER)
                           ->GetComponent<Tutorials::View::TutorialHoleView>();
    std::string rest = hole->target;
    while (!rest.empty()) {
        const auto cut = rest.find(Tutorials::View::TutorialHoleView::TARGET_SEPARATOR);
        targets.push_back(rest.substr(0, cut));
        rest = cut == std::string::npos ? "" : rest.substr(cut + 1);
    }
    return targets;
}

class TutorialSoakTest : public ::testing::TestWithParam<SoakCase> {};

TEST_P(TutorialSoakTest, endsWithinTheFrameCapWithTheBoardBackAndNothingAtErrorLevel) {
    const SoakCase& c = GetParam();
    TutorialLevel entered(c.level);
    // The hammer's and the joker's buttons arm a bomb rather than offer one for sale.
    for (const auto type : {Shared::Model::PowerUps::PowerUp::Type::Hammer, Shared::Model::PowerUps::PowerUp::Type::Joker})
        Shared::Model::PowerUps::PowerUp::FindByType(type).SetAmount(3);
    ASSERT_TRUE(entered.RunUntilStarted());
    std::mt19937 random(c.seed);
    std::uniform_real_distribution<float> x(0, static_cast<float>(entered.screen_.width));
    std::uniform_real_distribution<float> y(0, static_cast<float>(entered.screen_.height));
    const long long until = Engine::Time::FrameCount() + kFrameCap;
    while (entered.overlay()->tutorialActive() && Engine::Time::FrameCount() < until) {
        for (int i = 0; i < 2; ++i) {
            entered.harness.app.TapScreen({x(random), y(random)});
            entered.harness.app.RunFrames(5);
        }
        if (TutorialView* view = entered.running()) {
            for (const std::string& target : Targets(*view)) {
                if (entered.TapTileNamed(target)) continue;
                const auto* object = Engine::SceneManager::FindObject(target);
                if (object && object->ActiveInHierarchy() && object->GetComponent<Engine::Button>())
                    entered.harness.app.TapObject(target);
            }
            // Booster tiles the hint points at, wherever they landed.
            for (const std::string& name : entered.HintNames()) entered.TapTileNamed(name);
        }
        entered.Wait(0.4f);
        entered.TapCover();
        entered.Wait(1.3f);
        EXPECT_GE(entered.levelView().inputBlockedCounter(), 0);
    }
    EXPECT_FALSE(entered.overlay()->tutorialActive()) << "still running after " << kFrameCap << " frames";
    EXPECT_FALSE(entered.overlay()->clickCoverActive());
    EXPECT_GE(entered.levelView().inputBlockedCounter(), 0);
    EXPECT_TRUE(entered.harness.ErrorLines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    MapLevels, TutorialSoakTest,
    ::testing::Values(SoakCase{"Welcome", 1, 11}, SoakCase{"FreeTiles", 2, 12}, SoakCase{"GoalMoves", 4, 13},
                      SoakCase{"MovesBomb", 6, 14}, SoakCase{"MovesBombAgain", 6, 24}, SoakCase{"HammerPowerUp", 12, 15},
                      SoakCase{"GoalTime", 15, 16}, SoakCase{"LockTiles", 21, 17}, SoakCase{"RocketPowerUp", 38, 18},
                      SoakCase{"IceTile", 41, 19}, SoakCase{"SingleTileSwitchBack", 47, 20},
                      SoakCase{"ViralSpawnTile", 61, 21}, SoakCase{"FogTile", 81, 22}, SoakCase{"EnclosedTiles", 101, 23},
                      SoakCase{"MovesChangerTile", 121, 25}),
    TestSupport::NameFrom<&SoakCase::name>{});

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
