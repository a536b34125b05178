// The scene loader: start-up scenes one at a time in order, the clean-up of each loaded scene,
// set-up errors, and loading and unloading on request.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/AudioListener.h"
#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Services/Services.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/EventSystem.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/View/ActivateOnStart.h"
#include "Shared/View/SceneLoader.h"
#include "TestSupport/CaseNames.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Shared::View {
namespace {

using Engine::GameObject;
using Engine::LogLevel;
using Engine::Scene;
using Engine::SceneManager;

// Starts a scene loader on a headless app whose scenes are registered as small build functions,
// steps frames until it is idle, and checks what woke, what was logged and how often the settings
// store was flushed. Probes in the registered scenes add entries to this vector and save one
// setting each. The vector outlives a single test, so the fixture empties it before it registers
// the scenes. A test must put its own store or scene in place before StartLoader, because the
// loader begins at once.
std::vector<std::string> wakes;

// Notes the scene it woke in and the frame, so a test sees the order and the pacing.
class WakeProbe final : public Engine::Component {
protected:
    void Awake() override {
        // An entry reads like "Main@7": the scene's name, then the frame count. WokenScenes cuts
        // it at the '@' again.
        wakes.push_back(GetGameObject().GetScene()->Name() + "@" + std::to_string(Engine::Time::FrameCount()));
    }
};

// Saves a record of its scene when it wakes, as the models the start-up scenes bring up do.
class SavingProbe final : public Engine::Component {
protected:
    void Awake() override {
        Engine::Services::Settings().SetInt(GetGameObject().GetScene()->Name() + ".Woken", 1);
        // The flush has to report success even while the loader holds flushes off, otherwise the
        // test running at that moment fails. The key is the scene's name plus ".Woken", so a test
        // can ask the store for each scene separately.
        if (!Engine::Services::Settings().Flush()) ADD_FAILURE() << "a save was refused";
    }
};

class SceneLoaderTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the app already exists when the scenes are
    // registered.
    SceneLoaderTest() {
        wakes.clear();
        RegisterProbeScenes("");
    }
    // Every start-up scene and "Map" but `missing` holds one probe.
    static void RegisterProbeScenes(const std::string& missing) {
        // Starting from an empty registry lets a test call this again after the constructor has
        // run: a scene named in `missing` is then really gone and not left over from the first
        // call.
        SceneManager::UnregisterAllScenes();
        // This is a copy, so adding "Map" does not change the loader's own list of start-up
        // scenes.
        auto names = SceneLoader::GAME_INITIAL_SCENES();
        names.push_back("Map");
        for (const auto& name : names)
            if (name != missing)
                SceneManager::RegisterScene(name, [](Scene& scene) {
                    // The function captures nothing and works on the scene it is given. The probes
                    // read the name from their object's scene, so the same function serves every
                    // registered name.
                    GameObject& probe = GameObject::Create("Probe", scene);
                    probe.AddComponent<WakeProbe>();
                    probe.AddComponent<SavingProbe>();
                });
    }
    // Registrations are made through static calls and not through the fixture, so they are taken
    // back here to keep them out of the next test.
    ~SceneLoaderTest() override { SceneManager::UnregisterAllScenes(); }

    // Starts the loader in the test scene, whose camera becomes the main camera.
    SceneLoader& StartLoader() {
        // Adding the component is enough to start the loading: isLoading is already true when this
        // returns.
        auto& loader = GameObject::Create("SceneLoader").AddComponent<SceneLoader>();
        return loader;
    }
    bool RunUntilLoaded(SceneLoader& loader) {
        // Being done takes both: no load in progress, and the loader having disabled itself.
        return app.RunUntil([&] { return !loader.isLoading() && !loader.Enabled(); }, 120);
    }
    std::vector<std::string> WokenScenes() const {
        std::vector<std::string> names;
        // "Main@7" becomes "Main". Order and repeats are kept, so a scene that woke twice is
        // listed twice.
        for (const auto& wake : wakes) names.push_back(wake.substr(0, wake.find('@')));
        return names;
    }

    Engine::Headless::TestApp app;
    Model::CapturedLog log;
};

