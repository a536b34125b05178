#pragma once
// A scene object whose inactive children are templates, handed out as clones and sprites by a
// slash-separated path below it ("Tiles/StandardTile"). Every path is resolved once per
// manager: hits and misses are cached, so a repeated clone costs one lookup.
#include <algorithm>
#include <string>
#include <unordered_map>

#include "Engine/Core/TypeName.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/PreparedCopy.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Services/Services.h"
#include "Shared/View/SingletonBaseView.h"

namespace Tavorin::Tessaro::Shared::View {

template <typename T>
class AssetsManagerBase : public SingletonBaseView<T> {
public:
    using Engine::Component::GetGameObject;

    // The template at the path, or null (logged once per path).
    Engine::GameObject* GetGameObject(const std::string& path) {
        auto it = gameObjectsByPath_.find(path);
        if (it == gameObjectsByPath_.end()) it = gameObjectsByPath_.emplace(path, GetGameObjectUncached(path)).first;
        return it->second.Get();
    }

    // An active clone of the template under `parent`, at local position zero; null with a
    // warning when there is no such template.
    Engine::GameObject* InstantiateGameObject(const std::string& path, Engine::GameObject* parent) {
        Engine::GameObject* found = GetGameObject(path);
        if (!found) {
            Engine::Services::Log().Warning("Not found on InstantiateGameObject: " + path);
            return nullptr;
        }
        return &Shown(Engine::Instantiate(*found, parent, false));
    }

    // A copy of the template made ahead for objects of `scene` (see Engine::PrepareCopy), to be
    // placed with PlaceCopy; empty when there is no such template.
    Engine::PreparedCopy PrepareCopy(const std::string& path, Engine::Scene& scene) {
        Engine::GameObject* found = GetGameObject(path);
        return found ? Engine::PrepareCopy(*found, scene) : Engine::PreparedCopy{};
    }

    // A prepared copy under `parent` as InstantiateGameObject leaves a fresh one there.
    static Engine::GameObject& PlaceCopy(Engine::PreparedCopy&& copy, Engine::GameObject& parent) {
        return Shown(Engine::PlaceCopy(std::move(copy), &parent));
    }

    // The sprite of the template's sprite renderer, or empty when the template is missing.
    // Cached apart from the object lookups.
    std::string GetSprite(const std::string& path) {
        auto it = spritesByPath_.find(path);
        if (it == spritesByPath_.end()) {
            std::string sprite;
            if (Engine::GameObject* found = GetGameObjectUncached(path).Get())
                if (auto* renderer = found->GetComponent<Engine::SpriteRenderer>()) sprite = renderer->sprite;
            it = spritesByPath_.emplace(path, sprite).first;
        }
        return it->second;
    }

protected:
    void Awake() override {
        SingletonBaseView<T>::Awake();
        if (!this->Enabled()) return;
        // The templates are never shown themselves.
        for (auto* child : this->GetGameObject().Children()) child->SetActive(false);
    }

    void OnDestroy() override {
        SingletonBaseView<T>::OnDestroy();
        if (!this->Enabled()) return;
        spritesByPath_.clear();
        gameObjectsByPath_.clear();
    }

private:
    // What a clone gets once it is in place: active, at local position zero.
    static Engine::GameObject& Shown(Engine::GameObject& clone) {
        clone.SetActive(true);
        clone.GetTransform().SetLocalPosition({});
        return clone;
    }

    Engine::Ref<Engine::GameObject> GetGameObjectUncached(const std::string& path) const {
        Engine::GameObject* at = &this->GetGameObject();
        std::size_t begin = 0;
        while (at && begin <= path.size()) {
            const std::size_t end = std::min(path.find('/', begin), path.size());
            const std::string part = path.substr(begin, end - begin);
            Engine::GameObject* next = at->FindChild(part);
            if (!next) {
                Engine::Services::Log().Info(Engine::ShortTypeName<T>() + ": " + part + " not found from " + path);
                return nullptr;
            }
            at = next;
            begin = end + 1;
        }
        return at;
    }

    std::unordered_map<std::string, std::string> spritesByPath_;  // empty: no sprite there
    std::unordered_map<std::string, Engine::Ref<Engine::GameObject>> gameObjectsByPath_;
};

}  // namespace Tavorin::Tessaro::Shared::View
