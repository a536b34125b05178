#pragma once
// The scene "Map" alone in a headless app of phone size, without the main scene: enough for
// the map's own rules (its buttons, scrolling, sections and panel). A test may change the
// scene after it is built and before it wakes.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/UI/EventSystem.h"
#include "Map/View/LevelButtonView.h"
#include "Map/View/MapView.h"
#include "Scenes/Map/MapScene.h"
#include "Shared/Model/CapturedLog.h"

namespace Tavorin::Tessaro::Map::View::Testing {

inline constexpr const char* BUTTONS_PATH = "MapView/Canvas Map/MapContainer/Content/Buttons/";
inline constexpr const char* SECTIONS_PATH = "MapView/Canvas Map/MapContainer/Content/Sections/";

inline std::string ButtonName(int level) {
    std::string digits = std::to_string(level);
    return "LevelButton" + std::string(4 - digits.size(), '0') + digits;
}

// An object of the built scene before it is loaded, for a test's change to the scene.
inline Engine::GameObject& Built(Engine::Scene& scene, const std::string& path) {
    Engine::GameObject* object = scene.Find(path);
    if (!object) throw std::logic_error("no " + path + " in the built map");
    return *object;
}

class MapSceneFixture : public ::testing::Test {
protected:
    // Touches reach the map's canvases through an event system, as in the game's start-up scenes.
    MapSceneFixture() {
        Engine::GameObject& events = Engine::GameObject::Create("EventSystem", app.TestScene());
        events.AddComponent<Engine::EventSystem>();
        events.AddComponent<Engine::StandaloneInputModule>();
    }
    ~MapSceneFixture() override { Engine::SceneManager::UnregisterAllScenes(); }

    // Builds and loads the map; `change` edits the built scene before it wakes.
    void LoadMap(const std::function<void(Engine::Scene&)>& change = {}) {
        Engine::SceneManager::RegisterScene("Map", [change](Engine::Scene& scene) {
            Scenes::MapScene::Build(scene);
            if (change) change(scene);
        });
        Engine::SceneManager::LoadScene("Map");
        app.RunFrames(2);
    }

    MapView* map() const { return MapView::instance(); }
    LevelButtonView& Button(int level) const {
        auto* view = map()->GetLevelButtonViewForLevel(level);
        if (!view) throw std::logic_error("no button for level " + std::to_string(level));
        return *view;
    }
    static Engine::GameObject* Find(const std::string& path) { return Engine::SceneManager::FindObject(path, true); }
    static bool Shown(const std::string& path) {
        const auto* object = Engine::SceneManager::FindObject(path, true);
        return object && object->ActiveInHierarchy();
    }
    // Scrolls the map so the level's button is in the middle of the view.
    void ShowLevel(int level) {
        map()->SetContentY(map()->GetScrollPositionForLevel(level));
        app.RunFrames(1);
    }

    Shared::Model::CapturedLog log;
    Engine::Headless::TestApp app{Engine::ScreenInfo{540, 960, 220}};
};

}  // namespace Tavorin::Tessaro::Map::View::Testing
