/*
 * Registers a builder for the "MainAssets" scene, starts its load and runs two frames so that the
 * asynchronous load gets frames to work in. The scene is one manager object with four named child
 * groups, of which "Icons" alone is filled.
 */
#pragma once
// A least "MainAssets" scene with the icon set, which icon tiles draw their icons from.
#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/SceneManager.h"
#include "Main/View/MainAssetsManager.h"
#include "Scenes/Level/LevelScenes.h"

namespace Tavorin::Tessaro::Game::View::Testing {

inline void LoadMainAssetIcons(Engine::Headless::TestApp& app) {
    Engine::SceneManager::RegisterScene("MainAssets", [](Engine::Scene& scene) {
        Engine::GameObject& manager = Engine::GameObject::Create("MainAssetsManager", scene);
        for (const char* group : {"AnimatedCharacters", "Avatars", "Icons", "Tiles"}) Engine::GameObject::Create(group, &manager);
        Scenes::LevelScenes::AddIcons(*manager.FindChild("Icons"));
        // Added last, when the groups and the icons already hang under the object.
        manager.AddComponent<Main::View::MainAssetsManager>();
    });
    Engine::SceneManager::LoadSceneAsync("MainAssets");
    app.RunFrames(2);
}

}  // namespace Tavorin::Tessaro::Game::View::Testing