TEST_F(SceneLoaderTest, theStartUpScenesLoadOneAFrameInOrderAndTheLoaderDisablesItself) {
    auto& loader = StartLoader();
    EXPECT_EQ(Engine::Time::TargetFrameRate(), 60);
    EXPECT_TRUE(loader.isLoading());
    ASSERT_TRUE(RunUntilLoaded(loader));

    EXPECT_EQ(WokenScenes(), SceneLoader::GAME_INITIAL_SCENES());
    for (std::size_t i = 1; i < wakes.size(); ++i) EXPECT_NE(wakes[i], wakes[i - 1]) << "two scenes in one frame";
    EXPECT_TRUE(log.Has(LogLevel::Info, "LOADER LOADED ALL!"));
    EXPECT_EQ(loader.mainCamera(), &app.MainCamera());
    // The object was created with nothing but the loader on it, so the event system and the
    // listener were added during the start.
    EXPECT_NE(loader.GetGameObject().GetComponent<Engine::EventSystem>(), nullptr);
    EXPECT_NE(loader.GetGameObject().GetComponent<Engine::AudioListener>(), nullptr);
    // 1080 x 1920 pixels: 1920 * 10 / 1400.
    EXPECT_EQ(loader.GetGameObject().GetComponent<Engine::EventSystem>()->pixelDragThreshold, 13);
}

TEST_F(SceneLoaderTest, theStartUpScenesSavesReachTheStoreAtOnceAndWaitForTheDiskOnceWhenAllAreIn) {
    const auto store = std::make_shared<Engine::MemorySettingsStore>();
    Engine::Services::SetSettings(store);
    auto& loader = StartLoader();
    app.RunFrames(3);
    ASSERT_TRUE(loader.isLoading());
    EXPECT_EQ(store->GetInt("Loader.Woken", 0), 1) << "a save reaches the store before the flush";
    EXPECT_EQ(store->FlushCount(), 0);
    ASSERT_TRUE(RunUntilLoaded(loader));
    // Each start-up scene's probe asked for a flush of its own, yet a single one reaches the
    // store.
    EXPECT_EQ(store->FlushCount(), 1);
    for (const auto& name : SceneLoader::GAME_INITIAL_SCENES()) EXPECT_EQ(store->GetInt(name + ".Woken", 0), 1) << name;
    // However the loader holds the flushes off, the service must hand out the test's own store
    // again afterwards.
    EXPECT_EQ(&Engine::Services::Settings(), store.get());

    // Later scenes save as any record does, each save its own flush.
    auto mapLoad = loader.StartRoutine(loader.LoadSceneCo("Map"));
    ASSERT_TRUE(app.RunUntil([&] { return !mapLoad.IsRunning(); }, 120));
    EXPECT_EQ(store->FlushCount(), 2);
}

TEST_F(SceneLoaderTest, goingToTheBackgroundDuringTheStartFlushesWhatTheStartHasSaved) {
    const auto store = std::make_shared<Engine::MemorySettingsStore>();
    Engine::Services::SetSettings(store);
    auto& loader = StartLoader();
    app.RunFrames(3);
    ASSERT_TRUE(loader.isLoading());
    app.App().SetPaused(true);
    EXPECT_EQ(store->FlushCount(), 1);
    app.App().SetPaused(false);
    // Scenes that wake after the pause save again, so a new flush is owed although the pause has
    // already paid for the earlier saves.
    ASSERT_TRUE(RunUntilLoaded(loader));
    EXPECT_EQ(store->FlushCount(), 2) << "the saves after coming back are flushed at the end";
    app.App().SetPaused(true);
    EXPECT_EQ(store->FlushCount(), 2) << "nothing is owed once the start is over";
}

// A switch of screens behind the cover holds the flushes off the same way: overlapping holds
// end in one flush when the last is let go, and going to the background flushes what is owed.
TEST_F(SceneLoaderTest, heldFlushesWaitForTheLastHoldAndTheBackgroundFlushesWhatIsOwed) {
    const auto store = std::make_shared<Engine::MemorySettingsStore>();
    Engine::Services::SetSettings(store);
    auto& loader = StartLoader();
    ASSERT_TRUE(RunUntilLoaded(loader));
    ASSERT_EQ(store->FlushCount(), 1);

    // A hold lasts until its handle is reset. The count starts at 1 from the start-up, stays there
    // through the held load of "Map", and goes to 2 with the pause, 3 with the last release and 4
    // with the unheld save.
    auto first = loader.HoldFlushes();
    auto second = loader.HoldFlushes();
    auto mapLoad = loader.StartRoutine(loader.LoadSceneCo("Map"));
    ASSERT_TRUE(app.RunUntil([&] { return !mapLoad.IsRunning(); }, 120));
    EXPECT_EQ(store->GetInt("Map.Woken", 0), 1) << "the save reaches the store at once";
    EXPECT_EQ(store->FlushCount(), 1);
    app.App().SetPaused(true);
    EXPECT_EQ(store->FlushCount(), 2);
    app.App().SetPaused(false);
    // The pause has written what was owed. This save makes a flush due again, so that letting go
    // of the last hold has something to write. Its Flush returns true although it is only put off.
    Engine::Services::Settings().SetInt("Later", 1);
    ASSERT_TRUE(Engine::Services::Settings().Flush());
    first.reset();
    EXPECT_EQ(store->FlushCount(), 2) << "the other hold still puts it off";
    second.reset();
    EXPECT_EQ(store->FlushCount(), 3);
    EXPECT_EQ(&Engine::Services::Settings(), store.get());
    ASSERT_TRUE(Engine::Services::Settings().Flush());
    EXPECT_EQ(store->FlushCount(), 4) << "with no hold a save flushes at once";
}

