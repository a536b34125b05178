// A frame after which a scene loads or unloads goes to the backend as such, so that a window
// can leave the loading cover on the screen and go on to the scene's frame at once instead of
// waiting for the display; the frame that loads the scene, and every other, is presented. The
// window's loop rests to keep its frame rate only after frames that leave no scene change.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Engine/Backends/Backend.h"
#include "Engine/Backends/FramePacing.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/SceneManager.h"
#include "TestSupport/CaseNames.h"

namespace Engine {
namespace {

class RecordingBackend final : public IBackend {
public:
    std::vector<std::string> frames;
    ScreenInfo Screen() const override { return {}; }
    void PollInput(std::vector<InputEvent>&) override {}
    void Present(const DrawList&) override { frames.emplace_back("presented"); }
    void PresentBeforeSceneChange(const DrawList&) override { frames.emplace_back("before a scene change"); }
    std::optional<CapturedFrame> Capture() override { return std::nullopt; }
    void ApplyOrientation(const OrientationRules&) override {}
};

// Asks for a load of "Map" in its first update and for its unload in its third.
class AsksForScenes : public Component {
protected:
    void Update() override {
        ++updates_;
        if (updates_ == 1) SceneManager::LoadSceneAsync("Map");
        if (updates_ == 3) SceneManager::UnloadSceneAsync("Map");
    }

private:
    int updates_ = 0;
};

TEST(FramesBeforeSceneChange, onlyTheFramesThatLeaveALoadOrUnloadForTheNextGoAsSuch) {
    SceneManager::RegisterScene("Map", [](Scene& scene) { GameObject::Create("MapView", scene); });
    RecordingBackend backend;
    {
        Application app(backend);
        GameObject::Create("Asker", SceneManager::CreateScene("Test")).AddComponent<AsksForScenes>();
        std::vector<bool> queued;
        for (int i = 0; i < 5; ++i) {
            app.RunFrame(1.0f / 60);
            queued.push_back(app.SceneOperationsQueued());
        }
        EXPECT_EQ(queued, (std::vector<bool>{true, false, true, false, false}));
        EXPECT_EQ(backend.frames, (std::vector<std::string>{"before a scene change", "presented", "before a scene change",
                                                            "presented", "presented"}));
        EXPECT_EQ(SceneManager::GetSceneByName("Map"), nullptr) << "loaded, then unloaded";
    }
    SceneManager::UnregisterAllScenes();
}

struct PauseCase {
    std::string name;
    double spent;
    int targetRate;
    bool sceneChangeQueued;
    double pause;
};

void PrintTo(const PauseCase& c, std::ostream* out) { *out << c.name; }

class FramePauseTest : public ::testing::TestWithParam<PauseCase> {};

TEST_P(FramePauseTest, restsOnlyTheRestOfTheFrameAndNotBeforeASceneChange) {
    const PauseCase& c = GetParam();
    EXPECT_NEAR(FramePause(c.spent, c.targetRate, c.sceneChangeQueued), c.pause, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FramePauseTest,
    ::testing::Values(PauseCase{"quick frame at 60", 0.004, 60, false, 1.0 / 60 - 0.004},
                      PauseCase{"quick frame at 30", 0.004, 30, false, 1.0 / 30 - 0.004},
                      PauseCase{"no rate set keeps 60", 0.004, 0, false, 1.0 / 60 - 0.004},
                      PauseCase{"frame over its budget", 0.020, 60, false, 0},
                      PauseCase{"quick frame before a scene change", 0.004, 60, true, 0}),
    TestSupport::NameFrom<&PauseCase::name>{});

}  // namespace
}  // namespace Engine
