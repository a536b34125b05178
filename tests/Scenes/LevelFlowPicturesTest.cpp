// The popups that start, interrupt and continue a level, pinned as picture goldens: the
// level-start popup of a hard level with the power-up strip open and the competition's time,
// each continue offer over its level, and the pause popup with and without its warning, one of
// them in German.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Game/Model/Levels/LevelProgress.h"
#include "Main/View/NoMoreSolvableTilesPopup/NoMoreSolvableTilesPopupView.h"
#include "Main/View/OutOfFreeTilesPopup/OutOfFreeTilesPopupView.h"
#include "Main/View/OutOfMovesPopup/OutOfMovesPopupView.h"
#include "Main/View/PausePopup/PausePopupView.h"
#include "Main/View/TimeOverPopup/TimeOverPopupView.h"
#include "Scenes/LevelScreenHarness.h"
#include "Scenes/PlayPopupFixture.h"
#include "Scenes/StartPopupSteps.h"
#include "Shared/Model/Database/ServerFunctions.h"
#include "Shared/Model/Events/EventBase.h"
#include "Shared/Model/Events/EventLocal.h"
#include "Scenes/EventIntrosSeen.h"
#include "Shared/Model/Events/FakeEventServer.h"
#include "Shared/Model/Events/OrbEvent.h"
#include "TestSupport/CaseNames.h"
#include "TestSupport/PictureGolden.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

// Text edges may round a little apart between builds.
constexpr TestSupport::PictureTolerance kTolerance{.channel = 4, .pixels = 200};

TEST(LevelFlowPicturesTest, theLevelStartPopupOfAHardLevelWithTheStripOpenAndTheCompetitionsTime) {
    using namespace Shared::Model::Events;
    const Testing::InstalledFakeEventServer server;
    Testing::PlayPopupFixture f(40);
    ASSERT_TRUE(f.game.app.RunUntil([] { return EventBase::currentOrbEvent() != nullptr; }, 600));
    EventLocal::FindOrInitializeByEventId(EventBase::currentOrbEvent()->id()).introShown = true;
    ASSERT_TRUE(f.Offer("Map", 40, [](Game::Model::Levels::Level& level) { level.hard = true; }));
    ASSERT_TRUE(f.Shows("RaceInfo"));
    // The countdown's text changes with the clock: the picture shows a fixed one.
    f.Child("RaceInfo/MagicOrb/Timer/Text").GetComponent<Engine::TextLabel>()->text = "1d 23h";
    f.game.app.RunFrames(2);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(f.game.app, "popups/play-hard-level40", kTolerance));
}

struct PopupCase {
    std::string name;
    std::string language;
    std::function<Main::View::PopupView*(Testing::LevelScreenHarness&)> open;
    std::string golden;
};
void PrintTo(const PopupCase& c, std::ostream* os) { *os << c.name; }

template <typename T>
std::function<Main::View::PopupView*(Testing::LevelScreenHarness&)> Opens() {
    return [](Testing::LevelScreenHarness&) -> Main::View::PopupView* { return Main::View::MainView::instance()->OpenPopup<T>(); };
}

// The pause after the first move of a replayed level, its warning shown by a first Give up.
Main::View::PopupView* PauseWithWarning(Testing::LevelScreenHarness& game) {
    game.level()->levelProgress()->startedCount = 3;
    if (!game.TapHintPair() || !game.RunUntilPlayable(120)) return nullptr;
    Main::View::MainView::instance()->OpenPausePopup(*game.level());
    auto* pause = &game.popups()->GetPopupView<Main::View::PausePopup::PausePopupView>();
    if (!game.app.RunUntil([&] { return Testing::PopupTakesTaps(pause); }, 300)) return nullptr;
    pause->GiveUp();
    return pause;
}

class LevelFlowPopupPicturesTest : public ::testing::TestWithParam<PopupCase> {};

TEST_P(LevelFlowPopupPicturesTest, looksAsStored) {
    Testing::LevelScreenHarness game("Map", 4, {540, 960, 220}, GetParam().language);
    ASSERT_TRUE(game.RunUntilPlayable());
    Main::View::PopupView* popup = GetParam().open(game);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(game.app.RunUntil([&] { return Testing::PopupTakesTaps(popup); }, 300));
    game.app.RunFrames(2);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(game.app, GetParam().golden, kTolerance));
}

INSTANTIATE_TEST_SUITE_P(
    Popups, LevelFlowPopupPicturesTest,
    ::testing::Values(
        PopupCase{"out of moves", "English", Opens<Main::View::OutOfMovesPopup::OutOfMovesPopupView>(), "popups/out-of-moves"},
        PopupCase{"out of free tiles", "English", Opens<Main::View::OutOfFreeTilesPopup::OutOfFreeTilesPopupView>(),
                  "popups/out-of-free-tiles"},
        PopupCase{"no more solvable tiles", "English",
                  Opens<Main::View::NoMoreSolvableTilesPopup::NoMoreSolvableTilesPopupView>(), "popups/no-more-solvable-tiles"},
        PopupCase{"time over", "English", Opens<Main::View::TimeOverPopup::TimeOverPopupView>(), "popups/time-over"},
        PopupCase{"pause",
                  "English",
                  [](Testing::LevelScreenHarness& game) -> Main::View::PopupView* {
                      Main::View::MainView::instance()->OpenPausePopup(*game.level());
                      return &game.popups()->GetPopupView<Main::View::PausePopup::PausePopupView>();
                  },
                  "popups/pause"},
        PopupCase{"pause with its warning in German", "German", PauseWithWarning, "popups/pause-warning-de"}),
    TestSupport::NameFrom<&PopupCase::name>{});

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
