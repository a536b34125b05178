// The game's start-up, run headless from the first frame until the loading cover has faded out.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Headless/TestApp.h"
#include "Engine/Rendering/Graphic.h"
#include "Engine/Rendering/TextDrawing.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Services/AppInfo.h"
#include "Engine/Services/Services.h"
#include "Engine/Time/Time.h"
#include "Game/Model/Levels/Level.h"
#include "Game/View/LevelView.h"
#include "Loader/View/LoaderView.h"
#include "Main/View/MainView.h"
#include "Main/View/PopupManager.h"
#include "Main/View/StartPopup/StartPopupView.h"
#include "Map/Model/MapModel.h"
#include "Map/View/MapView.h"
#include "Scenes/Gallery/GalleryPopupViews.h"
#include "Scenes/GameScenes.h"
#include "Scenes/StartPopupSteps.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/Model/Trackings/Tracking.h"
#include "Shared/View/SceneLoader.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Engine::LogLevel;
using Engine::SceneManager;
using Loader::View::LoaderView;
using Main::View::MainView;
using Main::View::PopupManager;

// Boots the game from its registered scenes inside a headless app and checks what the start-up
// leaves behind, mostly in the captured log and in the state of the views. A test sets any global
// state first, calls Boot, then drives frames until the view it needs exists, because loading the
// boot scene only begins the start-up. The app and the log are new for each test, while registered
// scenes are global.
class StartUpTest : public ::testing::Test {
protected:
    // The destructor body runs before the members are destroyed, so the scenes go while the app
    // and the log are still alive.
    ~StartUpTest() override { SceneManager::UnregisterAllScenes(); }

    // Registering comes first because LoadScene is given the boot scene by name. No frames run
    // here, so a test can still hold the very first ones.
    void Boot(const GameScenes::Options& options = {}) {
        GameScenes::Register(options);
        SceneManager::LoadScene(GameScenes::BOOT_SCENE);
    }
    // The index of the first log line that begins with `start` (or is exactly it), or -1.
    int LineIndex(const std::string& start, bool exact = false) const {
        for (std::size_t i = 0; i < log.lines.size(); ++i) {
            const auto& message = log.lines[i].message;
            // Searching backwards from position 0 can only match at the start, which makes rfind a
            // prefix test. With `exact` off, "Tracking initialized" would also match a line that
            // goes on after those words.
            if (exact ? message == start : message.rfind(start, 0) == 0) return static_cast<int>(i);
        }
        return -1;
    }

    Engine::Headless::TestApp app;
    Shared::Model::CapturedLog log;
};

