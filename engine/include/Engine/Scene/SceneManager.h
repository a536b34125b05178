#pragma once
// Scenes by name. Builders are registered once (they outlive any Application); loading
// needs a running Application.
//
// Asynchronous loads and unloads are carried out in the scene phase of the next frame
// (after input, before Start): a load runs the builder and wakes the scene's objects, an
// unload destroys them. The operation's progress is 0 until then and 1 with IsDone after.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Scene/Scene.h"

namespace Engine {

class AsyncOperation {
public:
    explicit AsyncOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}
    const std::string& SceneName() const { return sceneName_; }
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    // Done without effect: the scene was unknown (load) or not loaded (unload).
    bool Failed() const { return failed_; }

    void Finish(bool failed) {
        progress_ = 1;
        done_ = true;
        failed_ = failed;
    }

private:
    std::string sceneName_;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // A later registration under the same name replaces the earlier one.
    static void RegisterScene(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);
    static void UnregisterAllScenes();

    // Builds and wakes a registered scene now, next to the loaded ones. Throws
    // std::invalid_argument "Scene not registered: <name>" for an unknown name; a scene that
    // is already loaded is returned as it is.
    static Scene& LoadScene(const std::string& name);
    // An empty, loaded scene (for tests and code-built content).
    static Scene& CreateScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

    // Loaded scenes in load order.
    static std::vector<Scene*> LoadedScenes();
    static Scene* GetSceneByName(std::string_view name);
    // Where new root objects go: the first loaded scene unless set otherwise.
    static Scene& ActiveScene();
    static void SetActiveScene(Scene& scene);

    // "Root/Child" searched in every loaded scene, in load order.
    static GameObject* FindObject(std::string_view path, bool includeInactive = false);

    // Every T of the loaded scenes, active and enabled ones unless asked otherwise.
    template <typename T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        for (auto* scene : LoadedScenes())
            for (auto* c : scene->FindComponents<T>(includeInactive))
                if (includeInactive || c->IsActiveAndEnabled()) out.push_back(c);
        return out;
    }
    // The first of FindObjectsOfType, found without collecting the others: Camera::Main asks
    // this several times a frame.
    template <typename T>
    static T* FindObjectOfType(bool includeInactive = false) {
        const auto accept = [includeInactive](const T& c) { return includeInactive || c.IsActiveAndEnabled(); };
        for (auto* scene : LoadedScenes())
            if (T* found = scene->FindFirstComponent<T>(includeInactive, accept)) return found;
        return nullptr;
    }
};

}  // namespace Engine