TEST_F(SceneLoaderTest, aHoldTakenDuringTheStartPutsTheStartsFlushOffUntilItIsLetGo) {
    const auto store = std::make_shared<Engine::MemorySettingsStore>();
    Engine::Services::SetSettings(store);
    auto& loader = StartLoader();
    app.RunFrames(2);
    auto hold = loader.HoldFlushes();
    ASSERT_TRUE(RunUntilLoaded(loader));
    // The start is over and its saves are in the store, but the handle taken above is still out,
    // so the end of the loading may not flush.
    EXPECT_EQ(store->FlushCount(), 0);
    hold.reset();
    EXPECT_EQ(store->FlushCount(), 1);
}

TEST_F(SceneLoaderTest, aLoadedScenesCamerasGoAndItsMarkedObjectsAreActivated) {
    // Two of each, the second deeper down: every one is found, not only the first of its class.
    SceneManager::RegisterScene("Game", [](Scene& scene) {
        GameObject::Create("Stray Camera", scene).AddComponent<Engine::Camera>();
        GameObject& later = GameObject::Create("Later", scene);
        later.AddComponent<ActivateOnStart>();
        // The object is switched off after it has been marked, so the loader's search has to reach
        // inactive objects as well, here and one level down under "Panel".
        later.SetActive(false);
        GameObject& panel = GameObject::Create("Panel", scene);
        GameObject::Create("Inner Camera", &panel).AddComponent<Engine::Camera>();
        GameObject& laterToo = GameObject::Create("LaterToo", &panel);
        laterToo.AddComponent<ActivateOnStart>();
        laterToo.SetActive(false);
    });
    auto& loader = StartLoader();
    ASSERT_TRUE(RunUntilLoaded(loader));
    app.RunFrames(1);
    const Scene* game = SceneManager::GetSceneByName("Game");
    EXPECT_EQ(game->FindRoot("Stray Camera"), nullptr);
    EXPECT_EQ(game->Find("Panel/Inner Camera"), nullptr);
    EXPECT_TRUE(game->FindRoot("Later")->ActiveSelf());
    EXPECT_TRUE(game->Find("Panel/LaterToo")->ActiveSelf());
    EXPECT_TRUE(log.Has(LogLevel::Info, "activated Later"));
    EXPECT_TRUE(log.Has(LogLevel::Info, "activated LaterToo"));
}

// A scene whose set-up is broken, or that cannot be loaded at all, is reported, and the
// remaining scenes still load so that nothing waits for the loader forever.
struct BrokenSceneCase {
    const char* what;
    // Null means that the scene is not registered at all, as opposed to one that loads with
    // something wrong in it.
    void (*build)(Scene&);
    const char* error;
};

// GoogleTest finds this function through the struct's namespace and prints the case with it, so it
// must stay beside the struct; otherwise a failure would show the raw bytes.
void PrintTo(const BrokenSceneCase& c, std::ostream* out) { *out << c.what; }

class SceneLoaderBrokenSceneTest : public SceneLoaderTest, public ::testing::WithParamInterface<BrokenSceneCase> {};

