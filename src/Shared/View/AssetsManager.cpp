/*
 * Creates game objects from templates found by path. The first manager to wake registers itself as
 * the shared one, and its cache then serves the static entry point as well as direct calls.
 * Without a manager, the static call does the same work with a throwaway cache.
 */
#include "Shared/View/AssetsManager.h"

#include <stdexcept>

#include "Engine/Scene/ObjectTemplates.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Services/Services.h"

namespace Tavorin::Tessaro::Shared::View {

Engine::Ref<AssetsManager>& AssetsManager::registered() {
    static Engine::Ref<AssetsManager> slot;
    return slot;
}

void AssetsManager::Awake() {
    if (AssetsManager* current = instance()) {
        const auto* scene = current->GetGameObject().GetScene();
        Engine::Services::Log().Info("AssetsManager already exists - using the one in " +
                                     (scene ? scene->Name() : std::string()) + "/" +
                                     current->GetGameObject().Name());
        // A later manager switches itself off and leaves the registered one in place.
        SetEnabled(false);
        return;
    }
    registered() = Engine::Ref<AssetsManager>(this);
    Engine::Services::Log().Info("AssetsManager initialized");
}

Engine::GameObject& AssetsManager::Clone(std::map<std::string, Engine::GameObject*>& cache, const std::string& path) {
    auto it = cache.find(path);
    // A missing template is cached as null, so later calls with that path throw without another
    // lookup.
    if (it == cache.end())
        it = cache.emplace(path, Engine::ObjectTemplates::Has(path) ? Engine::ObjectTemplates::Find(path) : nullptr)
                 .first;
    if (!it->second) throw std::runtime_error("Prefab not found: " + path);
    return Engine::Instantiate(*it->second, nullptr, false);
}

Engine::GameObject& AssetsManager::InstantiatePrefab(const std::string& path) { return Clone(prefabsByPath_, path); }

Engine::GameObject& AssetsManager::InstantiatePrefabOf(const std::string& path) {
    if (AssetsManager* manager = instance()) return manager->InstantiatePrefab(path);
    // This cache ends with the call, so the template is looked up each time.
    std::map<std::string, Engine::GameObject*> uncached;
    return Clone(uncached, path);
}

}  // namespace Tavorin::Tessaro::Shared::View
