// The game starts over a broken table: the table's error is logged and the start-up scenes
// load all the same, so the player reaches the main view and keeps the stored progress.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/SceneManager.h"
#include "Game/Model/Boosters/BoostersConfig.h"
#include "Loader/View/LoaderView.h"
#include "Main/Model/WheelsOfFortune/WheelOfFortuneConfig.h"
#include "Main/View/MainView.h"
#include "Scenes/GameScenes.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/Model/LocalRemoteSettings.h"
#include "Shared/View/SceneLoader.h"
#include "TestSupport/BrokenJson.h"
#include "TestSupport/CaseNames.h"
#include "TestSupport/ExpectedErrorLog.h"
#include "TestSupport/OverlayResources.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

struct BrokenTable {
    std::string name;
    std::string path;
    std::string text;
};

void PrintTo(const BrokenTable& table, std::ostream* out) { *out << table.name; }

// The tables the start-up itself reads: the map model reads the boosters, the consent record
// the remote settings, the main scene the wheels. The other tables are read when a screen
// first needs them.
const BrokenTable kTables[] = {
    {"boostersNestedDeep", Game::Model::Boosters::BoostersConfig::RESOURCE_PATH, "{\"Moves\": " + TestSupport::DeeplyNested() + "}"},
    {"boostersCut", Game::Model::Boosters::BoostersConfig::RESOURCE_PATH, "{\"Moves\": {\"levels\": ["},
    {"remoteSettingsNestedDeep", Shared::Model::LocalRemoteSettings::RESOURCE_PATH, TestSupport::DeeplyNested()},
    {"remoteSettingsCut", Shared::Model::LocalRemoteSettings::RESOURCE_PATH, "{\"PrivacyPolicyVersion\": "},
    {"wheelsCut", Main::Model::WheelsOfFortune::WheelOfFortuneConfig::RESOURCE_PATH, "[{\"mode\": "},
};

class BrokenTablesStartUpTest : public ::testing::TestWithParam<BrokenTable> {
protected:
    ~BrokenTablesStartUpTest() override { Engine::SceneManager::UnregisterAllScenes(); }

    Engine::Headless::TestApp app;
    Shared::Model::CapturedLog log;
};

TEST_P(BrokenTablesStartUpTest, theStartUpScenesLoadAndTheCoverFadesOut) {
    TestSupport::ExpectedErrorLog expectedErrors;
    TestSupport::OverlayResources::Install()->Set(GetParam().path, GetParam().text);
    GameScenes::Register({});
    Engine::SceneManager::LoadScene(GameScenes::BOOT_SCENE);
    ASSERT_TRUE(app.RunUntil([] { return Main::View::MainView::instance() && Main::View::MainView::instance()->started(); }, 300));
    EXPECT_FALSE(Shared::View::SceneLoader::instance()->isLoading());
    ASSERT_TRUE(app.RunUntil([] { return !Loader::View::LoaderView::instance()->visible(); }, 120));
    EXPECT_GT(log.CountContaining("nested deeper than 32 levels") + log.CountContaining("not valid JSON"), 0);
}

INSTANTIATE_TEST_SUITE_P(Tables, BrokenTablesStartUpTest, ::testing::ValuesIn(kTables), TestSupport::NameFrom<&BrokenTable::name>{});

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
