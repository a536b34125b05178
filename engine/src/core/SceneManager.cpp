/*
 * Maps scene names to builder functions and turns them into live scenes kept by Runtime. LoadScene
 * does its work at once, creating the scene, running its builder and then waking it, while the
 * async calls just queue an operation with a flag that tells load (true) from unload (false). Name
 * lookups go through Runtime::Current() and find nothing when there is no runtime.
 */
#include "Engine/Scene/SceneManager.h"

#include <map>
#include <stdexcept>

#include "Runtime.h"

namespace Engine {
namespace {

std::map<std::string, SceneManager::Builder, std::less<>>& Builders() {
    static std::map<std::string, SceneManager::Builder, std::less<>> builders;
    return builders;
}

}  // namespace

void SceneManager::RegisterScene(std::string name, Builder builder) { Builders()[std::move(name)] = std::move(builder); }

bool SceneManager::IsRegistered(std::string_view name) { return Builders().find(name) != Builders().end(); }

void SceneManager::UnregisterAllScenes() { Builders().clear(); }

Scene& SceneManager::LoadScene(const std::string& name) {
    // A scene already present is returned as it is, without running its builder again.
    // GetSceneByName does not check IsLoaded, so this also covers one still being built.
    if (Scene* loaded = GetSceneByName(name)) return *loaded;
    auto it = Builders().find(name);
    if (it == Builders().end()) throw std::invalid_argument("Scene not registered: " + name);
    auto& runtime = Runtime::Get();
    Scene& scene = runtime.NewScene(name);
    const auto builder = it->second;  // the builder may register scenes itself
    // Waking comes after the builder, so a builder that throws never gets its half-filled scene
    // woken. The scene is destroyed and the caller receives the original exception.
    try {
        builder(scene);
    } catch (...) {
        runtime.DestroyScene(scene);
        throw;
    }
    runtime.WakeScene(scene);
    return scene;
}

Scene& SceneManager::CreateScene(const std::string& name) {
    if (GetSceneByName(name)) throw std::invalid_argument("Scene already loaded: " + name);
    auto& runtime = Runtime::Get();
    Scene& scene = runtime.NewScene(name);
    runtime.WakeScene(scene);
    return scene;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto operation = std::make_shared<AsyncOperation>(name);
    Runtime::Get().sceneOperations.push_back({true, operation});
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    auto operation = std::make_shared<AsyncOperation>(name);
    Runtime::Get().sceneOperations.push_back({false, operation});
    return operation;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> out;
    if (auto* runtime = Runtime::Current())
        for (const auto& s : runtime->scenes)
            if (s->IsLoaded()) out.push_back(s.get());
    return out;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    if (auto* runtime = Runtime::Current())
        for (const auto& s : runtime->scenes)
            if (s->Name() == name) return s.get();
    return nullptr;
}

Scene& SceneManager::ActiveScene() {
    auto& runtime = Runtime::Get();
    if (!runtime.activeScene) CreateScene("Untitled");
    return *runtime.activeScene;
}

void SceneManager::SetActiveScene(Scene& scene) { Runtime::Get().activeScene = &scene; }

GameObject* SceneManager::FindObject(std::string_view path, bool includeInactive) {
    for (auto* scene : LoadedScenes()) {
        GameObject* found = scene->Find(path);
        // An inactive match rules out just this scene's result. The search goes on, so an active
        // object at the same path in a later scene can still be returned.
        if (found && (includeInactive || found->ActiveInHierarchy())) return found;
    }
    return nullptr;
}

}  // namespace Engine
