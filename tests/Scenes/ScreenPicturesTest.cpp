// What the start-up screens look like, pinned as picture goldens: the loading cover with its
// tip, and a popup over the frozen picture of the scene behind it. Drawn headless on a half-size
// phone screen in English with a fixed seed, so every run draws the same pixels.
#include <gtest/gtest.h>

#include <memory>

#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Services/AppInfo.h"
#include "Engine/Services/Services.h"
#include "Loader/View/LoaderView.h"
#include "Main/View/MainView.h"
#include "Main/View/PopupManager.h"
#include "Map/Model/MapModel.h"
#include "Scenes/Gallery/GalleryPopupViews.h"
#include "Scenes/GameScenes.h"
#include "TestSupport/PictureGolden.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Engine::SceneManager;
using Main::View::MainView;
using Main::View::PopupManager;

class ScreenPicturesTest : public ::testing::Test {
protected:
    ScreenPicturesTest() : app(Engine::ScreenInfo{540, 960, 220}) {
        auto english = std::make_shared<Engine::AppInfo>();
        english->systemLanguage = "English";
        Engine::Services::SetApp(english);
        Engine::Services::SharedRandom().Seed(1);
        // The popups' backdrop is a real picture of the last frame, as on a device.
        app.Backend().SetDrawnCaptures(true);
    }
    ~ScreenPicturesTest() override { SceneManager::UnregisterAllScenes(); }

    void Boot(const GameScenes::Options& options = {}) {
        GameScenes::Register(options);
        SceneManager::LoadScene(GameScenes::BOOT_SCENE);
    }

    Engine::Headless::TestApp app;
};

TEST_F(ScreenPicturesTest, theLoadingCoverShowsTheNameOverThreeTilesAndATip) {
    Map::Model::MapModel::instance().SetCurrentLevelNumberUncapped(10);
    Boot();
    app.RunFrames(2);
    auto* loader = Loader::View::LoaderView::instance();
    ASSERT_NE(loader, nullptr);
    ASSERT_TRUE(loader->visible());
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(app, "loader/cover"));
}

TEST_F(ScreenPicturesTest, theGalleryPopupStandsOverTheFrozenPictureOfTheBoard) {
    Boot({.popupGallery = true, .popupGallerySettings = {.popupName = "GalleryMessagePopupView"}});
    ASSERT_TRUE(app.RunUntil([] { return MainView::instance() && MainView::instance()->started(); }, 300));
    auto* manager = PopupManager::instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(app.RunUntil([&] { return manager->IsPopupOpen<GalleryMessagePopupView>() && manager->backdropShown(); }, 120));
    // The live board is switched off behind the backdrop: what shows of it is the picture.
    auto* behind = SceneManager::GetSceneByName("Main")->FindRoot("GalleryBackground");
    ASSERT_TRUE(app.RunUntil([&] { return !behind->ActiveSelf(); }, 10));
    app.AdvanceRealSeconds(1);  // the opening animation is over, the popup stays for 2.5 s
    ASSERT_TRUE(manager->IsPopupOpen<GalleryMessagePopupView>());
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(app, "popups/gallery-popup"));
}

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
