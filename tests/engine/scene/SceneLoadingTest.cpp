// Scenes by name: asynchronous additive loading and unloading, and their objects' lifecycle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Services/Services.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Engine {
namespace {

std::vector<std::string> events;

class Probe : public Component {
protected:
    void Awake() override { events.push_back("Awake " + GetGameObject().Path()); }
    void OnDestroy() override { events.push_back("OnDestroy " + GetGameObject().Path()); }
};

class SceneLoadingTest : public ::testing::Test {
protected:
    SceneLoadingTest() {
        events.clear();
        SceneManager::RegisterScene("Map", [](Scene& scene) {
            auto& root = GameObject::Create("MapView", scene);
            GameObject::Create("Buttons", &root).AddComponent<Probe>();
            events.push_back("built; loaded=" + std::to_string(scene.IsLoaded()));
        });
    }
    ~SceneLoadingTest() override { SceneManager::UnregisterAllScenes(); }
    Headless::TestApp app;
};

TEST_F(SceneLoadingTest, asyncLoadCompletesInTheNextFrameAndWakesTheObjectsAfterBuilding) {
    auto operation = SceneManager::LoadSceneAsync("Map");
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(operation->Progress(), 0);
    EXPECT_EQ(SceneManager::GetSceneByName("Map"), nullptr);

    app.RunFrames(1);
    ASSERT_TRUE(operation->IsDone());
    EXPECT_FALSE(operation->Failed());
    EXPECT_EQ(operation->Progress(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"built; loaded=0", "Awake MapView/Buttons"}));

    const auto loaded = SceneManager::LoadedScenes();
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0]->Name(), "Test");
    EXPECT_EQ(loaded[1]->Name(), "Map");
    EXPECT_EQ(loaded[1]->RootGameObjects().size(), 1u);
    EXPECT_NE(SceneManager::FindObject("MapView/Buttons"), nullptr);
}

TEST_F(SceneLoadingTest, unloadDestroysTheScenesObjectsAndAllowsLoadingAgain) {
    SceneManager::LoadScene("Map");
    Ref<GameObject> view(SceneManager::FindObject("MapView"));
    auto unload = SceneManager::UnloadSceneAsync("Map");
    app.RunFrames(1);
    EXPECT_TRUE(unload->IsDone());
    EXPECT_FALSE(view);
    EXPECT_EQ(SceneManager::GetSceneByName("Map"), nullptr);
    EXPECT_EQ(events.back(), "OnDestroy MapView/Buttons");

    SceneManager::LoadScene("Map");
    EXPECT_NE(SceneManager::GetSceneByName("Map"), nullptr);
}

TEST_F(SceneLoadingTest, unknownScenesFailClearly) {
    TestSupport::ExpectedErrorLog expectedErrors;
    Services::Log().SetConsoleOutput(false);
    EXPECT_THROW(SceneManager::LoadScene("Nowhere"), std::invalid_argument);
    auto load = SceneManager::LoadSceneAsync("Nowhere");
    auto unload = SceneManager::UnloadSceneAsync("Nowhere");
    app.RunFrames(1);
    Services::Log().SetConsoleOutput(true);
    EXPECT_TRUE(load->IsDone() && load->Failed());
    EXPECT_TRUE(unload->IsDone() && unload->Failed());
}

TEST_F(SceneLoadingTest, loadingALoadedSceneAddsNoSecondCopy) {
    SceneManager::LoadScene("Map");
    auto again = SceneManager::LoadSceneAsync("Map");
    app.RunFrames(1);
    EXPECT_TRUE(again->IsDone());
    EXPECT_EQ(SceneManager::LoadedScenes().size(), 2u);
}

class Loader : public Component {
public:
    std::vector<float> progress;
    bool done = false;
    Routine LoadCo(std::string name) {
        auto operation = SceneManager::LoadSceneAsync(name);
        while (!operation->IsDone()) {
            progress.push_back(operation->Progress());
            co_await NextFrame{};
        }
        progress.push_back(operation->Progress());
        done = true;
    }
};

TEST_F(SceneLoadingTest, aRoutinePollingTheLoadSeesItsProgressAndTheDoneFlag) {
    auto& loader = GameObject::Create("Loader").AddComponent<Loader>();
    loader.StartRoutine(loader.LoadCo("Map"));
    EXPECT_TRUE(app.RunUntil([&] { return loader.done; }, 10));
    EXPECT_EQ(loader.progress, (std::vector<float>{0, 1}));
    EXPECT_TRUE(SceneManager::GetSceneByName("Map")->IsLoaded());
}

TEST_F(SceneLoadingTest, newRootObjectsGoToTheActiveScene) {
    auto& map = SceneManager::LoadScene("Map");
    EXPECT_EQ(GameObject::Create("Loose").GetScene(), &app.TestScene());
    SceneManager::SetActiveScene(map);
    EXPECT_EQ(GameObject::Create("Placed").GetScene(), &map);
}

}  // namespace
}  // namespace Engine
