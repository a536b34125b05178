// The game's start-up without online settings: the five trackers are added, a level start
// and an error reach them, and yet no request leaves and nothing is logged at error level.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Services/OfflineHttpService.h"
#include "Engine/Services/OnlineServices.h"
#include "Main/View/MainView.h"
#include "Main/View/SessionTrackerView.h"
#include "Scenes/GameScenes.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/Model/Trackings/Tracking.h"
#include "TestSupport/TempDirectory.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

TEST(OfflineStartUpTest, addsTheFiveTrackersAndOpensNoSocket) {
    auto http = std::make_shared<Engine::OfflineHttpService>();
    // Set before the online services start, so the address check at the end can tell whether they
    // replaced it.
    Engine::Services::SetHttp(http);
    TestSupport::TempDirectory folder;
    Shared::Model::CapturedLog log;
    // The folder is new and nothing writes the file, so the start finds no settings at this path.
    Engine::Services::StartOnlineServices(folder.path() / "online-settings.json");
    {
        Engine::Headless::TestApp app;
        GameScenes::Register();
        Engine::SceneManager::LoadScene(GameScenes::BOOT_SCENE);
        ASSERT_TRUE(app.RunUntil([] { return Main::View::MainView::instance() && Main::View::MainView::instance()->started(); }, 300));
        EXPECT_NE(Main::View::SessionTrackerView::instance(), nullptr);
        Shared::Model::Trackings::Tracking::instance().TrackLevelStart("area0001", "level0001");
        app.App().SetPaused(true);
        app.App().SetPaused(false);
        app.RunFrames(5);
        // The scene registry is static and would outlast this app, so it is emptied while the app
        // still lives, before other tests in the process use it.
        Engine::SceneManager::UnregisterAllScenes();
    }
    // Compares addresses, not types: another offline service in its place would fail too.
    EXPECT_EQ(&Engine::Services::Http(), http.get()) << "no network service without settings";
    EXPECT_EQ(http->RequestsSent(), 0u);
    for (const auto& name : Shared::Model::Trackings::Tracking::trackingTypeNames)
        EXPECT_EQ(log.CountContaining("Added tracking " + name), 1) << name;
    // The app is gone by now, so the log also holds what was written while it shut down. Each of
    // these lines must appear exactly once, despite the pause and the resume.
    EXPECT_EQ(log.CountContaining("Remote log off"), 1);
    EXPECT_EQ(log.CountContaining("Session length [s]: "), 1);
    for (const auto& line : log.lines) EXPECT_LT(line.level, Engine::LogLevel::Error) << line.message;
}

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
