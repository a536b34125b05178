// Every popup the game registers, opened in German through the popup gallery, asks for no text
// that the German translations lack: a text added to a popup without its German entry would
// show in English to a German player.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Services/AppInfo.h"
#include "Engine/Services/Services.h"
#include "Main/View/MainView.h"
#include "Main/View/PopupManager.h"
#include "Scenes/Gallery/PopupGallery.h"
#include "Scenes/GameScenes.h"
#include "Shared/Model/Localizations/L10n.h"
#include "Shared/Model/Localizations/Language.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Engine::SceneManager;
using Main::View::MainView;
using Main::View::PopupManager;
using Shared::Model::Localizations::L10n;

class GermanPopupTextsTest : public ::testing::Test {
protected:
    GermanPopupTextsTest() {
        auto german = std::make_shared<Engine::AppInfo>();
        german->systemLanguage = "German";
        Engine::Services::SetApp(german);
    }
    ~GermanPopupTextsTest() override { SceneManager::UnregisterAllScenes(); }

    Engine::Headless::TestApp app;
};

TEST_F(GermanPopupTextsTest, everyRegisteredPopupShowsOnlyTextsWithAGermanEntry) {
    GameScenes::Register({.popupGallery = true, .popupGallerySettings = {.openSeconds = 1.0f, .closedSeconds = 0.1f}});
    SceneManager::LoadScene(GameScenes::BOOT_SCENE);
    ASSERT_TRUE(app.RunUntil([] { return MainView::instance() && MainView::instance()->started(); }, 300));
    auto* object = SceneManager::GetSceneByName("Main")->FindRoot("PopupGallery");
    ASSERT_NE(object, nullptr);
    const PopupGallery* gallery = object->GetComponent<PopupGallery>();
    ASSERT_NE(gallery, nullptr);
    const auto registered = static_cast<int>(PopupManager::instance()->registeredPopupViews().size());
    ASSERT_GT(registered, 10);
    // One whole round: every popup the gallery can show opened and closed again.
    ASSERT_TRUE(app.RunUntil(
        [&] { return gallery->openings() + static_cast<int>(gallery->skippedNames().size()) > registered; }, 200 * 60));
    ASSERT_EQ(L10n::language().languageName(), std::optional<std::string>("German"));
    EXPECT_EQ(L10n::language().untranslatedTexts(), std::set<std::string>{});
}

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
