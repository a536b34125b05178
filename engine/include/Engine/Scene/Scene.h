#pragma once
// A named set of root objects. Scenes are built by registered builder functions (see
// SceneManager) and loaded additively next to each other. A scene is "loaded" once its
// builder has run and its objects have woken; objects of a scene under construction stay asleep.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Scene/GameObject.h"

namespace Engine {

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    bool IsLoaded() const { return loaded_; }

    std::vector<GameObject*> RootGameObjects() const;
    GameObject* FindRoot(std::string_view name) const;
    // "Root/Child/Grandchild" from a root object of this scene.
    GameObject* Find(std::string_view path) const;

    // Every T below the roots, depth first, inactive objects included unless asked otherwise.
    template <typename T>
    std::vector<T*> FindComponents(bool includeInactive = true) const {
        std::vector<T*> out;
        for (auto* root : RootGameObjects())
            for (auto* c : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(c);
        return out;
    }
    // The first T of FindComponents' order that `accept` takes, or null.
    template <typename T, typename Accept>
    T* FindFirstComponent(bool includeInactive, const Accept& accept) const {
        for (const auto& root : roots_)
            if (T* found = root->FindComponentInChildren<T>(includeInactive, accept)) return found;
        return nullptr;
    }

private:
    friend class GameObject;
    friend class Runtime;
    friend class Cloner;
    void AddRoot(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> TakeRoot(GameObject& root);
    void SetLoaded(bool loaded);

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    bool loaded_ = false;
};

}  // namespace Engine