TEST_P(SceneLoaderBrokenSceneTest, isReportedAndTheLoadingStateClears) {
    TestSupport::ExpectedErrorLog expectedErrors;
    const auto& broken = GetParam();
    // The fixture has already registered a working "MainAssets". Either the broken build takes its
    // place, or all scenes are registered afresh without it.
    if (broken.build)
        SceneManager::RegisterScene("MainAssets", broken.build);
    else
        RegisterProbeScenes("MainAssets");
    auto& loader = StartLoader();
    ASSERT_TRUE(RunUntilLoaded(loader));
    // A scene counts as failed both when it cannot be loaded and when it loads with a stray
    // component.
    EXPECT_EQ(loader.failedScenes(), std::vector<std::string>{"MainAssets"});
    EXPECT_TRUE(log.Has(LogLevel::Error, broken.error)) << broken.what;
    // "MainAssets" is absent in each case because the broken builds hold no probe. The other
    // start-up scenes must all be there, still in their order.
    EXPECT_EQ(WokenScenes(), (std::vector<std::string>{"Loader", "Game", "Tutorial1", "Main"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneLoaderBrokenSceneTest,
    ::testing::Values(
        BrokenSceneCase{"stray audio listener",
                        [](Scene& scene) { GameObject::Create("Ears", scene).AddComponent<Engine::AudioListener>(); },
                        "AudioListener in MainAssets. Please remove!"},
        BrokenSceneCase{"stray event system",
                        [](Scene& scene) { GameObject::Create("Events", scene).AddComponent<Engine::EventSystem>(); },
                        "EventSystem in MainAssets. Please remove!"},
        BrokenSceneCase{"unknown scene", nullptr, "Scene MainAssets could not be loaded"}),
    TestSupport::NameFrom<&BrokenSceneCase::what>{});

TEST_F(SceneLoaderTest, theOwnSceneNeedsExactlyOneCameraAndNoEventSystemOrNothingLoads) {
    TestSupport::ExpectedErrorLog expectedErrors;
    // The app brings a main camera of its own, so this one makes two.
    GameObject::Create("Second Camera").AddComponent<Engine::Camera>();
    StartLoader();
    app.RunFrames(10);
    EXPECT_TRUE(wakes.empty());
    // Ten frames have run and the message is there once, so the check is not repeated each frame.
    EXPECT_EQ(log.CountContaining("One and only one camera required"), 1);
}

TEST_F(SceneLoaderTest, loadSceneOfALoadedSceneEndsAtOnceAndAQueuedOneLoadsAfterTheStartUpScenes) {
    auto& loader = StartLoader();
    app.RunFrames(2);  // the chain is under way
    auto mapLoad = loader.StartRoutine(loader.LoadSceneCo("Map"));
    auto again = loader.StartRoutine(loader.LoadSceneCo("Map"));
    ASSERT_TRUE(app.RunUntil([&] { return !mapLoad.IsRunning(); }, 120));
    EXPECT_NE(SceneManager::GetSceneByName("Map"), nullptr);
    EXPECT_EQ(WokenScenes().back(), "Map");
    // Two requests were made while "Map" was still to be loaded, but only the first one queues it.
    EXPECT_EQ(log.CountContaining("Queing loading of Map"), 1);
    app.RunFrames(1);
    EXPECT_FALSE(again.IsRunning());

    auto loaded = loader.StartRoutine(loader.LoadSceneCo("Main"));
    // "Main" was loaded before "Map" had its turn, so this request ends inside StartRoutine
    // without waiting for a frame, and the count below shows that the scene did not wake again.
    EXPECT_FALSE(loaded.IsRunning());
    const auto woken = WokenScenes();
    EXPECT_EQ(std::count(woken.begin(), woken.end(), "Main"), 1);
}

TEST_F(SceneLoaderTest, unloadingLeavesTheOwnSceneAndUnknownScenesAloneAndAnUnloadedSceneLoadsAgain) {
    auto& loader = StartLoader();
    ASSERT_TRUE(RunUntilLoaded(loader));
    auto own = loader.StartRoutine(loader.UnloadSceneCo("Test"));
    auto unknown = loader.StartRoutine(loader.UnloadSceneCo("Nowhere"));
    EXPECT_FALSE(own.IsRunning());
    EXPECT_FALSE(unknown.IsRunning());
    EXPECT_NE(SceneManager::GetSceneByName("Test"), nullptr);

    auto unload = loader.StartRoutine(loader.UnloadSceneCo("Main"));
    ASSERT_TRUE(app.RunUntil([&] { return !unload.IsRunning(); }, 10));
    EXPECT_EQ(SceneManager::GetSceneByName("Main"), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Info, "Unloaded Main scene"));

    auto reload = loader.StartRoutine(loader.LoadSceneCo("Main"));
    ASSERT_TRUE(app.RunUntil([&] { return !reload.IsRunning(); }, 10));
    EXPECT_NE(SceneManager::GetSceneByName("Main"), nullptr);
    // A load on request must also leave the loader disabled, the state that RunUntilLoaded waits
    // for.
    EXPECT_FALSE(loader.Enabled());
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::View