TEST_F(StartUpTest, theCoverShowsATranslatedTipWhileTheStartUpScenesLoadInOrderAndThenFadesOutWithoutAnError) {
    auto german = std::make_shared<Engine::AppInfo>();
    german->systemLanguage = "German";
    // Set after the fixture has built the app and before Boot, so the scenes find the German
    // player from their first frame.
    Engine::Services::SetApp(german);
    Map::Model::MapModel::instance().SetCurrentLevelNumberUncapped(10);
    Boot();
    // Few enough frames that the cover is still up, so the tip can be read before the fade.
    app.RunFrames(2);
    LoaderView* loader = LoaderView::instance();
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(loader->visible());
    // At level 10 one of the first four tips shows, in the player's language.
    const std::vector<std::string> germanTips = {
        "Verbessere deine Booster: Sie werden stärker und sparen dir Züge.",
        "Tippe auf einen anderen Stein, um das Ziel eines Boosters zu ändern.",
        "Öffne Truhen, um Gratis-Züge oder Extrazeit für das aktuelle Level zu gewinnen.",
        "Wenn du ein Level verlässt, bevor du ein Paar gelöst hast, kostet es kein Leben.",
    };
    const Engine::TextLabel* tip = loader->coverTipText();
    ASSERT_NE(tip, nullptr);
    EXPECT_NE(std::find(germanTips.begin(), germanTips.end(), tip->text), germanTips.end()) << tip->text;
    EXPECT_TRUE(loader->coverTipContainerChild()->ActiveInHierarchy());
    // The label is drawn: its text is in the frame the backend was given.
    const auto& items = app.LastFrame().items;
    // A drawn text may be split into several runs, so they are joined before the comparison. Items
    // without text leave the string empty and do not match a tip.
    EXPECT_TRUE(std::any_of(items.begin(), items.end(), [&](const auto& item) {
        std::string drawn;
        if (item.text)
            for (const auto& run : item.text->runs) drawn += run.text;
        return drawn == tip->text;
    }));

    // The instance is tested before started() because there is no main view in the first frames.
    ASSERT_TRUE(app.RunUntil([] { return MainView::instance() && MainView::instance()->started(); }, 300));
    std::vector<int> order;
    for (const auto& scene : Shared::View::SceneLoader::GAME_INITIAL_SCENES())
        order.push_back(LineIndex("Start async load of " + scene, true));
    // Sorted order alone is not enough: a scene that was never loaded gives -1, and {-1, 12, 15}
    // still counts as sorted. The count of -1 on the next line rules that out. The lines are
    // matched exactly, so a scene whose name begins with another's cannot stand in for it.
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    EXPECT_EQ(std::count(order.begin(), order.end(), -1), 0);
    EXPECT_TRUE(log.Has(LogLevel::Info, "LOADER LOADED ALL!"));
    EXPECT_FALSE(Shared::View::SceneLoader::instance()->isLoading());

    EXPECT_FALSE(loader->visible());
    // Passing true takes in inactive children too, so a graphic left opaque on a hidden object is
    // also found, and the message gives its path.
    for (auto* graphic : loader->GetGameObject().GetComponentsInChildren<Engine::Graphic>(true))
        EXPECT_FLOAT_EQ(graphic->color.a, 0) << graphic->GetGameObject().Path();
    for (const auto& line : log.lines)
        EXPECT_LT(line.level, LogLevel::Error) << line.message;
    // Half a second of fade after about six frames of loading.
    EXPECT_LT(Engine::Time::FrameCount(), 60);
}

TEST_F(StartUpTest, theMainSceneSetsUpTheWheelsTheOffersAndTheNotificationsService) {
    Boot();
    ASSERT_TRUE(app.RunUntil([] { return MainView::instance() && MainView::instance()->started(); }, 300));
    for (const std::string line : {"WheelOfFortuneConfig: Adding wheel Free", "WheelOfFortuneConfig: Adding wheel Premium",
                                   "WeeklyEnergyLimitedOffer: Added offer with storageId: WeeklyEnergy",
                                   "Special3LimitedOffer: Added offer with storageId: Special3",
                                   "LocalNotificationsManager: LocalNotificationsManager initialized: DummyLocalNotificationsService"}) {
        // Exactly one, so a set-up step that runs twice fails as well as one that never runs.
        EXPECT_EQ(log.CountContaining(line), 1) << line;
    }
}

// A warning at every start hides the one that matters: building the scenes and entering the
// map as a new player does, Play tapped, logs none (a text laid out before its arguments are
// known, say, warns of its missing argument each time).
TEST_F(StartUpTest, aNewPlayersStartUpToTheMapLogsNoWarning) {
    Boot();
    ASSERT_TRUE(Testing::TapStartPlay(app));
    // All four conditions have to hold together: the map can exist while the entry is still going
    // on or a popup is open, and warnings logged after that point would escape the loop below.
    ASSERT_TRUE(app.RunUntil([] {
        auto* map = Map::View::MapView::instance();
        return map && map->playButtonVisisble() && !MainView::instance()->enteringMap() &&
               !PopupManager::instance()->hasOpenPopups();
    }, 1200));
    for (const auto& line : log.lines)
        EXPECT_LT(line.level, LogLevel::Warning) << line.message;
}

