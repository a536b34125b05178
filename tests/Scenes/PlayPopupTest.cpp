// The level-start popup in the running game: what it shows for the level it offers (mode,
// hero, backgrounds, the competition's time), how it lets the level go or hands it to the
// level start, and its pictures.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Engine/Rendering/TextLabel.h"
#include "Game/Model/Boosters/Booster.h"
#include "Game/Model/Levels/Level.h"
#include "Game/View/Hud/CharacterView.h"
#include "Main/View/PlayPopup/PlayPopupView.h"
#include "Main/View/PlayPopupBase/PlayBoosterView.h"
#include "Main/View/PlayPopupBase/PlayPowerUpsView.h"
#include "Map/Model/MapModel.h"
#include "Shared/Model/DateTimeUtil.h"
#include "Shared/Model/Database/ServerFunctions.h"
#include "Shared/Model/Events/EventBase.h"
#include "Shared/Model/Events/EventLocal.h"
#include "Shared/Model/Events/FakeEventServer.h"
#include "Shared/Model/Events/OrbEvent.h"
#include "Scenes/EventIntrosSeen.h"
#include "Scenes/GameFlowHarness.h"
#include "Scenes/PlayPopupFixture.h"
#include "Shared/Model/EnumUtil.h"
#include "TestSupport/CaseNames.h"
#include "TestSupport/PictureGolden.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Game::Model::Boosters::BoosterName;
using Game::Model::Levels::Level;
using Main::View::PlayPopup::PlayPopupView;
using Main::View::PlayPopupBase::PlayBoosterView;
using Testing::GameFlowHarness;
using Testing::PlayPopupFixture;

TEST(PlayPopupTest, itShowsTheLevelsNumberNameModeAndHeroAndThePlainBackground) {
    PlayPopupFixture f(6);
    ASSERT_TRUE(f.Offer("Map", 6));
    // Offer moves its level into the popup, so the expected values are read back from the level
    // the popup holds. The reference is good until the popup lets that level go.
    const Level& level = *f.popup->level();
    EXPECT_EQ(f.Text("ContentHolder/Title"), "6");
    EXPECT_EQ(f.Text("ContentHolder/LevelName"), level.friendlyName());
    EXPECT_TRUE(f.Shows("Background"));
    EXPECT_FALSE(f.Shows("BackgroundHard"));
    const std::string mode = Shared::Model::EnumUtil::Name(level.mode()) + "Mode";
    // The name of the mode with "Mode" added is the name of the child that has to show: for Moves
    // that is MovesMode, with SolveMode and TimeMode hidden.
    for (const char* each : {"SolveMode", "TimeMode", "MovesMode"}) EXPECT_EQ(f.Shows(std::string("Mode/") + each), each == mode) << each;
    // The hero checks below need a booster. With None there would be no hero view to compare and
    // no booster to look up by name.
    ASSERT_NE(level.boosterName, BoosterName::None);
    auto* hero = f.ShownHero();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->boosterName(), level.boosterName);
    EXPECT_FALSE(f.Shows("NoBooster"));
    // The title may hold more than the name, so the name is searched for in it instead of compared
    // with the whole text.
    EXPECT_NE(f.Text("BoosterContainer/Title").find(Game::Model::Boosters::Booster::FindByName(level.boosterName)->friendlyName()),
              std::string::npos);
    EXPECT_EQ(f.Text("BoosterContainer/Boosters/" + hero->GetGameObject().Name() + "/BoosterInfo/Level"),
              std::to_string(level.userBoosterLevel()) + "/5");
    ASSERT_NE(hero->characterView(), nullptr);
    EXPECT_TRUE(hero->characterView()->GetGameObject().ActiveInHierarchy());
    // The picture rests on the fixture's defaults for language, build and screen, so a change to
    // any of them can change this frame too.
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(f.game.app, "popups/play-level6"));
    EXPECT_EQ(f.game.ErrorLines(), std::vector<std::string>{});
}

// What the popup shows for one kind of level, each set up from a shipped one.
struct OfferCase {
    std::string name;
    std::string group;
    int number;
    // Runs on the new level before the popup gets it, so the popup never sees the level as
    // shipped.
    std::function<void(Level&)> change;
    // Runs once the popup has finished opening. A failed ASSERT in it leaves just this function,
    // so the test's error log check still runs.
    std::function<void(PlayPopupFixture&)> check;
};
// GoogleTest finds this by argument lookup when it prints a parameter; without it a failing case
// would be shown as raw bytes.
void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }

class PlayPopupOfferTest : public ::testing::TestWithParam<OfferCase> {};

