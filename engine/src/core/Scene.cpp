/*
 * Owns a scene's top-level objects and finds them by name or slash-separated path. AddRoot takes
 * ownership and links the object to this scene, while TakeRoot gives ownership back without
 * destroying it, or null for an object that is not a root here.
 */
#include "Engine/Scene/Scene.h"

#include <algorithm>

namespace Engine {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::RootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

GameObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& r : roots_)
        if (r->Name() == name) return r.get();
    return nullptr;
}

GameObject* Scene::Find(std::string_view path) const {
    // "A/B/C" looks up root "A" and passes "B/C" to its Find. Without a slash, npos makes substr
    // take the whole path.
    const std::size_t slash = path.find('/');
    GameObject* root = FindRoot(path.substr(0, slash));
    if (!root || slash == std::string_view::npos) return root;
    return root->Find(path.substr(slash + 1));
}

void Scene::AddRoot(std::unique_ptr<GameObject> root) {
    root->scene_ = this;
    root->parent_ = nullptr;
    GameObject::NamesChanged();
    roots_.push_back(std::move(root));
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject& root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &root; });
    if (it == roots_.end()) return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

void Scene::SetLoaded(bool loaded) { loaded_ = loaded; }

}  // namespace Engine