TEST_F(StartUpTest, theOnlineServicesComeUpTrackingFirstThenTheSocialNetworkThenTheSyncDatabase) {
    Boot();
    ASSERT_TRUE(app.RunUntil([] { return MainView::instance() && MainView::instance()->started(); }, 300));
    const int tracking = LineIndex("Tracking initialized");
    const int social = LineIndex("SocialNetwork initialized: ");
    const int sync = LineIndex("SyncDatabase instantiated: ");
    // With tracking known to be at least 0, the two comparisons below also prove that the other
    // lines exist, since a missing one would be -1 and could not be greater.
    ASSERT_GE(tracking, 0);
    EXPECT_LT(tracking, social);
    EXPECT_LT(social, sync);
    EXPECT_TRUE(Shared::Model::Trackings::Tracking::instance().initialized());
}

TEST_F(StartUpTest, everyPopupOfTheMainSceneRegistersAndTheGalleryPopupOpensOverTheFrozenBackdrop) {
    Boot({.popupGallery = true, .popupGallerySettings = {.popupName = "GalleryMessagePopupView"}});
    ASSERT_TRUE(app.RunUntil([] { return MainView::instance() && MainView::instance()->started(); }, 300));
    auto* manager = PopupManager::instance();
    ASSERT_NE(manager, nullptr);
    // Closed popups are inactive, so they have to be included for the count to match the
    // registered ones. The check for an empty list keeps the sizes from agreeing as 0 and 0.
    const auto all = manager->GetGameObject().GetComponentsInChildren<Main::View::PopupView>(true);
    EXPECT_FALSE(all.empty());
    EXPECT_EQ(manager->registeredPopupViews().size(), all.size());
    EXPECT_EQ(log.CountContaining("has the wrong name for"), 0);

    ASSERT_TRUE(app.RunUntil([&] { return manager->IsPopupOpen<GalleryMessagePopupView>() && manager->backdropShown(); }, 120));
    auto* behind = SceneManager::GetSceneByName("Main")->FindRoot("GalleryBackground");
    // Polled for a few frames, as the live background may be switched off slightly later than the
    // backdrop appears.
    ASSERT_TRUE(app.RunUntil([&] { return !behind->ActiveSelf(); }, 10));
    // Needed before the pointers are compared further down, where two nulls would count as equal.
    ASSERT_NE(manager->screenshotTexture(), nullptr);
    // The backdrop is drawn: the manager's raw image shows the captured picture.
    ASSERT_NE(manager->screenshotRawImage(), nullptr);
    EXPECT_TRUE(manager->screenshotRawImage()->Enabled());
    EXPECT_EQ(manager->screenshotRawImage()->pixels.get(), manager->screenshotTexture());
    EXPECT_NE(manager->GetPopupView<GalleryMessagePopupView>().closeButtonButton(), nullptr);
}

TEST_F(StartUpTest, aDeveloperRunWithNoOneToTapEntersItsLevelAsIfPlayWasTapped) {
    Boot({.startLevelGroup = "Map", .startLevelNumber = 34, .pressStartPlay = true});
    // The level view can exist before its level does, so both are tested.
    const auto dealt = [] {
        auto* levelView = Game::View::LevelView::instance();
        return levelView && levelView->level() != nullptr;
    };
    ASSERT_TRUE(app.RunUntil(dealt, 900)) << "no level without a tap";
    EXPECT_EQ(Game::View::LevelView::instance()->level()->number, 34);
    EXPECT_FALSE(PopupManager::instance()->IsPopupOpen<Main::View::StartPopup::StartPopupView>());
}

TEST_F(StartUpTest, withoutThePressTheStartPopupWaitsForPlay) {
    Boot({.startLevelGroup = "Map", .startLevelNumber = 34});
    ASSERT_TRUE(app.RunUntil([] { return MainView::instance() && MainView::instance()->started(); }, 300));
    // Extra frames after the main view has started, so that a level entered without a press would
    // have time to show itself.
    app.RunFrames(120);
    EXPECT_TRUE(PopupManager::instance()->IsPopupOpen<Main::View::StartPopup::StartPopupView>());
    auto* levelView = Game::View::LevelView::instance();
    // Passes whether there is no level view yet or there is one without a level; the null test
    // comes first to guard the call.
    EXPECT_TRUE(!levelView || !levelView->level());
}

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
