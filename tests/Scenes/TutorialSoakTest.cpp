// Every tutorial of a map level walked through by a player who also taps about at random:
// between the taps a step asks for (what its hole frames, then the cover) come taps at seeded
// random places of the screen. Each tutorial must end, finished or cancelled, within a frame
// cap, leave the level's input block count at 0 or above and the board taking taps, and log
// nothing at error level.
#include <gtest/gtest.h>

#include <string>

#include "Engine/Scene/SceneManager.h"
#include "Engine/UI/Button.h"
#include "Scenes/TutorialLevelHarness.h"
#include "Scenes/TutorialSoakDriver.h"
#include "Shared/Model/PowerUps/PowerUp.h"
#include "TestSupport/CaseNames.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Testing::TutorialLevel;
using Tutorials::View::TutorialView;

struct SoakCase {
    const char* name;
    int level;
    unsigned seed;
};

class TutorialSoakTest : public ::testing::TestWithParam<SoakCase> {};

TEST_P(TutorialSoakTest, endsWithinTheFrameCapWithTheBoardBackAndNothingAtErrorLevel) {
    const SoakCase& c = GetParam();
    TutorialLevel entered(c.level);
    // The hammer's and the joker's buttons arm a bomb rather than offer one for sale.
    for (const auto type : {Shared::Model::PowerUps::PowerUp::Type::Hammer, Shared::Model::PowerUps::PowerUp::Type::Joker})
        Shared::Model::PowerUps::PowerUp::FindByType(type).SetAmount(3);
    ASSERT_TRUE(entered.RunUntilStarted());
    const Testing::SoakPlayer player{
        entered.harness.app,
        {static_cast<float>(entered.screen_.width), static_cast<float>(entered.screen_.height)},
        [&](const TutorialView& view) {
            for (const std::string& target : Testing::StepTargets(view)) {
                if (entered.TapTileNamed(target)) continue;
                const auto* object = Engine::SceneManager::FindObject(target);
                if (object && object->ActiveInHierarchy() && object->GetComponent<Engine::Button>())
                    entered.harness.app.TapObject(target);
            }
            // Booster tiles the hint points at, wherever they landed.
            for (const std::string& name : entered.HintNames()) entered.TapTileNamed(name);
        },
        [&] { entered.TapCover(); },
        [&] { EXPECT_GE(entered.levelView().inputBlockedCounter(), 0); }};
    EXPECT_TRUE(player.PlayUntilTheTutorialEnds(c.seed)) << "still running after " << Testing::kSoakFrameCap << " frames";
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