// The player stands at map level 30, so the map level 12 of these cases is one already passed, and
// the popup is checked for it as a replay.
TEST_P(PlayPopupOfferTest, showsWhatTheLevelAsks) {
    PlayPopupFixture f(30);
    ASSERT_TRUE(f.Offer(GetParam().group, GetParam().number, GetParam().change));
    GetParam().check(f);
    EXPECT_EQ(f.game.ErrorLines(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Levels, PlayPopupOfferTest,
    ::testing::Values(
        OfferCase{"no booster", "Map", 12, [](Level& level) { level.boosterName = BoosterName::None; },
                  [](PlayPopupFixture& f) {
                      EXPECT_TRUE(f.Shows("NoBooster"));
                      EXPECT_FALSE(f.Shows("BoosterContainer"));
                      // ShownHero goes by what is active in the hierarchy, so a hero left switched
                      // on under the hidden BoosterContainer does not count as shown.
                      EXPECT_EQ(f.ShownHero(), nullptr);
                  }},
        OfferCase{"a hard level", "Map", 12, [](Level& level) { level.hard = true; },
                  [](PlayPopupFixture& f) {
                      EXPECT_TRUE(f.Shows("BackgroundHard"));
                      EXPECT_FALSE(f.Shows("Background"));
                  }},
        OfferCase{"a time level", "Map", 12, [](Level& level) { level.totalSeconds = 90; },
                  [](PlayPopupFixture& f) {
                      // The case sets the seconds and leaves the level's moves count as shipped,
                      // so the seconds alone have to bring up the time mode.
                      EXPECT_TRUE(f.Shows("Mode/TimeMode"));
                      EXPECT_FALSE(f.Shows("Mode/SolveMode"));
                      EXPECT_FALSE(f.Shows("Mode/MovesMode"));
                  }},
        OfferCase{"an event level", "LevelEvent_Spring", 2,
                  [](Level& level) { level.boosterName = BoosterName::Fox; },
                  [](PlayPopupFixture& f) {
                      auto* hero = f.ShownHero();
                      ASSERT_NE(hero, nullptr);
                      // On the map a booster of level 1 reads "1/5"; here the same level has to
                      // read "1".
                      EXPECT_EQ(f.Text("BoosterContainer/Boosters/FoxBooster/BoosterInfo/Level"),
                                std::to_string(f.popup->level()->userBoosterLevel())) << "no /5 outside the map";
                      ASSERT_NE(hero->characterView(), nullptr);
                      // Asks for the character's own switch, because ActiveInHierarchy would also
                      // be false if some parent were hidden.
                      EXPECT_FALSE(hero->characterView()->GetGameObject().ActiveSelf()) << "no character outside the map";
                  }},
        OfferCase{"a forced booster", "Map", 12,
                  [](Level& level) { level.forcedBoosterNames.insert(level.boosterName); },
                  [](PlayPopupFixture& f) {
                      // The case forces whatever booster level 12 ships with, so the name for the
                      // log line is taken from the level.
                      const std::string name = Shared::Model::EnumUtil::Name(f.popup->level()->boosterName);
                      EXPECT_EQ(f.game.log.CountContaining("Level forces " + name + " booster - selecting it"), 1);
                      ASSERT_NE(f.ShownHero(), nullptr);
                      EXPECT_EQ(f.ShownHero()->levelSelector(), nullptr) << "a release build has no level row to open";
                  }}),
    TestSupport::NameFrom<&OfferCase::name>{});

// A developer build's level row under the hero offers only the levels the booster has: the
// Fox has one, the Breaker five; the highest offered one, tapped, is the booster's level.
struct HeroLevelRowCase {
    // Also part of a path: "Fox" leads to BoosterContainer/Boosters/FoxBooster, so it has to match
    // the object's name in the popup.
    std::string name;
    BoosterName booster;
    // The labels in the order of the row's children. Their count is also the level expected after
    // the last tap, so the list has to run from 1 without gaps.
    std::vector<std::string> offered;
};

class HeroLevelRowTest : public ::testing::TestWithParam<HeroLevelRowCase> {};

// The first tap opens the row. The labels of its visible buttons are collected in order, then the
// last of them is tapped and has to become the booster's level.
TEST_P(HeroLevelRowTest, aDebugBuildOffersOnlyTheBoostersLevelsAndTheHighestOneApplies) {
    const HeroLevelRowCase& row = GetParam();
    PlayPopupFixture f(30, "English", true);
    ASSERT_TRUE(f.Offer("Map", 30, [&](Level& level) { level.boosterName = row.booster; }));
    auto* hero = f.ShownHero();
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(hero->levelSelector(), nullptr) << "a debug build keeps the row";
    f.game.app.TapWorld(f.Child("BoosterContainer/Boosters/" + row.name + "Booster/BoosterInfo/SelectButton").GetTransform().Position());
    f.game.app.RunFrames(1);
    std::vector<std::string> offered;
    Engine::GameObject* last = nullptr;
    for (auto* button : hero->levelSelector()->Children()) {
        // Buttons for levels the booster lacks may be in the row but hidden; counting them would
        // offer the Fox more than its one level.
        if (!button->ActiveInHierarchy()) continue;
        offered.push_back(button->GetComponentInChildren<Engine::TextLabel>()->text);
        last = button;
    }
    EXPECT_EQ(offered, row.offered);
    ASSERT_NE(last, nullptr);
    f.game.app.TapWorld(last->GetTransform().Position());
    f.game.app.RunFrames(1);
    // For the Breaker five labels mean level 5, for the Fox one label means level 1.
    EXPECT_EQ(Game::Model::Boosters::Booster::FindByName(row.booster)->levelNumber(), static_cast<int>(row.offered.size()));
    EXPECT_EQ(f.game.ErrorLines(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Heroes, HeroLevelRowTest,
                         ::testing::Values(HeroLevelRowCase{"Fox", BoosterName::Fox, {"1"}},
                                           HeroLevelRowCase{"Breaker", BoosterName::Breaker, {"1", "2", "3", "4", "5"}}),
                         TestSupport::NameFrom<&HeroLevelRowCase::name>{});

// The competition's time shows only on the player's current level, while the competition runs
// and after its intro was shown. Events are asked for from map level 36 on.
TEST(PlayPopupTest, theCompetitionsTimeShowsOnTheCurrentLevelOnlyOnceItsIntroWasShown) {
    using namespace Shared::Model::Events;
    // Declared before the fixture, so the server is in place when the game starts asking for
    // events and is destroyed after the game.
    const Testing::InstalledFakeEventServer server;
    PlayPopupFixture f(40);
    ASSERT_TRUE(f.game.app.RunUntil([] { return EventBase::currentOrbEvent() != nullptr; }, 600));
    const auto event = EventBase::currentOrbEvent();
    ASSERT_TRUE(event->running());
    // Waits until the popup is neither open nor closing, so that the next Offer starts from a
    // closed popup. The result is returned for the caller to assert.
    const auto closeAndWait = [&] {
        f.popup->Close();
        return f.game.app.RunUntil([&] { return !f.popup->isOpen() && !f.popup->isClosing(); }, 300);
    };

    // Set by hand, so the outcome does not depend on whether the map has already shown the intro.
    EventLocal::FindOrInitializeByEventId(event->id()).introShown = false;
    ASSERT_TRUE(f.Offer("Map", 40));
    EXPECT_FALSE(f.Shows("RaceInfo")) << "intro not shown yet";
    ASSERT_TRUE(closeAndWait());

    // The level and the competition stay the same as in the first offer; the flag is the one thing
    // changed, so it has to be what brings RaceInfo up.
    EventLocal::FindOrInitializeByEventId(event->id()).introShown = true;
    ASSERT_TRUE(f.Offer("Map", 40));
    EXPECT_TRUE(f.Shows("RaceInfo"));
    // The countdown of a two-day competition, in days and hours.
    ASSERT_FALSE(f.Text("RaceInfo/MagicOrb/Timer/Text").empty());
    // Just the first characters are compared, because the rest of the countdown can move on
    // between the popup's text and this call. The assertion above keeps front() off an empty
    // string.
    EXPECT_EQ(f.Text("RaceInfo/MagicOrb/Timer/Text").front(), Shared::Model::DateTimeUtil::UntilString(event->endsAt, false).front());
    ASSERT_TRUE(closeAndWait());

    // The intro flag is still set and the player is still at 40, so the lower level number is what
    // hides the time.
    ASSERT_TRUE(f.Offer("Map", 12));
    EXPECT_FALSE(f.Shows("RaceInfo")) << "a replayed level";
    ASSERT_TRUE(closeAndWait());
}

TEST(PlayPopupTest, closedWithoutPlayItLetsTheLevelGoAndTheNextOfferBringsItsOwn) {
    PlayPopupFixture f(12);
    ASSERT_TRUE(f.Offer("Map", 12));
    f.game.app.TapWorld(f.popup->closeButtonButton()->GetGameObject().GetTransform().Position());
    // The level is looked at once the closing is over, not while the popup may still be on its way
    // out.
    ASSERT_TRUE(f.game.app.RunUntil([&] { return !f.popup->isOpen() && !f.popup->isClosing(); }, 300));
    EXPECT_EQ(f.popup->level(), nullptr);
    EXPECT_NE(f.game.map(), nullptr) << "the map stays";
    // The same popup view is used again; a title of 7 shows that nothing of level 12 was kept.
    ASSERT_TRUE(f.Offer("Map", 7));
    EXPECT_EQ(f.Text("ContentHolder/Title"), "7");
}

TEST(PlayPopupTest, overALostLevelItsCloseButtonGoesToTheMap) {
    PlayPopupFixture f(6);
    // Starts a level directly, without the popup, so the map is gone and the popup later opens
    // over a board.
    f.game.mainView()->StartLevel(std::make_unique<Level>("Map", 1));
    ASSERT_TRUE(f.game.RunUntilPlayable());
    // As "Try Again" on the lost popup does, with no map behind.
    ASSERT_TRUE(f.Offer("Map", 6));
    f.game.app.TapWorld(f.popup->closeButtonButton()->GetGameObject().GetTransform().Position());
    // Closing the popup is not enough here: the map has to be loaded again and ready for taps.
    ASSERT_TRUE(f.game.RunUntilMapTakesTaps());
    // The fixture took this pointer on the first map, so the popup view has to outlive both the
    // map and the level scene for it to be read here.
    EXPECT_EQ(f.popup->level(), nullptr);
    EXPECT_EQ(f.game.levelView(), nullptr);
    EXPECT_EQ(f.game.ErrorLines(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
